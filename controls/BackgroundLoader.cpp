#include "controls/BackgroundLoader.h"

#include "controls/BackgroundImage.h"
#include "graphics/BitmapResizer.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// The size the codec gives a picture of APicture reduced AReduction times:
// each side rounded up, as the JPEG decoder scales it.
QSize ReducedSize(QSize APicture, int AReduction)
{
    return QSize((APicture.width() + AReduction - 1) / AReduction, (APicture.height() + AReduction - 1) / AReduction);
}

} // namespace

TBackgroundLoader::TBackgroundLoader(QObject *AParent)
    : QObject(AParent), FWorker([this](std::stop_token AStop) { Work(AStop); })
{
}

TBackgroundLoader::~TBackgroundLoader()
{
    FWorker.request_stop();
    FWorker.join();
}

void TBackgroundLoader::Request(const QString &APath, QSize ABody)
{
    {
        const std::lock_guard lock(FLock);
        FPending = TRequest{++FNewest, APath, ABody};
    }
    FWake.notify_one();
}

void TBackgroundLoader::Cancel()
{
    const std::lock_guard lock(FLock);
    ++FNewest;
    FPending.reset();
}

int TBackgroundLoader::Reduction(QSize APicture, QSize AFitted)
{
    if (APicture.isEmpty() || AFitted.isEmpty())
        return 1;
    for (int reduction : {8, 4, 2}) {
        if (APicture.width() / reduction >= AFitted.width() && APicture.height() / reduction >= AFitted.height())
            return reduction;
    }
    return 1;
}

QImage TBackgroundLoader::Load(const QString &APath, QSize ABody)
{
    // Only a regular file: a FIFO or a device would hold the worker forever.
    if (APath.isEmpty() || !QFileInfo(APath).isFile())
        return QImage();
    QImageReader reader(APath);
    reader.setDecideFormatFromContent(true);
    const QSize picture = reader.size();
    const QSize fitted = TBackgroundImage::FittedSize(picture, ABody);
    // Only the JPEG decoder reduces inside the codec; other readers would
    // decode whole and scale after, which the area filter does better.
    if (reader.format() == "jpeg") {
        const int reduction = Reduction(picture, fitted);
        if (reduction > 1)
            reader.setScaledSize(ReducedSize(picture, reduction));
    }
    QImage image = reader.read();
    if (image.isNull())
        return QImage();
    // As TImageControl::LoadFromFile keeps it: an opaque picture stays in
    // its opaque format, any other is premultiplied.
    if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    // The size the whole picture fits to, also where the codec could not say
    // the size before decoding.
    const QSize target = picture.isEmpty() ? TBackgroundImage::FittedSize(image.size(), ABody) : fitted;
    if (target.isEmpty() || target == image.size())
        return image;
    QImage result(target, image.format());
    return TBitmapResizer::ResizeTo(image, result) ? result : QImage();
}

void TBackgroundLoader::Work(std::stop_token AStop)
{
    for (;;) {
        TRequest request;
        {
            std::unique_lock lock(FLock);
            if (!FWake.wait(lock, AStop, [this] { return FPending.has_value(); }))
                return; // asked to stop
            request = std::move(*FPending);
            FPending.reset();
        }
        const QImage fitted = Load(request.Path, request.Body);
        if (AStop.stop_requested())
            return;
        // Delivered on this object's thread, and only while no newer request
        // came meanwhile.
        QMetaObject::invokeMethod(
            this,
            [this, request, fitted] {
                if (request.Serial == FNewest)
                    Q_EMIT Loaded(request.Path, request.Body, fitted);
            },
            Qt::QueuedConnection);
    }
}
