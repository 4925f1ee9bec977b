#include "graphics/ResizeAxes.h"

#include "graphics/FixedPoint.h"

#include <algorithm>
#include <cmath>

namespace Resize {

namespace {

// How much of source line AIndex lies within [ALow, AHigh], in 1/10000.
int CoverWeight(int AIndex, float ALow, float AHigh)
{
    const double index = AIndex;
    const double low = ALow;
    const double high = AHigh;
    const bool startsInside = index > low;
    const bool endsInside = high > index + 1;
    double part;
    if (startsInside)
        part = endsInside ? 1.0 : high - index;
    else
        part = endsInside ? 1.0 - (low - index) : high - low;
    return int(TFixedPoint::RoundHalfEven(part * TFixedPoint::One));
}

} // namespace

std::vector<TBilinearTap> BilinearTaps(int ASourceSize, int ADestSize)
{
    const double ratio = double(ASourceSize) / ADestSize;
    const int last = ASourceSize - 1;
    std::vector<TBilinearTap> taps(ADestSize);
    for (int j = 0; j < ADestSize; ++j) {
        const double position = (j + 0.5) * ratio - 0.5;
        const double floor = std::floor(position);
        const int index = int(floor);
        // The fraction is taken before clamping: at the borders both taps
        // name the same line and the fraction no longer matters.
        taps[j] = {std::clamp(index, 0, last), std::clamp(index + 1, 0, last), position - floor};
    }
    return taps;
}

int TAreaAxis::MaxCount() const
{
    int count = 0;
    for (size_t j = 0; j + 1 < Start.size(); ++j)
        count = std::max(count, Count(int(j)));
    return count;
}

TAreaAxis AreaAxis(int ASourceSize, int ADestSize)
{
    const double ratio = double(ASourceSize) / ADestSize;
    TAreaAxis axis;
    axis.First.reserve(ADestSize);
    axis.Start.reserve(ADestSize + 1);
    axis.Weights.reserve(ASourceSize + 2 * ADestSize);
    for (int j = 0; j < ADestSize; ++j) {
        // Single precision, as stored. Taking 0.001 off the far edge keeps
        // it out of the next line when it falls on a whole number.
        const float low = float(j * ratio);
        const float high = float((j + 1) * ratio - 0.001);
        const int first = int(std::floor(low));
        // Beyond 2^15 a float cannot hold the 0.001 and the edge rounds up
        // onto the next whole number; that line would get weight 0 and at
        // the far border lies outside the bitmap.
        const int last = std::min(int(std::floor(high)), ASourceSize - 1);
        axis.First.push_back(first);
        axis.Start.push_back(int(axis.Weights.size()));
        for (int index = first; index <= last; ++index)
            axis.Weights.push_back(CoverWeight(index, low, high));
    }
    axis.Start.push_back(int(axis.Weights.size()));
    return axis;
}

} // namespace Resize
