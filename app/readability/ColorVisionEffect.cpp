/*
 * Paints its widget through a colour-vision simulation. Normal vision passes the source straight
 * through; any other vision repaints a simulated copy of the device pixels.
 */
#include "app/readability/ColorVisionEffect.h"

#include <QPainter>

void TColorVisionEffect::SetVision(TColorVision AVision)
{
    // An unchanged vision skips the repaint.
    if (AVision == FVision)
        return;
    FVision = AVision;
    update();
}

void TColorVisionEffect::draw(QPainter *APainter)
{
    if (FVision == TColorVision::Normal) {
        drawSource(APainter);
        return;
    }
    // The widget as painted on the device, simulated pixel by pixel.
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
    QImage seen = source.toImage();
    ColorVision::Simulate(seen, FVision);
    seen.setDevicePixelRatio(source.devicePixelRatio());
    APainter->save();
    // Reset because offset is in device coordinates.
    APainter->setWorldTransform(QTransform());
    APainter->drawImage(offset, seen);
    APainter->restore();
}
