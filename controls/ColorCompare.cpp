/*
 * Shows two swatches side by side below a caption strip: the old colour on the left half, the new
 * colour across the rest of the width. A left-button release on the old swatch emits
 * OldColorClick.
 */
#include "controls/ColorCompare.h"

#include "controls/Checkerboard.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int CaptionHeight = 18;

} // namespace

TColorCompare::TColorCompare(QWidget *AParent) : QWidget(AParent)
{
    setToolTip(QStringLiteral("左: 元の色 (クリックで戻す)、右: 新しい色"));
}

void TColorCompare::SetColors(TAlphaColor AOld, TAlphaColor ANew)
{
    FOldColor = AOld;
    FNewColor = ANew;
    update();
}

void TColorCompare::SetNewColor(TAlphaColor ANew)
{
    SetColors(FOldColor, ANew);
}

QRect TColorCompare::OldSwatch() const
{
    // Never negative in height, even when the control is shorter than the caption strip.
    return QRect(0, CaptionHeight, width() / 2, std::max(0, height() - CaptionHeight));
}

QRect TColorCompare::NewSwatch() const
{
    const QRect old = OldSwatch();
    // Takes whatever width the old swatch leaves: at 101 pixels wide, the old swatch gets 50 and
    // the new one 51.
    return QRect(old.right() + 1, old.top(), width() - old.width(), old.height());
}

void TColorCompare::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect old = OldSwatch();
    const QRect now = NewSwatch();
    painter.drawText(QRect(old.left(), 0, old.width(), CaptionHeight), Qt::AlignCenter, QStringLiteral("元の色"));
    painter.drawText(QRect(now.left(), 0, now.width(), CaptionHeight), Qt::AlignCenter, QStringLiteral("新しい色"));
    // The checkerboard goes under both swatches so translucent colours show it through.
    PaintCheckerboard(painter, old.united(now));
    painter.fillRect(old, QColor::fromRgba(FOldColor));
    painter.fillRect(now, QColor::fromRgba(FNewColor));
}

void TColorCompare::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton && OldSwatch().contains(AEvent->position().toPoint()))
        Q_EMIT OldColorClick();
}
