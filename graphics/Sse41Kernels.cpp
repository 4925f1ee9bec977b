#include "graphics/Sse41Kernels.h"

#if defined(__x86_64__)

// The 32-byte vectors below never cross this file's boundary, so the
// compiler's note that they are passed differently with and without AVX is
// moot.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "graphics/FixedPoint.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

// Bilinear: the four channels of a pixel are computed side by side.
//
// Area average: a source pixel weighs its column's weight times its row's,
// divided by 10000, and only the first and last source row of a destination
// row weigh less than 10000 (10000 times a weight, divided by 10000, is that
// weight). So the rows of full weight are added up first, as 16-bit
// channels of neighbouring pixel pairs (TPixelPair), and weighed once with
// the column weights by one multiply-add of pairs; each lighter row is
// weighed with the column weights scaled to it (TScaledPairs).
//
// Everything below is inlined into the two functions compiled for SSE4.1,
// BilinearRowsSse41 and AreaRowsSse41, so that no code of it runs on a
// processor without.
namespace Resize {

namespace {

constexpr qint64 One = TFixedPoint::One;

// The four channels of a pixel side by side, one per 32-bit lane.
using TQuad = qint32 __attribute__((vector_size(16)));
// The same in 64-bit lanes, for sums beyond 32 bits.
using TWideQuad = qint64 __attribute__((vector_size(32)));
using TDoubleQuad = double __attribute__((vector_size(32)));
using TBytes = quint8 __attribute__((vector_size(16)));
using TShorts = quint16 __attribute__((vector_size(16)));
// Vectors are reinterpreted between lanes of 8, 16 and 32 bits.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the lane shuffles assume little-endian order");

// Non-negative 32-bit lanes divided by 10000, rounded half to even. The
// compiler turns the division by a constant into multiplications.
[[gnu::always_inline]] inline TQuad DivideByOne(TQuad AValues)
{
    const TQuad quotient = AValues / qint32(One);
    const TQuad twiceRemainder = 2 * (AValues - quotient * qint32(One));
    // Comparisons yield -1 for true: subtracting rounds up.
    return quotient - ((twiceRemainder > qint32(One)) | ((twiceRemainder == qint32(One)) & ((quotient & 1) == 1)));
}

// The four bytes of a pixel zero-extended to 32 bits: interleaved with
// zero bytes, which compiles to one zero-extending load.
[[gnu::always_inline]] inline TQuad LoadPixel(const uchar *APixel)
{
    TBytes bytes{};
    std::memcpy(&bytes, APixel, ChannelCount);
    return TQuad(__builtin_shufflevector(bytes, TBytes{}, 0, 16, 16, 16, 1, 16, 16, 16, 2, 16, 16, 16, 3, 16, 16, 16));
}

// Non-negative ASums / 2^AShift rounded half to even, in integers. In double
// precision the quotient of a 32-bit sum by a power of two is exact, so this
// is the same as rounding the double quotient.
[[gnu::always_inline]] inline TQuad ShiftRoundHalfEven(TQuad ASums, int AShift)
{
    if (AShift == 0)
        return ASums;
    const TQuad quotient = ASums >> AShift;
    const TQuad remainder = ASums & ((1 << AShift) - 1);
    const qint32 half = 1 << (AShift - 1);
    return quotient - ((remainder > half) | ((remainder == half) & ((quotient & 1) == 1)));
}

// A pixel's channels in fixed point back to bytes: divided by 10000,
// rounded half to even and saturated, as the scalar ChannelByte does.
[[gnu::always_inline]] inline void StorePixel(uchar *APixel, TQuad AFixed)
{
    TQuad channels = DivideByOne(AFixed < 0 ? 0 : AFixed);
    channels = channels > 255 ? 255 : channels;
    const TBytes bytes = TBytes(channels);
    const auto low = __builtin_shufflevector(bytes, bytes, 0, 4, 8, 12);
    std::memcpy(APixel, &low, ChannelCount);
}

// ---- Bilinear ----------------------------------------------------------

// One destination row: the four surrounding pixels of each destination
// pixel in fixed point, their channels side by side. Fixed-point channels
// and their differences fit 32 bits (at most 4 * 255 * 10000); the sum is
// formed in double precision in the order the scalar kernel uses.
[[gnu::always_inline]] inline void BilinearRow(const TBilinearJob &AJob, int ARow)
{
    const TBilinearTap &row = AJob.Rows[ARow];
    const uchar *upper = AJob.Source.Line(row.Near);
    const uchar *lower = AJob.Source.Line(row.Far);
    uchar *out = AJob.Dest.Line(ARow);
    const int width = int(AJob.Columns.size());
    for (int j = 0; j < width; ++j) {
        const TBilinearTap &column = AJob.Columns[j];
        const TQuad c00 = LoadPixel(upper + ChannelCount * column.Near) * qint32(One);
        const TQuad c10 = LoadPixel(upper + ChannelCount * column.Far) * qint32(One);
        const TQuad c01 = LoadPixel(lower + ChannelCount * column.Near) * qint32(One);
        const TQuad c11 = LoadPixel(lower + ChannelCount * column.Far) * qint32(One);
        TDoubleQuad value = __builtin_convertvector(c10 - c00, TDoubleQuad) * column.Fraction;
        value += __builtin_convertvector(c11 + c00 - c10 - c01, TDoubleQuad) * (column.Fraction * row.Fraction);
        value += __builtin_convertvector(c01 - c00, TDoubleQuad) * row.Fraction;
        value += __builtin_convertvector(c00, TDoubleQuad);
        StorePixel(out + ChannelCount * j, __builtin_convertvector(TFixedPoint::RoundHalfEven(value), TQuad));
    }
    FillPadding(out, width, AJob.PaddingByte);
}

// ---- Area average ------------------------------------------------------

// The channels of two neighbouring source pixels side by side, in 16 bits:
// c0 c0' c1 c1' c2 c2' c3 c3' for channels c of the even pixel and c' of
// the odd one. One multiply-add of pairs weighs both pixels and adds them up
// channel by channel.
using TPixelPair = qint16 __attribute__((vector_size(16)));

[[gnu::always_inline]] inline TQuad MultiplyAddPairs(TPixelPair AValues, TPixelPair AWeights)
{
    return TQuad(_mm_madd_epi16(__m128i(AValues), __m128i(AWeights)));
}

// A pair's two column weights (each 0 ... 10000), the even column's in the
// low half.
[[gnu::always_inline]] inline TPixelPair SpreadWeights(quint32 APairWeights)
{
    const qint32 weights = qint32(APairWeights);
    return TPixelPair(TQuad{weights, weights, weights, weights});
}

// Per destination pixel, the weights of its source columns two columns at a
// time, the pairs of TPixelPair. Every pixel has the same number of pairs,
// so that the loop over them has a fixed length; a pair that lies outside a
// pixel's columns, wholly or in part, weighs them with 0.
struct TColumnPairs
{
    std::vector<int> FirstPair; // first pair of each destination pixel
    int PairsPerPixel = 1;
    std::vector<quint32> Weights; // PairsPerPixel for each destination pixel
    // The pairs with a weight that is neither 0 nor 10000 (a destination
    // pixel's first and last column: at most two pairs of each pixel), and
    // where they stand in Weights.
    std::vector<quint32> PartialWeights;
    std::vector<int> PartialPairs;

