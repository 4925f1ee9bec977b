/*
 * Finds the dominant colours of a picture by median cut. The picture is first scaled down to at
 * most SampleSize on each side, and its pixels with alpha of at least 128 are collected into one
 * vector. The box with the largest range times pixel count is then split at the median of its
 * widest channel, until ABoxes boxes exist or no box can be split. The mean colours of the boxes
 * that are near in OkLab, directly or through a chain, are merged, and the result is returned with
 * the largest pixel count first. Boxes are spans into that one vector, which SplitPoint reorders
 * in place.
 */
#include "colour/MedianCut.h"

#include "colour/OkLab.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace MedianCut {

namespace {

using TPixel = std::array<int, 3>;

// A box is a view into the shared pixel vector together with its widest channel. On a tie the
// lower channel index is kept, and the box must not be empty.
struct TBox
{
    std::span<TPixel> Pixels;
    int Channel = 0; // the widest
    int Range = 0;   // of that channel

    explicit TBox(std::span<TPixel> APixels) : Pixels(APixels)
    {
        for (int channel = 0; channel < 3; ++channel) {
            const auto [low, high] = std::minmax_element(
                Pixels.begin(), Pixels.end(),
                [channel](const TPixel &A, const TPixel &B) { return A[channel] < B[channel]; });
            const int range = (*high)[channel] - (*low)[channel];
            if (range > Range) {
                Range = range;
                Channel = channel;
            }
        }
    }

    // The weight is computed in 64 bits and is 0 only when all pixels of the box are equal in
    // every channel, which is what ends the splitting.
    qint64 Weight() const { return qint64(Range) * qint64(Pixels.size()); }
};

// Channel sums of a set of pixels, and their mean.
struct TSum
{
    std::array<qint64, 3> Channels{};
    qint64 Count = 0;

    void Add(const TPixel &APixel)
    {
        for (int channel = 0; channel < 3; ++channel)
            Channels[channel] += APixel[channel];
        ++Count;
    }
    void Add(const TSum &AOther)
    {
        for (int channel = 0; channel < 3; ++channel)
            Channels[channel] += AOther.Channels[channel];
        Count += AOther.Count;
    }

    TDominantColor Mean() const
    {
        // Rounded integer mean: a channel sum of 3 over 2 pixels gives (3 + 1) / 2 = 2. Count must
        // be above 0, and every box is non-empty.
        const auto mean = [&](int AChannel) { return TAlphaColor((Channels[AChannel] + Count / 2) / Count); };
        return {0xFF000000 | mean(0) << 16 | mean(1) << 8 | mean(2), int(Count)};
    }
};

TOkLab OkLabOf(TAlphaColor AColor)
{
    return OkLab::FromLinear(Srgb::ToLinear(Srgb::FromColor(AColor)));
}

bool Near(TAlphaColor A, TAlphaColor B)
{
    const TOkLab a = OkLabOf(A);
    const TOkLab b = OkLabOf(B);
    // Euclidean distance in OkLab, compared with JoinDistance.
    return std::hypot(a.L - b.L, a.A - b.A, a.B - b.B) < JoinDistance;
}

// Joins the boxes whose colours are near, directly or through others.
QList<TDominantColor> Join(const std::vector<TSum> &ABoxes)
{
    const std::size_t count = ABoxes.size();
    std::vector<std::size_t> group(count);
    for (std::size_t i = 0; i < count; ++i)
        group[i] = i;
    // Groups are merged by relabelling: when boxes i and j are near, every member of j's group
    // takes i's label. So if A is near B and B is near C, all three end up in one group even when
    // A is not near C.
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
            if (group[i] != group[j] && Near(ABoxes[i].Mean().Color, ABoxes[j].Mean().Color)) {
                const std::size_t from = group[j];
                for (std::size_t &member : group)
                    if (member == from)
                        member = group[i];
            }
    // joined is indexed by group label, which is a box index; the slots that no box maps to stay
    // empty and are skipped.
    std::vector<TSum> joined(count);
    for (std::size_t i = 0; i < count; ++i)
        joined[group[i]].Add(ABoxes[i]);
    QList<TDominantColor> colors;
    for (const TSum &sum : joined)
        if (sum.Count > 0)
            colors << sum.Mean();
    return colors;
}

std::vector<TPixel> SamplePixels(const QImage &APicture)
{
    // Larger pictures are scaled down keeping their aspect ratio; smaller ones are used as they
    // are.
    QImage sample = APicture.width() > SampleSize || APicture.height() > SampleSize
                        ? APicture.scaled(SampleSize, SampleSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                        : APicture;
    sample.convertTo(QImage::Format_ARGB32);
    std::vector<TPixel> pixels;
    pixels.reserve(std::size_t(sample.width()) * std::size_t(sample.height()));
    for (int y = 0; y < sample.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(sample.constScanLine(y));
        for (int x = 0; x < sample.width(); ++x)
            if (qAlpha(line[x]) >= 128)
                pixels.push_back({qRed(line[x]), qGreen(line[x]), qBlue(line[x])});
    }
    return pixels;
}

// Sorts the pixels by AChannel and gives the index to split them at: the
// edge of the run of median values nearer to the middle, so that pixels of
// one value stay in one box. Needs a box with a range in AChannel.
std::size_t SplitPoint(std::span<TPixel> APixels, int AChannel)
{
    const auto less = [AChannel](const TPixel &A, const TPixel &B) { return A[AChannel] < B[AChannel]; };
    std::sort(APixels.begin(), APixels.end(), less);
    const std::size_t middle = APixels.size() / 2;
    const TPixel median = APixels[middle];
    const auto low = std::size_t(std::lower_bound(APixels.begin(), APixels.end(), median, less) - APixels.begin());
    const auto high = std::size_t(std::upper_bound(APixels.begin(), APixels.end(), median, less) - APixels.begin());
    // The split takes low when the run of median values reaches the end, or when low is above 0
    // and no farther from the middle than high; otherwise it takes high. For the values 1,2,2,2,3
    // the middle is 2, low is 1 and high is 4, so the split comes at 1. Both halves are non-empty
    // whenever the channel has a range.
    if (high == APixels.size() || (low > 0 && middle - low <= high - middle))
        return low;
    return high;
}

} // namespace

QList<TDominantColor> DominantColors(const QImage &APicture, int ABoxes)
{
    if (APicture.isNull())
        return {};
    std::vector<TPixel> pixels = SamplePixels(APicture);
    if (pixels.empty())
        return {};
    std::vector<TBox> boxes{TBox(pixels)};
    // Splitting stops at ABoxes boxes or when the heaviest box has weight 0.
    while (int(boxes.size()) < ABoxes) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const TBox &A, const TBox &B) { return A.Weight() < B.Weight(); });
        if (widest->Weight() == 0)
            break;
        // The span is copied and *widest is replaced before emplace_back, because growing the
        // vector can make the widest iterator invalid.
        const std::span<TPixel> all = widest->Pixels;
        const std::size_t split = SplitPoint(all, widest->Channel);
        *widest = TBox(all.first(split));
        boxes.emplace_back(all.subspan(split));
    }
    std::vector<TSum> sums(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (const TPixel &pixel : boxes[i].Pixels)
            sums[i].Add(pixel);
    QList<TDominantColor> colors = Join(sums);
    // A stable sort keeps Join's order among colours with equal counts.
    std::stable_sort(colors.begin(), colors.end(),
                     [](const TDominantColor &A, const TDominantColor &B) { return A.Count > B.Count; });
    return colors;
}

} // namespace MedianCut
