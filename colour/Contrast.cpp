#include "colour/Contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

constexpr double Noise = 1e-9;

} // namespace

double Luminance(const TRgb &AColor)
{
    return LuminanceOfLinear(Srgb::ToLinear(AColor));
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
