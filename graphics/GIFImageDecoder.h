#pragma once

#include "graphics/GIFBlockReader.h"

#include <QImage>

// Decodes one GIF image into 32-bit premultiplied pixels at its own size.
class TGIFImageDecoder
{
public:
    struct TResult
    {
        // Null when the image cannot be decoded.
        QImage FBitmap;
        // True when some pixel is transparent: the transparent colour index
        // is set, or the data ended before the image was full.
        bool FHasTransparency = false;
    };

    // Whether Decode and DrawOnto can make pixels of AImage: it has an area
    // and codes of at most 12 bits.
    static bool CanDecode(const TGIFImage &AImage);

    // Uses the image's local colour table, else AGlobalColorTable; entries
    // missing from both are opaque black. Truncated data decodes what is
    // there and leaves the rest transparent; a code above the next free slot
    // ends the data like its end code. A minimum code size above 11 (codes
    // wider than 12 bits) gives no bitmap. AScratch is working memory that
    // the caller may keep for the next image.
    static TResult Decode(const TGIFImage &AImage, const std::vector<TGIFPaletteColor> &AGlobalColorTable,
                          std::vector<quint32> &AScratch);
    // Draws the image at its position onto ACanvas (32-bit premultiplied),
    // cut at the canvas's edge: its opaque pixels replace the canvas's,
    // transparent ones and those the data does not reach leave it as it is.
    // Only the rows that reach the canvas are expanded, so the work follows
    // the canvas and the data, not the size the image declares. An opaque
    // image that covers the canvas replaces it with a bitmap of its own.
    // False when the image cannot be decoded (nothing is drawn then).
    static bool DrawOnto(const TGIFImage &AImage, const std::vector<TGIFPaletteColor> &AGlobalColorTable,
                         std::vector<quint32> &AScratch, QImage &ACanvas);
};
