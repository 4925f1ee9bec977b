#pragma once

#include "colour/ColorVision.h"
#include "model/ColorSlot.h"

#include <QList>
#include <QString>

// The five pairs of colours a note paints one on top of the other: body
// text, URLs and the title text, and the title-bar glyphs in their normal
// and hover colour.
enum class TPaintedPair { Text, Link, TitleText, Button, Hover };

// One pair's contrast in a theme.
struct TPairContrast
{
    TPaintedPair Pair = TPaintedPair::Text;
    double Ratio = 1;
    double Threshold = 0;

    bool Passes() const;
};

namespace PaintedPair {

// In the order above.
QList<TPaintedPair> All();
// "text", "link", "titletext", "button", "hover".
QString Name(TPaintedPair APair);
// 4.5 for text (text, link, titletext), 3.0 for graphics (button, hover).
double Threshold(TPaintedPair APair);
// The theme colour painted on top, and the one of the surface below it.
TColorSlot Foreground(TPaintedPair APair);
TColorSlot Surface(TPaintedPair APair);

// The pair's contrast as the note paints it and AVision sees it: the
// surface colour composited over the desktop, the foreground over that, and
// of the ratios over a black and a white desktop the smaller.
TPairContrast Measure(const TColorTheme &ATheme, TPaintedPair APair,
                      TColorVision AVision = TColorVision::Normal);
// All five, in order.
QList<TPairContrast> MeasureAll(const TColorTheme &ATheme, TColorVision AVision = TColorVision::Normal);

} // namespace PaintedPair
