/*
 * Reads the screen's pixel at a global point. When a replacement grabber is set, it answers
 * instead. The point is made local to the screen that contains it, and no screen or an empty grab
 * gives no colour.
 */
#include "platform/ScreenGrab.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

std::optional<TAlphaColor> TScreenGrab::ColorAt(const QPoint &AGlobalPos)
{
    if (FGrabber)
        return FGrabber(AGlobalPos);
    QScreen *screen = QGuiApplication::screenAt(AGlobalPos);
    if (!screen)
        return std::nullopt;
    // screenAt and grabWindow work in different coordinates, so the screen's top-left corner is
    // taken off first.
    const QPoint local = AGlobalPos - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull() || pixel.width() < 1 || pixel.height() < 1)
        return std::nullopt;
    // What the screen shows is opaque, whatever the grab's format says.
    return TAlphaColor(pixel.pixel(0, 0)) | 0xFF000000u;
}