    explicit TColumnPairs(const TAreaAxis &AColumns)
    {
        const int width = int(AColumns.First.size());
        FirstPair.reserve(width);
        for (int j = 0; j < width; ++j) {
            const int first = AColumns.First[j];
            FirstPair.push_back(first / 2);
            PairsPerPixel = std::max(PairsPerPixel, (first + AColumns.Count(j) - 1) / 2 - first / 2 + 1);
        }
        // Whole vectors for TScaledPairs.
        Weights.resize((size_t(width) * PairsPerPixel + 3) / 4 * 4);
        const auto partial = [](quint32 AWeight) { return AWeight != 0 && AWeight != One; };
        for (int j = 0; j < width; ++j) {
            const int first = AColumns.First[j];
            const int last = first + AColumns.Count(j) - 1;
            const auto weight = [&](int AColumn) {
                return AColumn < first || AColumn > last ? 0 : AColumns.Weights[AColumns.Start[j] + AColumn - first];
            };
            for (int k = 0; k < PairsPerPixel; ++k) {
                const int pair = first / 2 + k;
                const quint32 even = weight(2 * pair);
                const quint32 odd = weight(2 * pair + 1);
                const int index = j * PairsPerPixel + k;
                Weights[size_t(index)] = even | odd << 16;
                if (partial(even) || partial(odd)) {
                    PartialWeights.push_back(Weights[size_t(index)]);
                    PartialPairs.push_back(index);
                }
            }
        }
        // Whole vectors, as Weights.
        PartialWeights.resize((PartialWeights.size() + 3) / 4 * 4);
    }
};

// The column weights of a row that itself weighs ARowWeight: each weight
// times the row's, divided by 10000 and rounded. A weight of 10000 becomes
// the row's weight and 0 stays 0; only the pairs with other weights, a few
// per destination pixel, are divided. The tables of the last few row
// weights are kept: ratios such as 10 : 3 repeat a handful of edge-row
// weights, and with whole-number ratios there is only one.
class TScaledPairs
{
public:
    [[gnu::always_inline]] const quint32 *For(const TColumnPairs &AColumns, int ARowWeight)
    {
        for (const TTable &table : FTables) {
            if (table.RowWeight == ARowWeight)
                return table.Weights.data();
        }
        TTable &table = FTables[FNext];
        FNext = (FNext + 1) % int(FTables.size());
        table.Weights.resize(AColumns.Weights.size());
        table.Partial.resize(AColumns.PartialWeights.size());
        // Comparisons yield -1 for true.
        ScaleQuads(AColumns.Weights, table.Weights,
                   [&](TQuad AWeights) { return (AWeights == qint32(One)) & ARowWeight; });
        // Both weights of a product are at most 10000: it fits 32 bits.
        ScaleQuads(AColumns.PartialWeights, table.Partial,
                   [&](TQuad AWeights) { return DivideByOne(AWeights * ARowWeight); });
        for (size_t k = 0; k < AColumns.PartialPairs.size(); ++k)
            table.Weights[size_t(AColumns.PartialPairs[k])] = table.Partial[k];
        table.RowWeight = ARowWeight;
        return table.Weights.data();
    }

private:
    struct TTable
    {
        int RowWeight = -1;
        std::vector<quint32> Weights;
        std::vector<quint32> Partial;
    };

