#include "app/readability/ContrastBadge.h"

#include "colour/Contrast.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor PassColour(0x2E, 0x7D, 0x32);
const QColor FailColour(0xC6, 0x28, 0x28);
constexpr int Height = 16;
// The figure's room at either end: the ends are half circles, and text
// closer to them looks as if it touched the edge.
constexpr int Padding = 6;

} // namespace

TContrastBadge::TContrastBadge(QWidget *AParent) : QAbstractButton(AParent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // Pressable only once a failing ratio is shown.
    setEnabled(false);
    QFont small = font();
    // Three quarters of the usual size, whichever unit the font is set in.
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.75);
    else
        small.setPixelSize(std::max(1, small.pixelSize() * 3 / 4));
    small.setBold(true);
    setFont(small);
    Changed();
}

void TContrastBadge::SetContrast(double ARatio, double AThreshold, bool AFixable)
{
    const QString ratio = Contrast::Format(ARatio);
    const bool passes = Contrast::Reaches(ARatio, AThreshold);
    const bool enabled = !passes && AFixable;
    if (enabled != isEnabled()) {
        setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        setEnabled(enabled);
    }
    if (ratio == FRatio && passes == FPasses)
        return;
    FRatio = ratio;
    FPasses = passes;
    Changed();
}

void TContrastBadge::SetCaption(const QString &ACaption)
{
    FCaption = ACaption;
    // With the space that parts it from the figure.
    LayOut(FCaptionText, ACaption + u' ');
    Changed();
}

QString TContrastBadge::Figure() const
{
    // Only a failing ratio carries a mark, so that the badge stays narrow
    // enough for the space beside a label.
    return FPasses ? FRatio : QStringLiteral("✕") + FRatio;
}

QString TContrastBadge::Shown() const
{
    return FCaption.isEmpty() ? Figure() : FCaption + u' ' + Figure();
}

void TContrastBadge::LayOut(TLaidOut &AText, const QString &AString) const
{
    AText.Text.setText(AString);
    AText.Text.setTextFormat(Qt::PlainText);
    AText.Text.prepare(QTransform(), font());
    AText.Advance = QFontMetricsF(font()).horizontalAdvance(AString);
}

const TContrastBadge::TLaidOut &TContrastBadge::Character(QChar AChar)
{
    const auto [character, added] = FCharacters.try_emplace(AChar.unicode());
    if (added)
        LayOut(character->second, QString(AChar));
    return character->second;
}

QSize TContrastBadge::sizeHint() const
{
    return {int(std::ceil(FTextSize.width())) + 2 * Padding, Height};
}

void TContrastBadge::Changed()
{
    QSizeF text;
    const auto add = [&text](const TLaidOut &APart) {
        text = QSizeF(text.width() + APart.Advance, std::max(text.height(), APart.Text.size().height()));
    };
    if (!FCaption.isEmpty())
        add(FCaptionText);
    for (QChar character : Figure())
        add(Character(character));
    FTextSize = text;
    FPicture = QPixmap();
    resize(sizeHint());
    update();
}

QColor TContrastBadge::Fill() const
{
    const QColor fill = FPasses ? PassColour : FailColour;
    return isEnabled() && underMouse() ? fill.lighter(125) : fill;
}

QPixmap TContrastBadge::Pill(const QColor &AFill) const
{
    const qreal scale = devicePixelRatioF();
    QPixmap pill(size() * scale);
    pill.setDevicePixelRatio(scale);
    pill.fill(Qt::transparent);
    QPainter painter(&pill);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AFill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Height / 2.0, Height / 2.0);
    return pill;
}

QPixmap TContrastBadge::Picture()
{
    QPixmap picture = FPill;
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(font());
    QPointF at((width() - FTextSize.width()) / 2, (height() - FTextSize.height()) / 2);
    const auto draw = [&](const TLaidOut &APart) {
        painter.drawStaticText(at, APart.Text);
        at.rx() += APart.Advance;
    };
    if (!FCaption.isEmpty())
        draw(FCaptionText);
    for (QChar character : Figure())
        draw(Character(character));
    return picture;
}

void TContrastBadge::changeEvent(QEvent *AEvent)
{
    QAbstractButton::changeEvent(AEvent);
    // Text laid out for the old font would be drawn in the new one's place.
    if (AEvent->type() == QEvent::FontChange) {
        FCharacters.clear();
        SetCaption(FCaption);
    }
}

void TContrastBadge::paintEvent(QPaintEvent *)
{
    const QColor fill = Fill();
    if (FPill.isNull() || FPillFill != fill || FPill.deviceIndependentSize() != QSizeF(size())) {
        FPill = Pill(fill);
        FPillFill = fill;
        FPicture = QPixmap();
    }
    if (FPicture.isNull())
        FPicture = Picture();
    QPainter(this).drawPixmap(0, 0, FPicture);
}
