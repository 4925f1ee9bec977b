#include "graphics/ScalarKernels.h"

#include "graphics/FixedPoint.h"

#include <algorithm>

namespace Resize {

namespace {

constexpr qint64 One = TFixedPoint::One;

// A fixed-point channel as a byte: divided by 10000, rounded half to even.
// The filters stay within 0 ... 255; beyond the single-precision range of
// the area filter's edges (bitmaps over 32768 pixels wide or tall) they can
// overshoot by a few ten-thousandths, and saturating keeps white from
// wrapping round to black.
inline uchar ChannelByte(qint64 AFixed)
{
    if (AFixed <= 0)
        return 0;
    const qint64 quotient = AFixed / One;
    const qint64 twiceRemainder = 2 * (AFixed - quotient * One);
    return uchar(std::min<qint64>(quotient + (twiceRemainder > One || (twiceRemainder == One && (quotient & 1))), 255));
}

// One channel of a bilinear sample from the four surrounding pixels'
// channels in fixed point, summed in double precision in this order.
inline uchar BilinearChannel(int AC00, int AC10, int AC01, int AC11, double AFx, double AFy, double AFxy)
{
    double value = double(AC10 - AC00) * AFx;
    value += double(AC11 + AC00 - AC10 - AC01) * AFxy;
    value += double(AC01 - AC00) * AFy;
    value += double(AC00);
    return ChannelByte(qint64(TFixedPoint::RoundHalfEven(value)));
}

// AColumnWeight * ARowWeight / 10000, rounded half to even.
inline int ScaledWeight(int AColumnWeight, int ARowWeight)
{
    const int product = AColumnWeight * ARowWeight;
    const int quotient = product / int(One);
    const int twiceRemainder = 2 * (product - quotient * int(One));
    return quotient + (twiceRemainder > One || (twiceRemainder == One && (quotient & 1)));
}

// Adds the channel values of the source rows ALines to AColumnSums, a
// stretch at a time so that the sums stay in the cache.
void AddRows(const std::vector<const uchar *> &ALines, int AValues, quint32 *AColumnSums)
{
    constexpr int Stretch = 4096;
    for (int start = 0; start < AValues; start += Stretch) {
        const int end = std::min(start + Stretch, AValues);
        for (const uchar *line : ALines) {
            for (int k = start; k < end; ++k)
                AColumnSums[k] += line[k];
        }
    }
}

// Adds the values of one row (bytes of a source row, or column sums of
// several) to the channel sums of every destination pixel, each weighed by
// its column's weight in AWeights (laid out as in TAreaAxis).
template <typename TValue>
void AddWeightedRow(const TValue *AValues, const TAreaAxis &AColumns, const int *AWeights, qint64 *ASums)
{
    const int width = int(AColumns.First.size());
    for (int j = 0; j < width; ++j, ASums += ChannelCount) {
        const TValue *pixel = AValues + ChannelCount * AColumns.First[j];
        const int *weight = AWeights + AColumns.Start[j];
        for (int m = 0; m < AColumns.Count(j); ++m, pixel += ChannelCount) {
            for (int c = 0; c < ChannelCount; ++c)
                ASums[c] += qint64(weight[m]) * pixel[c];
        }
    }
}

} // namespace

void BilinearRows(const TBilinearJob &AJob, int AFirst, int AEnd)
{
    const int width = int(AJob.Columns.size());
    for (int i = AFirst; i < AEnd; ++i) {
        const TBilinearTap &row = AJob.Rows[i];
        const uchar *upper = AJob.Source.Line(row.Near);
        const uchar *lower = AJob.Source.Line(row.Far);
        uchar *out = AJob.Dest.Line(i);
        for (int j = 0; j < width; ++j, out += ChannelCount) {
            const TBilinearTap &column = AJob.Columns[j];
            const uchar *upperLeft = upper + ChannelCount * column.Near;
            const uchar *upperRight = upper + ChannelCount * column.Far;
            const uchar *lowerLeft = lower + ChannelCount * column.Near;
            const uchar *lowerRight = lower + ChannelCount * column.Far;
            const double fxy = column.Fraction * row.Fraction;
            for (int c = 0; c < ChannelCount; ++c)
                out[c] = BilinearChannel(upperLeft[c] * int(One), upperRight[c] * int(One), lowerLeft[c] * int(One),
                                         lowerRight[c] * int(One), column.Fraction, row.Fraction, fxy);
        }
        FillPadding(AJob.Dest.Line(i), width, AJob.PaddingByte);
    }
}

// The rows of full weight are added up column by column and weighed once;
// each lighter row (the first and last of a destination row) on its own.
void AreaRows(const TAreaJob &AJob, int AFirst, int AEnd)
{
    const TAreaAxis &columns = AJob.Columns;
    const TAreaAxis &rows = AJob.Rows;
    const int width = int(columns.First.size());
    const int values = ChannelCount * AJob.SourceWidth;
    std::vector<qint64> sums(size_t(ChannelCount) * width);
    std::vector<quint32> columnSums(values);
    std::vector<const uchar *> fullRows;
    // The column weights scaled to the last lighter row's weight: with
    // whole-number ratios that weight is the same in every row.
    std::vector<int> scaled(columns.Weights.size());
    int scaledFor = -1;
    for (int i = AFirst; i < AEnd; ++i) {
        std::fill(sums.begin(), sums.end(), 0);
        fullRows.clear();
        for (int k = 0; k < rows.Count(i); ++k) {
            const uchar *line = AJob.Source.Line(rows.First[i] + k);
            const int rowWeight = rows.Weights[rows.Start[i] + k];
            if (rowWeight == One) {
                fullRows.push_back(line);
                continue;
            }
            if (rowWeight != scaledFor) {
                for (size_t m = 0; m < scaled.size(); ++m)
                    scaled[m] = ScaledWeight(columns.Weights[m], rowWeight);
                scaledFor = rowWeight;
            }
            AddWeightedRow(line, columns, scaled.data(), sums.data());
        }
        if (!fullRows.empty()) {
            std::fill(columnSums.begin(), columnSums.end(), 0);
            AddRows(fullRows, values, columnSums.data());
            AddWeightedRow(columnSums.data(), columns, columns.Weights.data(), sums.data());
        }
        uchar *out = AJob.Dest.Line(i);
        for (int k = 0; k < ChannelCount * width; ++k)
            out[k] = ChannelByte(qint64(TFixedPoint::RoundHalfEven(double(sums[k]) / AJob.Area)));
        FillPadding(out, width, AJob.PaddingByte);
    }
}

} // namespace Resize
