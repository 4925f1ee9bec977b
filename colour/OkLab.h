#pragma once

#include "colour/Srgb.h"

// The OKLab colour space (Björn Ottosson, 2020): L perceived lightness from
// 0 to 1, a and b the green-red and blue-yellow axes. OKLCH is the same in
// polar form: chroma C and hue h in degrees.
struct TOkLab
{
    double L = 0;
    double A = 0;
    double B = 0;
};

struct TOkLch
{
    double L = 0;
    double C = 0;
    double H = 0;
};

namespace OkLab {

TOkLab FromLinear(const TRgb &ALinear);
// May lie outside 0..1 when the colour is outside the sRGB gamut.
TRgb ToLinear(const TOkLab &AColor);
TOkLch ToLch(const TOkLab &AColor);
TOkLab FromLch(const TOkLch &AColor);

// Stored sRGB channels to OKLCH and back; the way back keeps lightness and
// hue and lowers the chroma as far as the sRGB gamut needs.
TOkLch LchOf(const TRgb &AColor);
TRgb InGamut(const TOkLch &AColor);

} // namespace OkLab
