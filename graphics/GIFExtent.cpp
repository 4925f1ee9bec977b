/*
 * Counts a GIF's complete images with the animator's block reader, recording the first image's
 * size and end position, and whether parsing stopped at the trailer.
 */
#include "graphics/GIFExtent.h"

#include "graphics/GIFBlockReader.h"

#include <QIODevice>

TGIFExtent TGIFExtent::Walk(QIODevice *AStream)
{
    TGIFExtent extent;
    TGIFHeader header;
    header.LoadFromStream(AStream);
    if (!header.IsValid())
        return extent;
    TGIFBlockReader reader(AStream);
    TGIFImage image;
    while (reader.ReadNextImage(image)) {
        // Tested before the count grows, so only the first image sets these.
        if (extent.FImages++ == 0) {
            extent.FFirstWidth = image.FWidth;
            extent.FFirstHeight = image.FHeight;
            extent.FFirstImageEnd = AStream->pos();
        }
    }
    extent.FEndsAtTrailer = reader.AtTrailer();
    return extent;
}
