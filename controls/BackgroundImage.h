#pragma once

#include "platform/ImageControl.h"

// The preview's background picture. The bitmap is fitted inside the control
// (aspect ratio kept, centred) once per bitmap and per control size with
// the bitmap resizer: area averaging where it shrinks, so fine detail turns
// into its average colour instead of moire, and bilinear where it grows.
// Painting then draws the fitted bitmap 1:1, so a repaint (a colour change
// of the note, say) costs no more than one without a picture.
class TBackgroundImage : public TImageControl
{
    Q_OBJECT

public:
    explicit TBackgroundImage(QWidget *AParent = nullptr) : TImageControl(AParent) {}

    // The bitmap as painted, at its painted size; null without a bitmap or
    // while the control has no area.
    const QImage &FittedBitmap();
    // Where FittedBitmap's top-left corner stands in the control.
    QPoint FittedOrigin() const;

    // The whole-pixel size ABitmap takes inside ABox with its aspect ratio
    // kept; empty when either is empty.
    static QSize FittedSize(QSize ABitmap, QSize ABox);

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    QImage FFitted;
    // What FFitted was made from.
    qint64 FFittedKey = 0;
    QSize FFittedBox;
};
