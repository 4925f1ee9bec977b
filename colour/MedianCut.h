#pragma once

#include "store/AlphaColor.h"

#include <QList>

class QImage;

// A colour that covers part of a picture, and how many pixels of the
// examined copy it stands for.
struct TDominantColor
{
    TAlphaColor Color = 0xFF000000;
    int Count = 0;
};

// The dominant colours of a picture by median cut. The picture is first
// scaled down to at most SampleSize x SampleSize pixels (smoothly, aspect
// kept); pixels that are mostly transparent (alpha below 128) are left out.
// Starting from one box holding all pixels, the box whose widest channel
// range times pixel count is largest is split at the median of that
// channel, until there are ABoxes boxes or none can be split. Each box gives
// the mean of its pixels, opaque. Boxes whose colours lie closer than
// JoinDistance in OKLab, directly or through others, are then joined (their
// mean weighted by count), so that a gradient split into many boxes counts
// as the one colour it looks. The result is sorted by count, most first.
namespace MedianCut {

constexpr int SampleSize = 64;
constexpr double JoinDistance = 0.1;

QList<TDominantColor> DominantColors(const QImage &APicture, int ABoxes = 8);

} // namespace MedianCut
