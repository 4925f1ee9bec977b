#include "controls/BackgroundImage.h"

#include "graphics/BitmapResizer.h"

#include <QPainter>

#include <cmath>

QSize TBackgroundImage::FittedSize(QSize ABitmap, QSize ABox)
{
    if (ABitmap.isEmpty() || ABox.isEmpty())
        return QSize();
    // The side that limits the scale fills the box exactly; the other is
    // rounded to whole pixels, never below one.
    if (qint64(ABitmap.width()) * ABox.height() <= qint64(ABitmap.height()) * ABox.width()) {
        const double width = double(ABitmap.width()) * ABox.height() / ABitmap.height();
        return QSize(std::max(1, int(std::lround(width))), ABox.height());
    }
    const double height = double(ABitmap.height()) * ABox.width() / ABitmap.width();
    return QSize(ABox.width(), std::max(1, int(std::lround(height))));
}

const QImage &TBackgroundImage::FittedBitmap()
{
    const QImage &bitmap = Bitmap();
    if (bitmap.cacheKey() == FFittedKey && size() == FFittedBox)
        return FFitted;
    FFittedKey = bitmap.cacheKey();
    FFittedBox = size();
    FFitted = QImage();
    const QSize fitted = FittedSize(bitmap.size(), size());
    if (fitted.isEmpty())
        return FFitted;
    // An opaque picture stays opaque, which also paints faster.
    const bool opaque = bitmap.format() == QImage::Format_RGB32;
    // A picture fitted beforehand (TBackgroundLoader) is painted as it is.
    if (fitted == bitmap.size() && (opaque || bitmap.format() == QImage::Format_ARGB32_Premultiplied)) {
        FFitted = bitmap;
        return FFitted;
    }
    QImage result(fitted, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // A failed resize leaves no picture rather than uninitialised pixels.
    if (TBitmapResizer::ResizeTo(bitmap, result))
        FFitted = result;
    return FFitted;
}

QPoint TBackgroundImage::FittedOrigin() const
{
    const QSize fitted = FittedSize(Bitmap().size(), size());
    return QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
}

void TBackgroundImage::paintEvent(QPaintEvent *)
{
    if (Bitmap().isNull() || Opacity() <= 0)
        return;
    const QImage &fitted = FittedBitmap();
    if (fitted.isNull())
        return;
    QPainter painter(this);
    painter.setOpacity(Opacity());
    painter.drawImage(FittedOrigin(), fitted);
}
