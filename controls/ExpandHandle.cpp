#include "controls/ExpandHandle.h"

#include <QPainter>
#include <QPainterPath>

TExpandHandle::TExpandHandle(QWidget *AParent) : QAbstractButton(AParent)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize TExpandHandle::sizeHint() const
{
    return VisibleSize.grownBy(TouchMargins);
}

QRect TExpandHandle::VisibleRect() const
{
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

    // A right-pointing arrow, as wide as the button allows.
    const QPointF centre = button.center();
    QPainterPath arrow;
    arrow.moveTo(centre.x() - 2, centre.y() - 4);
    arrow.lineTo(centre.x() + 2.5, centre.y());
    arrow.lineTo(centre.x() - 2, centre.y() + 4);
    arrow.closeSubpath();
    painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawPath(arrow);
}
