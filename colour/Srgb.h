#pragma once

#include "store/AlphaColor.h"

// Red, green and blue as fractions from 0 to 1, either as stored in a colour
// (non-linear sRGB) or as light intensities (linear sRGB); the functions
// below say which they take.
struct TRgb
{
    double R = 0;
    double G = 0;
    double B = 0;

    bool operator==(const TRgb &) const = default;
};

// The sRGB transfer function and the step between TAlphaColor and TRgb.
namespace Srgb {

// A stored channel value to light intensity (the piecewise curve with its
// linear part up to 0.04045), and back.
double ToLinear(double AChannel);
double FromLinear(double AIntensity);
TRgb ToLinear(const TRgb &AColor);
TRgb FromLinear(const TRgb &AColor);

// The colour channels of AColor as fractions; alpha is left out.
TRgb FromColor(TAlphaColor AColor);
// AColor rounded to the nearest eight-bit channels, clamped to 0..1, with
// AAlpha as its alpha byte.
TAlphaColor ToColor(const TRgb &AColor, quint8 AAlpha);
constexpr quint8 AlphaOf(TAlphaColor AColor) { return quint8(AColor >> 24); }

// AColor painted over ABelow as a painter mixes straight-alpha colours: each
// stored channel a * colour + (1 - a) * below, with nothing rounded, so that
// layers can be stacked without losing precision.
TRgb Over(TAlphaColor AColor, const TRgb &ABelow);

} // namespace Srgb
