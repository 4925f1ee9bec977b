#pragma once

#include <QSlider>

// The opacity track: its value counts hundredths of a percent, so a drag
// sets the opacity finely, while the arrow keys and each notch of the wheel
// move it by one percent and the Page keys by ten.
class TOpacityTrack : public QSlider
{
    Q_OBJECT

public:
    static constexpr int StepsPerPercent = 100;

    explicit TOpacityTrack(QWidget *AParent = nullptr);

protected:
    // One step per notch; QSlider would move by the desktop's scroll lines.
    void wheelEvent(QWheelEvent *AEvent) override;

private:
    // What a high-resolution wheel sent short of a whole notch.
    int FWheelRemainder = 0;
};
