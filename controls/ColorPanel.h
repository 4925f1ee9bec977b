#pragma once

#include "store/AlphaColor.h"

#include <QWidget>

// A compact colour panel that edits all four channels: a colour area
// (saturation across, brightness down) for the current hue, a hue track and
// an alpha track over a checkerboard. ColorChange fires only when the colour
// actually changes, whether by the pointer, the keyboard or by SetColor.
//
// The three parts are three stops for Tab, each framed while it has the
// focus. The arrow keys move the focused part's marker the way they point
// (Shift: ten steps); on the tracks Page Up and Page Down move ten steps.
// A step is one in a hundred of saturation or brightness, one degree of
// hue, one alpha level of 255.
class TColorPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TColorPanel(QWidget *AParent = nullptr);

    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor AColor);

    // Where the parts lie, for painting, the pointer and tests.
    QRect ColorArea() const;
    QRect HueTrack() const;
    QRect AlphaTrack() const;

    // The part the keyboard moves while the panel has the focus.
    enum class TPart { None, Area, Hue, Alpha };
    TPart FocusPart() const { return FFocusPart; }

Q_SIGNALS:
    void ColorChange();

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    bool focusNextPrevChild(bool ANext) override;

private:
    QRect PartRect(TPart APart) const;
    void Track(const QPoint &APos);
    // Moves the focused part's marker AAcross steps to the right and ADown
    // steps down (negative: left, up); false when the part has no such move.
    bool Step(int AAcross, int ADown);
    void Change(double AHue, double ASaturation, double AValue, int AAlpha);

    // The exact colour, and the hue, saturation and brightness the pointer
    // edits (a grey keeps the hue the track shows).
    TAlphaColor FColor = 0xFFFFFFFF;
    double FHue = 0;
    double FSaturation = 0;
    double FValue = 1;
    int FAlpha = 255;
    TPart FDragging = TPart::None;
    TPart FFocusPart = TPart::Area;
};
