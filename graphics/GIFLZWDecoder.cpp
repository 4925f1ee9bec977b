#include "graphics/GIFLZWDecoder.h"

#include "graphics/GIFImageDecoder.h"

#include <cstring>

namespace {

enum TDisposal { RestoreToBackground = 2, RestoreToPrevious = 3 };

// Working memory above this is given back after each frame, so that an
// animation with one huge frame does not keep its size for good.
constexpr size_t KeptScratch = size_t(16) << 20;

} // namespace

TGIFLZWDecoder::TGIFLZWDecoder() : FLimits()
{
}

void TGIFLZWDecoder::Clear()
{
    FGlobalColorTable.clear();
    FImages.clear();
    FCanvas = QImage();
    FCanvasIndex = -1;
    FSaved = QImage();
    FScratch = {};
}

QImage TGIFLZWDecoder::Frames(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count() || !HasPicture(AIndex))
        return QImage();
    std::vector<quint32> scratch;
    return TGIFImageDecoder::Decode(FImages[AIndex], FGlobalColorTable, scratch).FBitmap;
}

void TGIFLZWDecoder::Prepare(QIODevice *AStream, const TGIFHeader &)
{
    Clear();
    TGIFHeader header;
    header.LoadFromStream(AStream);
    if (!header.IsValid())
        return;
    FGlobalColorTable = header.FGlobalColorTable;
    TGIFBlockReader reader(AStream);
    TGIFImage image;
    while (reader.ReadNextImage(image))
        FImages.append(image);
}

bool TGIFLZWDecoder::HasPicture(int AIndex) const
{
    const TGIFImage &image = FImages[AIndex];
    return TGIFImageDecoder::CanDecode(image) && image.FWidth <= FLimits.FMaxFrameSide
           && image.FHeight <= FLimits.FMaxFrameSide && qint64(image.FWidth) * image.FHeight * 4 <= FLimits.FMaxFrameBytes;
}

QImage TGIFLZWDecoder::DecodeFrame(int AIndex, int, int, int, int, QIODevice *)
{
    if (AIndex < 0 || AIndex >= Count())
        return QImage();
    if (AIndex <= FCanvasIndex) {
        FCanvas = QImage();
        FCanvasIndex = -1;
    }
    while (FCanvasIndex < AIndex)
        ComposeNext();
    if (FScratch.capacity() > KeptScratch / sizeof(quint32))
        FScratch = {};
    // Shared with the caller; the next composition detaches its own copy.
    return FCanvas;
}

// Each picture is made from the previous one, so composing all frames costs
// one copy and one draw per frame.
void TGIFLZWDecoder::ComposeNext()
{
    const int index = ++FCanvasIndex;
    const TGIFImage &image = FImages[index];
    if (index == 0) {
        if (HasPicture(0))
            FCanvas = TGIFImageDecoder::Decode(image, FGlobalColorTable, FScratch).FBitmap;
        return;
    }
    if (FCanvas.isNull())
        return; // frame 0 has no picture: neither has any other
    Dispose(index - 1);
    if (!HasPicture(index))
        return;
    if (image.FDisposal == RestoreToPrevious)
        FSaved = FCanvas.copy(CanvasRect(index));
    TGIFImageDecoder::DrawOnto(image, FGlobalColorTable, FScratch, FCanvas);
}

void TGIFLZWDecoder::Dispose(int AIndex)
{
    if (!HasPicture(AIndex))
        return;
    const QRect area = CanvasRect(AIndex);
    if (area.isEmpty())
        return;
    const int disposal = FImages[AIndex].FDisposal;
    // Frame 0 is the start of the composition: nothing lay under it.
    if (disposal == RestoreToBackground || (disposal == RestoreToPrevious && AIndex == 0)) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memset(FCanvas.scanLine(y) + area.left() * 4, 0, area.width() * 4);
    } else if (disposal == RestoreToPrevious && !FSaved.isNull()) {
        for (int y = 0; y < FSaved.height(); ++y)
            std::memcpy(FCanvas.scanLine(area.top() + y) + area.left() * 4, FSaved.constScanLine(y),
                        FSaved.width() * 4);
    }
}

// Frame AIndex's rectangle on the canvas: frame 0 fills it, later frames
// stand at their own positions, cut at its edge.
QRect TGIFLZWDecoder::CanvasRect(int AIndex) const
{
    const TGIFImage &image = FImages[AIndex];
    if (AIndex == 0)
        return FCanvas.rect();
    return QRect(image.FX, image.FY, image.FWidth, image.FHeight) & FCanvas.rect();
}
