#pragma once

#include "colour/Srgb.h"

#include <QString>

#include <algorithm>
#include <array>

// Relative luminance and the contrast ratio between two colours, as the
// accessibility guidelines for the web (WCAG 2.x) define them.
namespace Contrast {

// What lies behind a note is the desktop, unknown: a ratio that must hold
// whatever it is is taken over both of these and the smaller one kept.
inline constexpr std::array<TRgb, 2> Desktops{TRgb{0, 0, 0}, TRgb{1, 1, 1}};

// 0.2126 R + 0.7152 G + 0.0722 B of linear-light channels. Inline, with
// Ratio: the picture's contrast works them out for thousands of pixels on
// every edit.
inline double LuminanceOfLinear(const TRgb &ALinear)
{
    return 0.2126 * ALinear.R + 0.7152 * ALinear.G + 0.0722 * ALinear.B;
}
// The same of stored (non-linear) channels.
double Luminance(const TRgb &AColor);
// (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: from 1 to 21.
inline double Ratio(double ALuminance1, double ALuminance2)
{
    return (std::max(ALuminance1, ALuminance2) + 0.05) / (std::min(ALuminance1, ALuminance2) + 0.05);
}

// Whether ARatio reaches AThreshold. A difference below 1e-9 is taken as
// arithmetic noise, so that a ratio shown as 4.50 always passes 4.5.
bool Reaches(double ARatio, double AThreshold);
// ARatio with two decimals, cut rather than rounded, so that a ratio just
// under a threshold never reads as reaching it ("4.49", not "4.50").
QString Format(double ARatio);

} // namespace Contrast
