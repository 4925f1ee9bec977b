/*
 * Sizes one note's picture budget from its file size, spends it only when the whole amount fits,
 * and prices decoding a GIF.
 */
#include "notemodel/NoteBudget.h"

TNoteBudget TNoteBudget::ForFile(qint64 AFileSize)
{
    // A 768 MiB file leaves 256 MiB; a file over 1 GiB gives a negative limit, which the
    // constructor raises to 0.
    return TNoteBudget(qMin(DecodedLimit, NoteLimit - AFileSize));
}

bool TNoteBudget::Take(qint64 ABytes)
{
    if (ABytes < 0 || ABytes > FLeft)
        return false;
    FLeft -= ABytes;
    return true;
}

qint64 TNoteBudget::GIFCost(qint64 ABytes, qint64 AFrames, qint64 AFirstPixels)
{
    return ABytes + AFrames * TGIFFrameBudget::FrameBookkeeping + AFirstPixels * 4;
}
