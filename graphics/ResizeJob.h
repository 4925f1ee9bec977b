#pragma once

#include "graphics/ResizeAxes.h"

#include <QtGlobal>

// What a kernel needs to fill a band of destination rows: the pixels, the
// look-up tables of both dimensions, and the byte to keep at 0xFF.
namespace Resize {

constexpr int ChannelCount = 4;

// Scan-line addresses taken once, before any worker thread starts:
// QImage::scanLine may detach and is not safe to call concurrently.
template <typename TByte>
struct TLines
{
    TByte *Bits;
    qsizetype BytesPerLine;

    TByte *Line(int ARow) const { return Bits + ARow * BytesPerLine; }
};
using TSourceLines = TLines<const uchar>;
using TDestLines = TLines<uchar>;

struct TBilinearJob
{
    TSourceLines Source;
    TDestLines Dest;
    std::vector<TBilinearTap> Columns;
    std::vector<TBilinearTap> Rows;
    int PaddingByte; // -1 when every byte is a channel
};

struct TAreaJob
{
    TSourceLines Source;
    int SourceWidth;
    TDestLines Dest;
    TAreaAxis Columns;
    TAreaAxis Rows;
    double Area; // source pixels per destination pixel
    int PaddingByte;
};

// Writes 0xFF into the padding byte of every pixel of a row: the filters
// treat it as a channel like the others, and the area filter's slight lean
// would otherwise leave it at 254 where Qt expects 0xFF.
inline void FillPadding(uchar *ALine, int AWidth, int APaddingByte)
{
    if (APaddingByte < 0)
        return;
    for (int j = 0; j < AWidth; ++j)
        ALine[ChannelCount * j + APaddingByte] = 0xFF;
}

} // namespace Resize
