#pragma once

#include <vector>

// Per dimension of a resize, which source lines (rows or columns) each
// destination line reads and how much each weighs. The kernels only look
// these up.
namespace Resize {

// Bilinear: the two source lines a destination line lies between, and the
// weight of the second.
struct TBilinearTap
{
    int Near;
    int Far;
    double Fraction;
};

std::vector<TBilinearTap> BilinearTaps(int ASourceSize, int ADestSize);

// Area average: for each destination line the source lines it covers and
// their weights.
struct TAreaAxis
{
    std::vector<int> First;   // first source line of each destination line
    std::vector<int> Start;   // where its weights begin in Weights; one extra entry at the end
    std::vector<int> Weights; // weights in 1/10000, each from 0 to 10000

    int Count(int AIndex) const { return Start[AIndex + 1] - Start[AIndex]; }
    int MaxCount() const;
};

TAreaAxis AreaAxis(int ASourceSize, int ADestSize);

} // namespace Resize
