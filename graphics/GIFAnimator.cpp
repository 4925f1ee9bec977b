#include "graphics/GIFAnimator.h"

#include "graphics/BitmapTarget.h"
#include "graphics/GIFBlockReader.h"
#include "graphics/LZWDecoderFactory.h"
#include "graphics/ServiceRegistry.h"

#include <QFile>

#include <chrono>
#include <stdexcept>

namespace {

constexpr int TimerInterval = 8;
// Bitmaps alive at once while frames are composed when due: the decoder's
// composition and the area saved for disposal, the frame shown, and frame
// 0's still picture.
constexpr int PicturesWhenDue = 4;

qint64 NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

TGIFAnimator::TGIFAnimator(IBitmapTarget *ATargetImage) : FImage(ATargetImage)
{
    if (const auto factory = TServiceRegistry::GetService<ILZWDecoderFactory>())
        FLZWDecoder = factory->CreateLZWDecoder();
    FStream.setBuffer(&FStreamData);
    FTimer.setInterval(TimerInterval);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { TimerTick(); });
}

TGIFAnimator::~TGIFAnimator()
{
    FTimer.stop();
    Clear();
}

void TGIFAnimator::SetLZWDecorder(std::shared_ptr<ILZWDecoder> ADecoder)
{
    FLZWDecoder = std::move(ADecoder);
}

void TGIFAnimator::Clear()
{
    FFrames.clear();
    FFrameData.clear();
    FNext = QImage();
    FNextIndex = -1;
    FReservation.Release();
    FStream.close();
    FStreamData.clear();
}

bool TGIFAnimator::LoadFromFile(const QString &AFilename)
{
    QFile file(AFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    return LoadFromStream(&file);
}

bool TGIFAnimator::LoadFromStream(QIODevice *AStream)
{
    Clear();
    FIndex = 0;
    const qint64 start = AStream->pos();

    TGIFHeader header;
    header.LoadFromStream(AStream);
    if (!header.IsValid())
        return false;

    TGIFBlockReader reader(AStream);
    TGIFImage image;
    QList<QByteArray> frameData;
    while (reader.ReadNextImage(image)) {
        TFrame frame;
        frame.FX = image.FX;
        frame.FY = image.FY;
        frame.FWidth = image.FWidth;
        frame.FHeight = image.FHeight;
        frame.FDelay = image.FDelay;
        FFrames.append(frame);
        frameData.append(image.FData);
    }
    if (FFrames.isEmpty())
        return false;

    // Keep the GIF exactly as far as it was consumed; the decoder gets a
    // private copy of those bytes, not of whatever follows them.
    const qint64 end = AStream->pos();
    AStream->seek(start);
    FStreamData = AStream->read(end - start);
    AStream->seek(end);
    if (FLZWDecoder) {
        QByteArray copy = FStreamData;
        QBuffer copyStream(&copy);
        copyStream.open(QIODevice::ReadOnly);
        FLZWDecoder->Prepare(&copyStream, header);
        ComposeFrames(std::move(frameData));
    }
    return true;
}

QImage TGIFAnimator::DecodeFrame(int AIndex, const QByteArray &AData)
{
    const TFrame &frame = FFrames[AIndex];
    QBuffer data(const_cast<QByteArray *>(&AData));
    data.open(QIODevice::ReadOnly);
    return FLZWDecoder->DecodeFrame(AIndex, frame.FX, frame.FY, frame.FWidth, frame.FHeight, &data);
}

// Every bitmap has frame 0's size, the picture's. The budget counts the
// frames' records and compressed data beside the bitmaps: the animator's and
// the decoder's copy of each, and the bytes kept to be written out.
void TGIFAnimator::ComposeFrames(QList<QByteArray> &&AFrameData)
{
    const qint64 pictureBytes = qint64(FFrames[0].FWidth) * FFrames[0].FHeight * 4;
    const qint64 kept = 3 * FStreamData.size() + Count() * TGIFFrameBudget::FrameBookkeeping;
    FReservation = TGIFFrameBudget::TReservation(kept + pictureBytes * Count());
    if (FReservation.Held()) {
        for (int i = 0; i < Count(); ++i)
            FFrames[i].FBitmap = DecodeFrame(i, AFrameData[i]);
        return;
    }
    FReservation = TGIFFrameBudget::TReservation(kept + pictureBytes * PicturesWhenDue);
    if (!FReservation.Held())
        return;
    FFrameData = std::move(AFrameData);
    FFrames[0].FBitmap = DecodeFrame(0, FFrameData[0]);
    FNext = FFrames[0].FBitmap;
    FNextIndex = 0;
}

// While frames are composed when due: makes the bitmap of frame FIndex.
void TGIFAnimator::PrepareNext()
{
    if (!ComposesWhenDue() || FNextIndex == FIndex)
        return;
    // The decoder composes in order: from frame 0 again after the last.
    FNext = DecodeFrame(FIndex, FFrameData[FIndex]);
    FNextIndex = FIndex;
}

bool TGIFAnimator::SaveToStream(QIODevice *AStream) const
{
    if (!HasData())
        return false;
    if (AStream->write(FStreamData) != FStreamData.size())
        throw std::runtime_error(AStream->errorString().toStdString());
    return true;
}

TGIFAnimator::TFrame TGIFAnimator::Frames(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return TFrame();
    return FFrames[AIndex];
}

QIODevice *TGIFAnimator::RawData()
{
    if (!HasData())
        return nullptr;
    if (!FStream.isOpen())
        FStream.open(QIODevice::ReadOnly);
    FStream.seek(0);
    return &FStream;
}

void TGIFAnimator::SetEnabled(bool AValue)
{
    if (AValue && !FFrames.isEmpty() && FImage)
        FTimer.start();
    else
        FTimer.stop();
    if (FTimer.isActive() && FIndex == 0)
        FPrevTime = NowMs();
    if (FTimer.isActive())
        PrepareNext();
}

void TGIFAnimator::Start()
{
    FIndex = 0;
    SetEnabled(true);
}

void TGIFAnimator::TimerTick()
{
    if (FFrames.isEmpty())
        return;
    if (FIndex >= Count())
        FIndex = 0;
    const TFrame &frame = FFrames[FIndex];
    const qint64 now = NowMs();
    if (now - FPrevTime < frame.FDelay)
        return;
    FImage->AssignBitmap(ComposesWhenDue() ? FNext : frame.FBitmap);
    FIndex = (FIndex + 1) % Count();
    FPrevTime = now;
    PrepareNext();
}
