#include "colour/Contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

constexpr double Noise = 1e-9;

} // namespace

double LuminanceOfLinear(const TRgb &ALinear)
{
    return 0.2126 * ALinear.R + 0.7152 * ALinear.G + 0.0722 * ALinear.B;
}

double Luminance(const TRgb &AColor)
{
    return LuminanceOfLinear(Srgb::ToLinear(AColor));
}

double Ratio(double ALuminance1, double ALuminance2)
{
    return (std::max(ALuminance1, ALuminance2) + 0.05) / (std::min(ALuminance1, ALuminance2) + 0.05);
}

bool Reaches(double ARatio, double AThreshold)
{
    return ARatio >= AThreshold - Noise;
}

QString Format(double ARatio)
{
    // The same allowance as Reaches, scaled to hundredths.
    return QString::number(std::floor(ARatio * 100 + Noise * 100) / 100, 'f', 2);
}

} // namespace Contrast
