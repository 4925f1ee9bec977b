/*
 * Fills a rectangle white, then paints grey six-pixel squares over it in a checkerboard.
 */
#include "controls/Checkerboard.h"

#include <QPainter>

void PaintCheckerboard(QPainter &APainter, const QRect &ARect)
{
    constexpr int Square = 6;
    APainter.fillRect(ARect, QColor(0xff, 0xff, 0xff));
    // Every other row starts one square in; squares at the edges are clipped to ARect.
    for (int y = ARect.top(); y <= ARect.bottom(); y += Square)
        for (int x = ARect.left() + ((y - ARect.top()) / Square % 2) * Square; x <= ARect.right(); x += 2 * Square)
            APainter.fillRect(QRect(x, y, Square, Square).intersected(ARect), QColor(0xcc, 0xcc, 0xcc));
}
