#pragma once

#include "graphics/GIFBlockReader.h"
#include "graphics/LZWDecoder.h"

#include <QList>
#include <QRect>

// The default frame decoder, with our own LZW decoder. Prepare keeps the
// images compressed; the picture of frame n is composed at frame 0's size
// from the picture of frame n - 1 when it is asked for: frames 1 to n stand
// at their positions, cut at frame 0's edge, transparent pixels showing the
// earlier frames through. GIF disposal is honoured: "restore to background"
// clears a frame's rectangle to transparent and "restore to previous" puts
// back what was under it, before the next frame is drawn. Each image is
// decoded when its frame is composed, so the memory held is that of the
// compressed GIF and a few pictures, however many frames there are.
class TGIFLZWDecoder : public ILZWDecoder
{
public:
    // Limits against decompression bombs: an image beyond them gets no
    // picture (frame 0 beyond them: no frame gets one); the others go on.
    struct TLimits
    {
        int FMaxFrameSide = 16384;
        qint64 FMaxFrameBytes = 128LL << 20;
    };

    TGIFLZWDecoder();
    explicit TGIFLZWDecoder(const TLimits &ALimits) : FLimits(ALimits) {}

    void Clear();
    int Count() const { return int(FImages.size()); }
    // Image AIndex's own pixels, decoded now; null for an index out of
    // range or an image that cannot be decoded.
    QImage Frames(int AIndex);

    void Prepare(QIODevice *AStream, const TGIFHeader &AHeader) override;
    // The positions, sizes and data come from Prepare's own parse of the
    // same bytes; the arguments other than AIndex are not needed. Asked out
    // of order, the picture is composed again from frame 0.
    QImage DecodeFrame(int AIndex, int AX, int AY, int AWidth, int AHeight, QIODevice *AData) override;

private:
    // Within the limits and decodable.
    bool HasPicture(int AIndex) const;
    void ComposeNext();
    void Dispose(int AIndex);
    QRect CanvasRect(int AIndex) const;

    const TLimits FLimits;
    std::vector<TGIFPaletteColor> FGlobalColorTable;
    QList<TGIFImage> FImages;
    // The composition of frames 0 to FCanvasIndex.
    QImage FCanvas;
    int FCanvasIndex = -1;
    // What a "restore to previous" frame covered before it was drawn.
    QImage FSaved;
    // Expanded pixels of the image being decoded.
    std::vector<quint32> FScratch;
};
