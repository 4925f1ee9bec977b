#pragma once

#include "colour/ColorVision.h"

#include <QGraphicsEffect>

// Shows a widget and everything in it (pictures included) as a viewer with
// the chosen colour vision sees it. With normal vision it paints the widget
// unchanged.
class TColorVisionEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit TColorVisionEffect(QObject *AParent = nullptr) : QGraphicsEffect(AParent) {}

    TColorVision Vision() const { return FVision; }
    void SetVision(TColorVision AVision);

protected:
    void draw(QPainter *APainter) override;

private:
    TColorVision FVision = TColorVision::Normal;
};
