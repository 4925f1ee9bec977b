#pragma once

#include <QProxyStyle>

// Fusion as the dark window needs it. Fusion draws the frames of text
// fields, spin boxes and check boxes a shade darker than the window, which
// vanishes on a dark palette: here they get a light border that stands out
// from both the window and the field. Combo boxes drop down a list that
// honours their maximum number of visible rows, where Fusion would show
// every row.
class TDarkFusionStyle : public QProxyStyle
{
    Q_OBJECT

public:
    TDarkFusionStyle();

    // The border of fields and check boxes.
    static QColor FieldBorder();

    int styleHint(StyleHint AHint, const QStyleOption *AOption = nullptr, const QWidget *AWidget = nullptr,
                  QStyleHintReturn *AReturn = nullptr) const override;
    void drawPrimitive(PrimitiveElement AElement, const QStyleOption *AOption, QPainter *APainter,
                       const QWidget *AWidget = nullptr) const override;
    void drawComplexControl(ComplexControl AControl, const QStyleOptionComplex *AOption, QPainter *APainter,
                            const QWidget *AWidget = nullptr) const override;

private:
    void DrawFieldBorder(const QStyleOption *AOption, QPainter *APainter) const;
    void DrawCheckBox(const QStyleOption *AOption, QPainter *APainter) const;
};
