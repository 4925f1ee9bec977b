#include "notemodel/NotePicture.h"

#include "graphics/GIFAnimator.h"
#include "graphics/GIFExtent.h"
#include "notemodel/NoteBudget.h"
#include "store/StreamHelper.h"

#include <QBuffer>
#include <QImageReader>


namespace {

constexpr char GIFTrailer = 0x3B;

// True when a walk over AGIF followed by bytes that a reader running past
// its end would take as more blocks stops exactly at its end with AFrames
// frames. AGIF is extended for the walk and given back as it was.
bool ReadsBackAlone(QByteArray &AGIF, int AFrames)
{
    const qsizetype size = AGIF.size();
    for (const char follower : {'\0', '\x21', '\x2C'}) {
        AGIF.append(QByteArray(16, follower));
        QBuffer probe(&AGIF);
        probe.open(QIODevice::ReadOnly);
        const TGIFExtent extent = TGIFExtent::Walk(&probe);
        const bool alone = probe.pos() == size && extent.FImages == AFrames;
        probe.close();
        AGIF.truncate(size);
        if (!alone)
            return false;
    }
    return true;
}

} // namespace

void TNotePicture::Clear()
{
    FBitmap = QImage();
    FGIF.clear();
    FFrames = 0;
    FKeptPicture.clear();
}

void TNotePicture::SetBitmap(const QImage &ABitmap)
{
    Clear();
    FBitmap = ABitmap;
}

QByteArray TNotePicture::SelfEnding(QByteArray AGIF, int AFrames, bool AEndsAtTrailer)
{
    if (AEndsAtTrailer)
        return AGIF;
    // A GIF that ended with its file (no trailer, or cut after an image)
    // would take the next bytes of the note for its own: end it with a
    // trailer. Whatever still does not stop by itself is stored as a still
    // picture rather than making the whole note unreadable.
    if (ReadsBackAlone(AGIF, AFrames))
        return AGIF;
    AGIF.append(GIFTrailer);
    if (ReadsBackAlone(AGIF, AFrames))
        return AGIF;
    return QByteArray();
}

QImage TNotePicture::FirstFrame(const QByteArray &AGIF, qint64 AFirstImageEnd)
{
    // The GIF up to its first image is a GIF of that image alone.
    QByteArray first = AGIF.left(AFirstImageEnd);
    first.append(GIFTrailer);
    QBuffer stream(&first);
    stream.open(QIODevice::ReadOnly);
    TGIFAnimator animator(nullptr);
    if (!animator.LoadFromStream(&stream))
        return QImage();
    return animator.Frames(0).FBitmap;
}

bool TNotePicture::LoadGIF(QIODevice &AStream, TNoteBudget &ABudget)
{
    const qint64 start = AStream.pos();
    const TGIFExtent extent = TGIFExtent::Walk(&AStream);
    if (extent.FImages == 0)
        return false;
    const qint64 end = AStream.pos();
    AStream.seek(start);
    const QByteArray bytes = AStream.read(end - start);
    const QByteArray gif = SelfEnding(bytes, extent.FImages, extent.FEndsAtTrailer);
    const qint64 cost = TNoteBudget::GIFCost(bytes.size(), extent.FImages, qint64(extent.FFirstWidth) * extent.FFirstHeight);
    QImage first;
    if (extent.FImages <= TNoteBudget::MaxGIFFrames && ABudget.Take(cost)) {
        first = FirstFrame(bytes, extent.FFirstImageEnd - start);
        if (first.isNull())
            ABudget.GiveBack(cost);
    }
    Clear();
    FBitmap = first;
    FGIF = gif;
    FFrames = gif.isEmpty() ? 0 : extent.FImages;
    return true;
}

bool TNotePicture::SetGIF(const QByteArray &AGIF, const QImage &AFirstFrame)
{
    QBuffer stream;
    stream.setData(AGIF);
    stream.open(QIODevice::ReadOnly);
    const TGIFExtent extent = TGIFExtent::Walk(&stream);
    if (extent.FImages == 0)
        return false;
    Clear();
    FBitmap = AFirstFrame;
    FGIF = SelfEnding(AGIF.left(stream.pos()), extent.FImages, extent.FEndsAtTrailer);
    FFrames = FGIF.isEmpty() ? 0 : extent.FImages;
    return true;
}

void TNotePicture::ReadStill(const QByteArray &AEncoded, TNoteBudget &ABudget)
{
    if (AEncoded.isEmpty())
        return;
    QBuffer buffer;
    buffer.setData(AEncoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Sized from the picture's header before anything is decoded.
    const QSize size = reader.size();
    const qint64 cost = size.isValid() ? qint64(size.width()) * size.height() * 4 : -1;
    const qint64 codecLimit = qint64(QImageReader::allocationLimit()) << 20;
    QImage decoded;
    if (cost >= 0 && (codecLimit == 0 || cost <= codecLimit) && ABudget.Take(cost)) {
        if (reader.read(&decoded)) {
            // In place where the depth allows (ARGB32 from PNG).
            decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
            FBitmap = std::move(decoded);
            return;
        }
        ABudget.GiveBack(cost);
    }
    FKeptPicture = AEncoded;
}

void TNotePicture::WriteToStream(QIODevice &AStream) const
{
    TStreamHelper stream(AStream);
    stream.WriteString(FFilename);
    stream.WriteString(FStyleLookup);
    stream.WriteBoolean(FAlwaysAnimate);
    stream.WriteBoolean(IsAnimatedGIF());
    if (IsAnimatedGIF()) {
        if (AStream.write(FGIF) != FGIF.size())
            throw EStreamError(TNoteErrorCode::WriteFailed, {AStream.errorString()});
    } else if (FBitmap.isNull() && !FKeptPicture.isEmpty()) {
        stream.WriteBitmapBytes(FKeptPicture);
    } else {
        stream.WriteBitmap(FBitmap);
    }
}

void TNotePicture::ReadFromStream(QIODevice &AStream, TNoteBudget &ABudget)
{
    TStreamHelper stream(AStream);
    FFilename = stream.ReadString();
    FStyleLookup = stream.ReadString();
    FAlwaysAnimate = stream.ReadBoolean();
    Clear();
    try {
        if (stream.ReadBoolean()) {
            // The GIF ends itself: its reading stops after the trailer.
            if (!LoadGIF(AStream, ABudget))
                FAlwaysAnimate = false;
        } else {
            // A picture that is not decoded here keeps its bytes, written
            // back as read.
            ReadStill(stream.ReadBitmapBytes(), ABudget);
        }
    } catch (const std::exception &) {
        Clear();
    }
}
