#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

// How far two 32-bit pictures of one size and format lie apart: the mean
// difference per channel in levels, and the largest one. Alpha counts only
// where the format has it.
struct TPictureDifference
{
    double Mean = 0;
    int Largest = 0;
};

inline TPictureDifference PictureDifference(const QImage &A, const QImage &B)
{
    const int channels = A.hasAlphaChannel() ? 4 : 3;
    qint64 sum = 0;
    int largest = 0;
    for (int y = 0; y < A.height(); ++y) {
        const uchar *a = A.constScanLine(y);
        const uchar *b = B.constScanLine(y);
        for (int x = 0; x < A.width() * 4; ++x) {
            if (channels == 3 && x % 4 == 3)
                continue; // an opaque format's alpha byte, last in memory on little-endian machines
            const int difference = std::abs(a[x] - b[x]);
            sum += difference;
            largest = std::max(largest, difference);
        }
    }
    return {double(sum) / (qint64(A.width()) * A.height() * channels), largest};
}
