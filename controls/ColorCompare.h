#pragma once

#include "store/AlphaColor.h"

#include <QWidget>

// The colour a picker started from and the one chosen now, side by side
// over a checkerboard, each under its caption. A click on the old colour
// asks for it back (OldColorClick).
class TColorCompare : public QWidget
{
    Q_OBJECT

public:
    explicit TColorCompare(QWidget *AParent = nullptr);

    TAlphaColor OldColor() const { return FOldColor; }
    TAlphaColor NewColor() const { return FNewColor; }
    void SetColors(TAlphaColor AOld, TAlphaColor ANew);
    void SetNewColor(TAlphaColor ANew);

    QRect OldSwatch() const;
    QRect NewSwatch() const;

Q_SIGNALS:
    void OldColorClick();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    TAlphaColor FOldColor = 0xFFFFFFFF;
    TAlphaColor FNewColor = 0xFFFFFFFF;
};
