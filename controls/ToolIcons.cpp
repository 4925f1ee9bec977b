/*
 * Makes the list's icons by handing a drawing callback a 32 x 32 pixmap at pixel ratio 2, so
 * callbacks draw in 16 x 16 logical coordinates. Each icon gets a Normal pixmap in the active
 * button text colour and a Disabled one in the disabled colour, both taken from the palette when
 * the icon is made. Every callback starts with a 1.5-wide rounded pen and no brush, and may change
 * either.
 */
#include "controls/ToolIcons.h"

#include <QApplication>
#include <QPalette>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// A 16 x 16 icon drawn at twice the resolution for sharp edges on dense
// screens, with a normal and a disabled look.
QIcon Drawn(const std::function<void(QPainter &)> &ADraw)
{
    QIcon icon;
    const QPalette palette = QApplication::palette();
    for (const auto &[mode, group] : {std::pair{QIcon::Normal, QPalette::Active}, std::pair{QIcon::Disabled, QPalette::Disabled}}) {
        QPixmap pixmap(32, 32);
        // Ratio 2 makes the 32 device pixels count as 16 logical ones.
        pixmap.setDevicePixelRatio(2);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = palette.color(group, QPalette::ButtonText);
        painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        ADraw(painter);
        // Painting is ended before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap, mode);
    }
    return icon;
}

} // namespace

QIcon TToolIcons::Compose()
{
    return Drawn([](QPainter &APainter) {
        // A sheet with a pencil across its corner.
        QPainterPath sheet;
        // Open path: the sheet's top-right corner is left out, where the pencil lies.
        sheet.moveTo(9, 2.5);
        sheet.lineTo(2.5, 2.5);
        sheet.lineTo(2.5, 13.5);
        sheet.lineTo(13.5, 13.5);
        sheet.lineTo(13.5, 7);
        APainter.drawPath(sheet);
        QPainterPath pencil;
        pencil.moveTo(13, 1.5);
        pencil.lineTo(14.5, 3);
        pencil.lineTo(8, 9.5);
        pencil.lineTo(5.5, 10.5);
        pencil.lineTo(6.5, 8);
        pencil.closeSubpath();
        // Filled with the pen's colour, so the disabled pixmap fills in the disabled colour too.
        APainter.setBrush(APainter.pen().color());
        APainter.drawPath(pencil);
    });
}

QIcon TToolIcons::Add()
{
    return Drawn([](QPainter &APainter) {
        // Both arms run 2.5 to 13.5 and cross at 8, the middle of the 16-unit square.
        APainter.setPen(QPen(APainter.pen().color(), 2, Qt::SolidLine, Qt::RoundCap));
        APainter.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
        APainter.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
    });
}

QIcon TToolIcons::Delete()
{
    return Drawn([](QPainter &APainter) {
        // A bin: lid with handle, tapered body, two ribs.
        APainter.drawLine(QPointF(2, 4), QPointF(14, 4));
        // The handle rises from the lid between x 6 and 10.
        APainter.drawPolyline(QPolygonF({QPointF(6, 4), QPointF(6.5, 2), QPointF(9.5, 2), QPointF(10, 4)}));
        // The body narrows from 3.5 to 12.5 at the lid to 4.5 to 11.5 at the base.
        APainter.drawPolyline(QPolygonF({QPointF(3.5, 4), QPointF(4.5, 14), QPointF(11.5, 14), QPointF(12.5, 4)}));
        // The two ribs mirror each other about x 8 and lean inward toward the base.
        APainter.drawLine(QPointF(6.8, 6.5), QPointF(7, 11.5));
        APainter.drawLine(QPointF(9.2, 6.5), QPointF(9, 11.5));
    });
}
