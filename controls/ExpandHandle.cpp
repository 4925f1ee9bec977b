/*
 * Paints a small rounded button centred in a larger widget. Its fill follows press and hover, a
 * highlight frame marks the focus, and a triangle points right while closed and left while open.
 * SetOpen only stores the state and repaints. Clicks anywhere in the widget, margins included, go
 * through QAbstractButton.
 */
#include "controls/ExpandHandle.h"

#include <QPainter>
#include <QPainterPath>

TExpandHandle::TExpandHandle(QWidget *AParent) : QAbstractButton(AParent)
{
    // WA_Hover repaints the widget as the pointer enters and leaves, so the underMouse tint shows.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize TExpandHandle::sizeHint() const
{
    // 6 by 22 grown by the margins gives 14 by 46.
    return VisibleSize.grownBy(TouchMargins);
}

void TExpandHandle::SetOpen(bool AOpen)
{
    FOpen = AOpen;
    update();
}

QRect TExpandHandle::VisibleRect() const
{
    // Integer halves: in a widget 15 wide the button starts at x 4.
    return QRect(QPoint((width() - VisibleSize.width()) / 2, (height() - VisibleSize.height()) / 2), VisibleSize);
}

void TExpandHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF button = VisibleRect();
    QColor fill = palette().color(QPalette::Button);
    if (isDown())
        fill = fill.darker(120);
    else if (underMouse())
        fill = fill.lighter(140);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(button, 2, 2);

    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.setBrush(Qt::NoBrush);
        // The frame lies 1.5 outside the button, so it does not cover the fill.
        painter.drawRoundedRect(button.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
        painter.setPen(Qt::NoPen);
    }

    // An arrow pointing where the panel goes, as wide as the button allows.
    const QPointF centre = button.center();
    // way mirrors the arrow: closed, its tip is 2.5 right of the centre; open, 2.5 left.
    const qreal way = FOpen ? -1 : 1;
    QPainterPath arrow;
    arrow.moveTo(centre.x() - 2 * way, centre.y() - 4);
    arrow.lineTo(centre.x() + 2.5 * way, centre.y());
    arrow.lineTo(centre.x() - 2 * way, centre.y() + 4);
    arrow.closeSubpath();
    painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawPath(arrow);
}
