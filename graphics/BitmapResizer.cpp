// What the filters compute
// ------------------------
// Every channel value is fixed point with four decimal places: a byte b is
// b * 10000, and all rounding goes to the nearest integer, ties to even.
//
// Bilinear (a growing dimension): destination pixel (j, i) samples the
// source at sx = (j + 0.5) * sw / dw - 0.5 (sy likewise) between the pixels
// c00 c10 of the upper row and c01 c11 of the lower one, clamped to the
// border, with fractions fx and fy. Per channel, in double precision and in
// this order:
//     v = (c10 - c00) * fx + (c11 + c00 - c10 - c01) * (fx * fy) + (c01 - c00) * fy + c00
// rounded to a whole number of ten-thousandths.
//
// Area average (a shrinking dimension): destination pixel (j, i) covers
// [j * rx, (j + 1) * rx - 0.001] x [i * ry, (i + 1) * ry - 0.001] of the
// source (edges in single precision; the 0.001 keeps an edge on a whole
// number out of the next pixel). A source column weighs how much of it lies
// inside, in ten-thousandths (10000 when wholly inside), a row likewise, and
// a source pixel wx * wy / 10000, rounded. The sum of weight times value is
// divided by the area sw * sh / (dw * dh) and rounded.
//
// Both end with the fixed-point value divided by 10000, rounded to a byte
// and saturated at 0 and 255.
//
// How the code is laid out
// ------------------------
// - ResizeAxes: per dimension, the source lines and weights of every
//   destination line (BilinearTaps, AreaAxis).
// - ResizeJob: what a kernel is given (TBilinearJob, TAreaJob).
// - ScalarKernels: both filters in plain scalar code (BilinearRows,
//   AreaRows), for every processor.
// - Sse41Kernels: both filters in SSE4.1 vector code, the four channels
//   of a pixel side by side (BilinearRowsSse41, AreaRowsSse41); about four
//   times as fast, which a large picture's shrinking needs to keep up.
// - This file: the size dispatch, the kernel choice, and the rows cut into
//   bands that the cores take in turn (ForEachRowBand).
// All of them are built with -ffp-contract=off: a fused multiply-add would
// round the sums differently.
#include "graphics/BitmapResizer.h"

#include "graphics/ScalarKernels.h"
#include "graphics/Sse41Kernels.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

using namespace Resize;

namespace {

bool HasByteChannels(QImage::Format AFormat)
{
    switch (AFormat) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return true;
    default:
        return false;
    }
}

// The byte that Qt expects to be 0xFF in a format without alpha, or -1.
int PaddingByte(QImage::Format AFormat)
{
    switch (AFormat) {
    case QImage::Format_RGB32:
        return Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;
    case QImage::Format_RGBX8888:
        return 3;
    default:
        return -1;
    }
}

// Whether the SSE4.1 kernels run. The environment variable
// NOTAVELL2_RESIZER_ISA=x86-64 keeps the resizer to the scalar ones, so that
// they can be checked (and compared) on any machine.
bool UseSse41()
{
#if defined(__x86_64__)
    static const bool use = __builtin_cpu_supports("sse4.1") && qgetenv("NOTAVELL2_RESIZER_ISA") != "x86-64";
    return use;
#else
    return false;
#endif
}

// Runs ABand(first, end) over the rows 0 ... ARows - 1. With enough work to
// repay a thread the rows are cut into bands that the processor's cores
// take in turn, so that a core slowed by other programs holds up no one.
template <typename TBand>
void ForEachRowBand(int ARows, qint64 AWork, const TBand &ABand)
{
    constexpr qint64 WorkPerBand = qint64(1) << 18;
    constexpr int BandsPerThread = 8;
    const int cores = std::max(1, std::min(QThread::idealThreadCount(), ARows));
    const int bands = int(std::clamp<qint64>(AWork / WorkPerBand, 1, std::min(ARows, cores * BandsPerThread)));
    const int threads = std::min(cores, bands);
    std::atomic<int> next = 0;
    // A band's failure (out of memory) reaches the caller as it would
    // without threads, instead of ending the program from a worker.
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (int band = next++; band < bands; band = next++)
                ABand(int(qint64(ARows) * band / bands), int(qint64(ARows) * (band + 1) / bands));
        } catch (...) {
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            next = bands; // the others stop after the band they are in
        }
    };
    std::vector<std::jthread> helpers;
    for (int thread = 1; thread < threads; ++thread) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error &) {
            break; // no thread to spare: the others take its share
        }
    }
    work();
    helpers.clear(); // joins them
    if (failure)
        std::rethrow_exception(failure);
}

