/*
 * Converts sRGB channels between their stored 0..1 values and linear light with the sRGB transfer
 * curve. It unpacks and packs 0xAARRGGBB colours, and composites a straight-alpha colour over an
 * opaque one.
 */
#include "colour/Srgb.h"

#include <algorithm>
#include <cmath>

namespace Srgb {

double ToLinear(double AChannel)
{
    // 0.04045 here and 0.0031308 in FromLinear are where the linear segment meets the power curve,
    // so that the two functions invert each other.
    return AChannel <= 0.04045 ? AChannel / 12.92 : std::pow((AChannel + 0.055) / 1.055, 2.4);
}

double FromLinear(double AIntensity)
{
    return AIntensity <= 0.0031308 ? AIntensity * 12.92 : 1.055 * std::pow(AIntensity, 1 / 2.4) - 0.055;
}

TRgb ToLinear(const TRgb &AColor)
{
    return {ToLinear(AColor.R), ToLinear(AColor.G), ToLinear(AColor.B)};
}

TRgb FromLinear(const TRgb &AColor)
{
    return {FromLinear(AColor.R), FromLinear(AColor.G), FromLinear(AColor.B)};
}

TRgb FromColor(TAlphaColor AColor)
{
    return {((AColor >> 16) & 0xFF) / 255.0, ((AColor >> 8) & 0xFF) / 255.0, (AColor & 0xFF) / 255.0};
}

TRgb Over(TAlphaColor AColor, const TRgb &ABelow)
{
    // Mixes the stored, non-linear channels rather than linear light; alpha 128 gives about half
    // of each.
    const double alpha = AlphaOf(AColor) / 255.0;
    const TRgb color = FromColor(AColor);
    return {alpha * color.R + (1 - alpha) * ABelow.R, alpha * color.G + (1 - alpha) * ABelow.G,
            alpha * color.B + (1 - alpha) * ABelow.B};
}

namespace {

TAlphaColor ToByte(double AChannel)
{
    // Values are clamped first, so out-of-range channels saturate at 0 or 255. 0.5 gives 127.5,
    // which lround takes to 128.
    return TAlphaColor(std::lround(std::clamp(AChannel, 0.0, 1.0) * 255));
}

} // namespace

TAlphaColor ToColor(const TRgb &AColor, quint8 AAlpha)
{
    return TAlphaColor(AAlpha) << 24 | ToByte(AColor.R) << 16 | ToByte(AColor.G) << 8 | ToByte(AColor.B);
}

} // namespace Srgb
