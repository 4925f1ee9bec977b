/*
 * Holds a bitmap and an opacity, paints the bitmap in the largest centred rectangle that keeps its
 * aspect ratio, and passes mouse releases to a callback. Setting either value repaints at once
 * unless BeginUpdate calls are outstanding, in which case the EndUpdate that closes the outermost
 * pair repaints.
 */
#include "platform/ImageControl.h"

#include <QImageReader>
#include <QPainter>

TImageControl::TImageControl(QWidget *AParent) : QWidget(AParent)
{
}

void TImageControl::SetBitmap(const QImage &ABitmap)
{
    FBitmap = ABitmap;
    if (FUpdating == 0)
        update();
    // The signal goes out even while repainting is suspended.
    Q_EMIT BitmapChange();
}

bool TImageControl::LoadFromFile(const QString &AFileName)
{
    QImageReader reader(AFileName);
    // The file's extension is ignored, so a picture saved under the wrong extension still reads.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    const bool ok = !image.isNull();
    // An opaque picture (a photograph) keeps its opaque 32-bit format, whose
    // pixels already read as premultiplied ones: converting would cost a
    // pass over all of them. Others are converted in place.
    if (ok && image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    SetBitmap(image);
    return ok;
}

void TImageControl::SetOpacity(double AOpacity)
{
    // Out-of-range values are clamped: 1.5 becomes 1 and -0.2 becomes 0.
    FOpacity = std::clamp(AOpacity, 0.0, 1.0);
    if (FUpdating == 0)
        update();
}

void TImageControl::BeginUpdate()
{
    ++FUpdating;
}

void TImageControl::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate leaves the count at zero and does not repaint.
    if (FUpdating > 0 && --FUpdating == 0)
        update();
}

QRectF TImageControl::FittedRect() const
{
    if (FBitmap.isNull() || width() <= 0 || height() <= 0)
        return QRectF();
    const QSizeF own = FBitmap.size();
    // The smaller ratio makes the whole bitmap fit: a 200x100 bitmap in a 100x100 control gives
    // min(0.5, 1) = 0.5, so it is drawn 100x50 at (0, 25).
    const double scale = std::min(width() / own.width(), height() / own.height());
    const QSizeF fitted = own * scale;
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void TImageControl::paintEvent(QPaintEvent *)
{
    // With no bitmap or zero opacity nothing is drawn.
    if (FBitmap.isNull() || FOpacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(FOpacity);
    painter.drawImage(FittedRect(), FBitmap);
}

void TImageControl::mouseReleaseEvent(QMouseEvent *AEvent)
{
    // Qt's own handling runs before the callback.
    QWidget::mouseReleaseEvent(AEvent);
    if (OnMouseUp)
        OnMouseUp(this, AEvent);
}
