#pragma once

#include <QtGlobal>

class QIODevice;

// How far a GIF at a stream's position reaches and what it holds, found by
// walking its blocks as the animator's loading does but keeping no image:
// the stream is left where that loading leaves it (just after the trailer
// of a complete GIF), so a GIF inside other data can be stepped over at the
// cost of one image at a time.
struct TGIFExtent
{
    // Images read completely; 0 also when the header is no GIF89a header.
    int FImages = 0;
    // The first image's size and the stream position right after it.
    int FFirstWidth = 0;
    int FFirstHeight = 0;
    qint64 FFirstImageEnd = -1;
    // The walk stopped at the trailer: the bytes end by themselves,
    // whatever follows them.
    bool FEndsAtTrailer = false;

    static TGIFExtent Walk(QIODevice *AStream);
};