    // AOut = the pairs of AWeights with each weight replaced by AScale of
    // it, four pairs at a time (both tables are padded to four).
    template <typename TScale>
    [[gnu::always_inline]] static void ScaleQuads(const std::vector<quint32> &AWeights, std::vector<quint32> &AOut,
                                                  const TScale &AScale)
    {
        for (size_t k = 0; k < AWeights.size(); k += 4) {
            TQuad pairs;
            std::memcpy(&pairs, &AWeights[k], sizeof pairs);
            pairs = AScale(pairs & 0xFFFF) | AScale(pairs >> 16) << 16;
            std::memcpy(&AOut[k], &pairs, sizeof pairs);
        }
    }

    std::array<TTable, 8> FTables;
    int FNext = 0;
};

// The filter for a band of destination rows, summing in TSum: 32-bit lanes
// where the weights provably keep the sums below 2^31, else 64-bit ones.
template <typename TSum>
struct TAreaBand
{
    const TAreaJob &FJob;
    const TColumnPairs FColumns{FJob.Columns};
    const int FWidth = int(FColumns.FirstPair.size());
    const qsizetype FRowBytes = qsizetype(ChannelCount) * FJob.SourceWidth;
    // Source rows gathered into pixel pairs; with an odd width the last
    // pair's second pixel stays 0, and so do the pairs past the end that the
    // last pixels' fixed number of pairs reaches (all of them weigh 0).
    std::vector<TPixelPair> FPairs =
        std::vector<TPixelPair>((FJob.SourceWidth + 1) / 2 + FColumns.PairsPerPixel - 1);
    std::vector<TSum> FSums = std::vector<TSum>(FWidth);
    TScaledPairs FScaled{};

