/*
 * Converts between linear sRGB, OKLab and OKLCH, its polar form, and brings an OKLCH colour back
 * inside the sRGB gamut. FromLinear and ToLinear are the forward and inverse transforms, each a
 * matrix with a cube root between. ToLch and FromLch switch between the Cartesian a/b axes and
 * chroma with hue in degrees. LchOf chains stored sRGB channels through linearisation into OKLCH.
 * InGamut goes the other way, lowering chroma by bisection at a fixed lightness and hue until
 * every linear channel lies within 0..1 plus GamutSlack.
 */
#include "colour/OkLab.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OkLab {

namespace {

// Multiplying radians by this gives degrees; FromLch divides by it to go back.
constexpr double Degrees = 180 / std::numbers::pi;
// Linear channels this far outside 0..1 still count as inside the gamut,
// which absorbs the rounding of the published matrices.
constexpr double GamutSlack = 1e-7;

bool Inside(const TRgb &ALinear)
{
    const auto inside = [](double AChannel) { return AChannel >= -GamutSlack && AChannel <= 1 + GamutSlack; };
    return inside(ALinear.R) && inside(ALinear.G) && inside(ALinear.B);
}

} // namespace

TOkLab FromLinear(const TRgb &ALinear)
{
    // std::cbrt keeps the sign of a negative input, so colours outside the gamut give negative
    // cone values rather than NaN.
    const double l = std::cbrt(0.4122214708 * ALinear.R + 0.5363325363 * ALinear.G + 0.0514459929 * ALinear.B);
    const double m = std::cbrt(0.2119034982 * ALinear.R + 0.6806995451 * ALinear.G + 0.1073969566 * ALinear.B);
    const double s = std::cbrt(0.0883024619 * ALinear.R + 0.2817188376 * ALinear.G + 0.6299787005 * ALinear.B);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

TRgb ToLinear(const TOkLab &AColor)
{
    const double l = std::pow(AColor.L + 0.3963377774 * AColor.A + 0.2158037573 * AColor.B, 3);
    const double m = std::pow(AColor.L - 0.1055613458 * AColor.A - 0.0638541728 * AColor.B, 3);
    const double s = std::pow(AColor.L - 0.0894841775 * AColor.A - 1.2914855480 * AColor.B, 3);
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

TOkLch ToLch(const TOkLab &AColor)
{
    // atan2 returns -180..180 degrees, and negatives are shifted into 0..360: -90 becomes 270. A
    // grey (a = b = 0) gets hue 0.
    const double hue = std::atan2(AColor.B, AColor.A) * Degrees;
    return {AColor.L, std::hypot(AColor.A, AColor.B), hue < 0 ? hue + 360 : hue};
}

TOkLab FromLch(const TOkLch &AColor)
{
    return {AColor.L, AColor.C * std::cos(AColor.H / Degrees), AColor.C * std::sin(AColor.H / Degrees)};
}

TOkLch LchOf(const TRgb &AColor)
{
    return ToLch(FromLinear(Srgb::ToLinear(AColor)));
}

TRgb InGamut(const TOkLch &AColor)
{
    // Lightness is clamped to 0..1 and chroma to at least 0 first, so that the zero-chroma grey
    // the search falls back on lies inside the gamut.
    TOkLch color{std::clamp(AColor.L, 0.0, 1.0), std::max(AColor.C, 0.0), AColor.H};
    TRgb linear = ToLinear(FromLch(color));
    if (!Inside(linear)) {
        // The grey of that lightness is always inside: halve the interval
        // between it and the asked chroma until it is finer than any
        // eight-bit step.
        double inside = 0;
        double outside = color.C;
        // Twenty-four halvings narrow the interval to C / 2^24; for a chroma of 0.4 that is about
        // 2.4e-8.
        for (int step = 0; step < 24; ++step) {
            color.C = (inside + outside) / 2;
            (Inside(ToLinear(FromLch(color))) ? inside : outside) = color.C;
        }
        // The last value known to be inside is taken, never the midpoint, so the result does not
        // leave the gamut.
        color.C = inside;
        linear = ToLinear(FromLch(color));
    }
    // The clamp removes what GamutSlack let through before the channels are encoded.
    return Srgb::FromLinear({std::clamp(linear.R, 0.0, 1.0), std::clamp(linear.G, 0.0, 1.0),
                             std::clamp(linear.B, 0.0, 1.0)});
}

} // namespace OkLab
