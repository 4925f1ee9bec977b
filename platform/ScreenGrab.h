#pragma once

#include "store/AlphaColor.h"

#include <QPoint>

#include <functional>
#include <optional>

// The colour shown on the screen at a point, as far as the window system
// lets a program read the screen (X11 does; Wayland and the offscreen
// platform do not). Tests put a grabber of their own in its place.
class TScreenGrab
{
public:
    using TGrabber = std::function<std::optional<TAlphaColor>(const QPoint &AGlobalPos)>;

    // The opaque colour at AGlobalPos, or none when it cannot be read.
    static std::optional<TAlphaColor> ColorAt(const QPoint &AGlobalPos);
    // Replaces the screen; an empty grabber restores it.
    static void SetGrabber(TGrabber AGrabber) { FGrabber = std::move(AGrabber); }

private:
    static inline TGrabber FGrabber;
};
