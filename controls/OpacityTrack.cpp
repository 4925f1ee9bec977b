/*
 * Sets the range to 0 through 10000, with an arrow step of 100 and a page step of 1000. Wheel
 * deltas become whole notches of one step each.
 */
#include "controls/OpacityTrack.h"

#include <QWheelEvent>

TOpacityTrack::TOpacityTrack(QWidget *AParent) : QSlider(Qt::Horizontal, AParent)
{
    setRange(0, 100 * StepsPerPercent);
    setSingleStep(StepsPerPercent);
    setPageStep(10 * StepsPerPercent);
}

void TOpacityTrack::wheelEvent(QWheelEvent *AEvent)
{
    const QPoint angle = AEvent->angleDelta();
    int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (AEvent->inverted())
        delta = -delta;
    FWheelRemainder += delta;
    // Division truncates toward zero: deltas of 60 and then 60 give one notch with 0 left over,
    // and a single 60 gives none.
    const int notches = FWheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    FWheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        setValue(value() + notches * singleStep());
    AEvent->accept();
}