    // Up to this many rows are summed in the signed 16 bits of TPixelPair.
    static constexpr int MaxSummedRows = 32767 / 255;
    static constexpr int PrefetchDistance = 2048; // bytes ahead in each row

    [[gnu::always_inline]] void Run(int AFirst, int AEnd)
    {
        const TAreaAxis &rows = FJob.Rows;
        for (int i = AFirst; i < AEnd; ++i) {
            std::fill(FSums.begin(), FSums.end(), TSum{});
            const auto rowWeight = [&](int ARow) { return rows.Weights[rows.Start[i] + ARow - rows.First[i]]; };
            int sumFirst = rows.First[i];
            int sumEnd = sumFirst + rows.Count(i);
            if (rowWeight(sumFirst) != One) {
                AddRows(sumFirst, sumFirst + 1, FScaled.For(FColumns, rowWeight(sumFirst)));
                ++sumFirst;
            }
            if (sumEnd > sumFirst && rowWeight(sumEnd - 1) != One) {
                AddRows(sumEnd - 1, sumEnd, FScaled.For(FColumns, rowWeight(sumEnd - 1)));
                --sumEnd;
            }
            for (int k = sumFirst; k < sumEnd; k += MaxSummedRows)
                AddRows(k, std::min(k + MaxSummedRows, sumEnd), FColumns.Weights.data());
            Store(FJob.Dest.Line(i));
        }
    }

    // Adds up source rows AFirst ... AEnd - 1 into FPairs, then weighs them
    // for every destination pixel.
    [[gnu::always_inline]] void AddRows(int AFirst, int AEnd, const quint32 *AWeights)
    {
        GatherPairs(AFirst, AEnd);
        switch (FColumns.PairsPerPixel) {
        case 1:
            Weigh<1>(AWeights);
            break;
        case 2:
            Weigh<2>(AWeights);
            break;
        case 3:
            Weigh<3>(AWeights);
            break;
        default:
            Weigh<0>(AWeights);
        }
    }

    // FPairs = the sums of source rows AFirst ... AEnd - 1: a cache line (16
    // pixels) of every row at a time, so that the loop over the rows and the
    // prefetch are paid once per line; then what is left of the row, four
    // pixels (two pairs) at a time, and single pixels.
    [[gnu::always_inline]] void GatherPairs(int AFirst, int AEnd)
    {
        const int chunks = FJob.SourceWidth / 4;
        int n = 0;
        for (; n + 4 <= chunks; n += 4)
            GatherChunks<4>(n, AFirst, AEnd);
        for (; n < chunks; ++n)
            GatherChunks<1>(n, AFirst, AEnd);
        const TSourceLines &source = FJob.Source;
        for (int x = 4 * chunks; x < FJob.SourceWidth; ++x) {
            for (int c = 0; c < ChannelCount; ++c) {
                int sum = 0;
                for (int k = AFirst; k < AEnd; ++k)
                    sum += source.Line(k)[ChannelCount * x + c];
                FPairs[x / 2][2 * c + x % 2] = qint16(sum);
            }
        }
    }