// Runs AFilter(source, target) into a bitmap of ADest's size. The filter
// works in the source's format; a destination of another format receives
// the result converted to its own format, so it keeps its size and format.
template <typename TFilter>
bool FilterInto(const QImage &ASource, QImage &ADest, const TFilter &AFilter)
{
    const QImage source = ASource; // keeps the pixels should ADest share them
    const bool sameFormat = ADest.format() == source.format();
    QImage converted;
    if (!sameFormat)
        converted = QImage(ADest.size(), source.format());
    QImage &target = sameFormat ? ADest : converted;
    if (target.bits() == nullptr) // out of memory
        return false;
    AFilter(source, target);
    if (!sameFormat)
        ADest = converted.convertToFormat(ADest.format());
    return true;
}

} // namespace

const char *TBitmapResizer::Kernels()
{
    return UseSse41() ? "sse4.1" : "x86-64";
}

bool TBitmapResizer::CanResample(const QImage &ASource, const QImage &ADest)
{
    // isNull() also covers a width or height of 0.
    return !ASource.isNull() && !ADest.isNull() && HasByteChannels(ASource.format());
}

bool TBitmapResizer::ResizeTo(const QImage &ASource, QImage &ADest)
{
    if (!CanResample(ASource, ADest))
        return false;
    const int sw = ASource.width();
    const int sh = ASource.height();
    const int dw = ADest.width();
    const int dh = ADest.height();
    // Widen and shrink the other way through a bitmap of the larger size in
    // each dimension: bilinear up, then area down.
    const auto twoStep = [&](int AWidth, int AHeight) {
        QImage temporary(AWidth, AHeight, ASource.format());
        return !temporary.isNull() && BilinearTo(ASource, temporary) && AreaAverageTo(temporary, ADest);
    };
    if (sw == dw) {
        if (sh == dh) {
            ADest = ASource.convertToFormat(ADest.format()); // a plain copy when the formats agree
            return true;
        }
        return sh > dh ? AreaAverageTo(ASource, ADest) : BilinearTo(ASource, ADest);
    }
    if (sw > dw) {
        // With the height kept, the bilinear step of the two-step path would
        // be an exact copy: go straight to the area filter.
        return sh >= dh ? AreaAverageTo(ASource, ADest) : twoStep(sw, dh);
    }
    return sh < dh ? BilinearTo(ASource, ADest) : twoStep(dw, sh);
}

bool TBitmapResizer::BilinearTo(const QImage &ASource, QImage &ADest)
{
    if (!CanResample(ASource, ADest))
        return false;
    return FilterInto(ASource, ADest, [](const QImage &ASelf, QImage &ATarget) {
        const TBilinearJob job{{ASelf.constBits(), ASelf.bytesPerLine()},
                               {ATarget.bits(), ATarget.bytesPerLine()},
                               BilinearTaps(ASelf.width(), ATarget.width()),
                               BilinearTaps(ASelf.height(), ATarget.height()),
                               PaddingByte(ATarget.format())};
        ForEachRowBand(ATarget.height(), qint64(ATarget.width()) * ATarget.height() * ChannelCount,
                       [&](int AFirst, int AEnd) {
#if defined(__x86_64__)
                           if (UseSse41())
                               return BilinearRowsSse41(job, AFirst, AEnd);
#endif
                           BilinearRows(job, AFirst, AEnd);
                       });
    });
}

bool TBitmapResizer::AreaAverageTo(const QImage &ASource, QImage &ADest)
{
    if (!CanResample(ASource, ADest))
        return false;
    if (ADest.width() > ASource.width() || ADest.height() > ASource.height())
        return false;
    return FilterInto(ASource, ADest, [](const QImage &ASelf, QImage &ATarget) {
        const TAreaJob job{{ASelf.constBits(), ASelf.bytesPerLine()},
                           ASelf.width(),
                           {ATarget.bits(), ATarget.bytesPerLine()},
                           AreaAxis(ASelf.width(), ATarget.width()),
                           AreaAxis(ASelf.height(), ATarget.height()),
                           double(qint64(ASelf.width()) * ASelf.height()) / ATarget.width() / ATarget.height(),
                           PaddingByte(ATarget.format())};
        ForEachRowBand(ATarget.height(), qint64(ASelf.width()) * ASelf.height() * ChannelCount,
                       [&](int AFirst, int AEnd) {
#if defined(__x86_64__)
                           if (UseSse41())
                               return AreaRowsSse41(job, AFirst, AEnd);
#endif
                           AreaRows(job, AFirst, AEnd);
                       });
    });
}
