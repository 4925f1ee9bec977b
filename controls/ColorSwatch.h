#pragma once

#include "store/AlphaColor.h"

#include <QAbstractButton>

// A small square showing a colour over a checkerboard, with a pipette drawn
// on it: a click asks for the eyedropper, a drag carries the colour away
// (text "#aarrggbb" and Qt's colour data).
class TColorSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TColorSwatch(QWidget *AParent = nullptr);

    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor AColor);

    QSize sizeHint() const override { return QSize(20, 20); }

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;

private:
    TAlphaColor FColor = 0xFF000000;
    QPoint FPressPos;
};