    // The pairs of AChunks chunks of four pixels from chunk AFirstChunk on.
    template <int AChunks>
    [[gnu::always_inline]] void GatherChunks(int AFirstChunk, int AFirst, int AEnd)
    {
        const TSourceLines &source = FJob.Source;
        const qsizetype offset = qsizetype(AFirstChunk) * sizeof(TBytes);
        // Within the row: an address beyond it is not even formed.
        const qsizetype ahead = std::min<qsizetype>(offset + PrefetchDistance, FRowBytes - 1);
        TShorts low[AChunks] = {};  // pixels 0 and 1 of each chunk
        TShorts high[AChunks] = {}; // pixels 2 and 3
        for (int k = AFirst; k < AEnd; ++k) {
            const uchar *line = source.Line(k) + offset;
            // The hardware prefetcher alone falls behind with several rows
            // read side by side.
            __builtin_prefetch(source.Line(k) + ahead);
#pragma GCC unroll 4
            for (int m = 0; m < AChunks; ++m) {
                TBytes bytes;
                std::memcpy(&bytes, line + m * sizeof(TBytes), sizeof bytes);
                low[m] += TShorts(__builtin_shufflevector(bytes, TBytes{}, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16,
                                                          6, 16, 7, 16));
                high[m] += TShorts(__builtin_shufflevector(bytes, TBytes{}, 8, 16, 9, 16, 10, 16, 11, 16, 12, 16,
                                                           13, 16, 14, 16, 15, 16));
            }
        }
#pragma GCC unroll 4
        for (int m = 0; m < AChunks; ++m) {
            FPairs[2 * (AFirstChunk + m)] = TPixelPair(__builtin_shufflevector(low[m], low[m], 0, 4, 1, 5, 2, 6, 3, 7));
            FPairs[2 * (AFirstChunk + m) + 1] =
                TPixelPair(__builtin_shufflevector(high[m], high[m], 0, 4, 1, 5, 2, 6, 3, 7));
        }
    }

    // Adds the gathered pairs, weighed, to every destination pixel's sums;
    // APairs is the number of pairs per pixel, or 0 to take it at run time.
    template <int APairs>
    [[gnu::always_inline]] void Weigh(const quint32 *AWeights)
    {
        const int pairsPerPixel = APairs > 0 ? APairs : FColumns.PairsPerPixel;
        for (int j = 0; j < FWidth; ++j) {
            const TPixelPair *pairs = &FPairs[FColumns.FirstPair[j]];
            const quint32 *weights = AWeights + j * pairsPerPixel;
            TSum sum{};
            for (int k = 0; k < pairsPerPixel; ++k)
                sum += __builtin_convertvector(MultiplyAddPairs(pairs[k], SpreadWeights(weights[k])), TSum);
            FSums[j] += sum;
        }
    }

    // Divides every pixel's sums by the area and stores them.
    [[gnu::always_inline]] void Store(uchar *AOut)
    {
        // Dividing by a power of two (4 for halving) is multiplying by its
        // reciprocal, exactly, and much cheaper; in 32-bit lanes it is a
        // shift with integer rounding, cheaper still (the area is at least
        // 1: the filter only shrinks).
        int exponent;
        const bool powerOfTwo = std::frexp(FJob.Area, &exponent) == 0.5;
        const double reciprocal = 1.0 / FJob.Area;
        for (int j = 0; j < FWidth; ++j) {
            if constexpr (std::is_same_v<TSum, TQuad>) {
                if (powerOfTwo) {
                    StorePixel(AOut + ChannelCount * j, ShiftRoundHalfEven(FSums[j], exponent - 1));
                    continue;
                }
            }
            const TDoubleQuad sums = __builtin_convertvector(FSums[j], TDoubleQuad);
            const TDoubleQuad fixed =
                TFixedPoint::RoundHalfEven(powerOfTwo ? sums * reciprocal : sums / FJob.Area);
            StorePixel(AOut + ChannelCount * j, __builtin_convertvector(fixed, TQuad));
        }
        FillPadding(AOut, FWidth, FJob.PaddingByte);
    }
};

} // namespace

__attribute__((target("sse4.1"))) void BilinearRowsSse41(const TBilinearJob &AJob, int AFirst, int AEnd)
{
    for (int i = AFirst; i < AEnd; ++i)
        BilinearRow(AJob, i);
}

__attribute__((target("sse4.1"))) void AreaRowsSse41(const TAreaJob &AJob, int AFirst, int AEnd)
{
    // Every sum is at most 255 * 10000 per weighed source pixel.
    const bool fits32 = qint64(AJob.Columns.MaxCount()) * AJob.Rows.MaxCount() * 255 * One <= 0x7FFFFFFF;
    if (fits32)
        TAreaBand<TQuad>{AJob}.Run(AFirst, AEnd);
    else
        TAreaBand<TWideQuad>{AJob}.Run(AFirst, AEnd);
}

} // namespace Resize

#endif
