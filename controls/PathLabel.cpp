#include "controls/PathLabel.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QString Ellipsis = QStringLiteral("\u2026");

// How many leading characters of AText fit in AWidth, never splitting a
// surrogate pair and at least one character, so every line makes progress.
qsizetype FittingHead(QStringView AText, const QFontMetrics &AMetrics, int AWidth)
{
    qsizetype low = 0;
    qsizetype high = AText.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (AMetrics.horizontalAdvance(AText.left(middle).toString()) <= AWidth)
            low = middle;
        else
            high = middle - 1;
    }
    if (low > 0 && low < AText.size() && AText.at(low - 1).isHighSurrogate())
        --low;
    return std::max<qsizetype>(low, std::min<qsizetype>(AText.size(), AText.at(0).isHighSurrogate() ? 2 : 1));
}

// How many trailing characters of AText fit in AWidth.
qsizetype FittingTail(QStringView AText, const QFontMetrics &AMetrics, int AWidth)
{
    qsizetype count = 0;
    while (count < AText.size() && AMetrics.horizontalAdvance(AText.right(count + 1).toString()) <= AWidth)
        ++count;
    if (count > 0 && count < AText.size() && AText.at(AText.size() - count).isLowSurrogate())
        --count;
    return count;
}

// A line that ends just after a folder separator reads better than one cut
// inside a name, as long as it stays at least half full.
qsizetype BreakAfterSeparator(QStringView ALine)
{
    const qsizetype separator = std::max(ALine.lastIndexOf(u'/'), ALine.lastIndexOf(u'\\'));
    return separator + 1 >= (ALine.size() + 1) / 2 ? separator + 1 : ALine.size();
}

} // namespace

TPathLabel::TPathLabel(QWidget *AParent) : QWidget(AParent)
{
}

void TPathLabel::setText(const QString &AText)
{
    FText = AText;
    setToolTip(AText);
    update();
}

QStringList TPathLabel::Lines(const QString &AText, const QFontMetrics &AMetrics, int AWidth, int AMaxLines)
{
    if (AMaxLines <= 1)
        return {AMetrics.elidedText(AText, Qt::ElideMiddle, AWidth)};
    QStringList lines;
    QStringView rest(AText);
    while (!rest.isEmpty() && lines.size() < AMaxLines) {
        qsizetype length = FittingHead(rest, AMetrics, AWidth);
        if (length < rest.size())
            length = BreakAfterSeparator(rest.left(length));
        lines << rest.left(length).toString();
        rest = rest.mid(length);
    }
    if (rest.isEmpty())
        return lines;
    // Too long: the last line gives way to an ellipsis and the path's end.
    QStringView head(AText);
    head = head.left(AText.size() - rest.size() - lines.takeLast().size());
    const int tailWidth = std::max(0, AWidth - AMetrics.horizontalAdvance(Ellipsis));
    const QStringView remaining = QStringView(AText).mid(head.size());
    const qsizetype tail = FittingTail(remaining, AMetrics, tailWidth);
    lines << Ellipsis + remaining.right(tail).toString();
    return lines;
}

QStringList TPathLabel::ShownLines() const
{
    const QFontMetrics metrics = fontMetrics();
    return Lines(FText, metrics, width(), height() / metrics.lineSpacing());
}

void TPathLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    int y = metrics.ascent();
    for (const QString &line : ShownLines()) {
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
}
