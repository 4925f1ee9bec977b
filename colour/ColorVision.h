#pragma once

#include "colour/Srgb.h"

#include <QList>
#include <QString>

#include <optional>

class QImage;

// How a viewer sees colours: normal vision, the three dichromacies (one
// kind of cone missing) and achromatopsia (no colour at all).
enum class TColorVision { Normal, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

// Simulation of colour-vision deficiencies. The dichromacies use the model
// of Machado, Oliveira and Fernandes (2009) at severity 1.0: a 3 x 3 matrix
// on linear-light sRGB, the result clamped to 0..1 and encoded again.
// Achromatopsia gives the grey of the same relative luminance.
namespace ColorVision {

// Every kind, Normal first.
QList<TColorVision> All();
// "normal", "protanopia", "deuteranopia", "tritanopia", "achromatopsia".
QString Name(TColorVision AVision);
std::optional<TColorVision> FromName(const QString &AName);

// ALinear as AVision sees it, in linear light.
TRgb SimulateLinear(const TRgb &ALinear, TColorVision AVision);
// AColor (stored channels) as AVision sees it, as stored channels.
TRgb Simulate(const TRgb &AColor, TColorVision AVision);
// AColor as AVision sees it, rounded to eight bits; alpha is kept.
TAlphaColor Simulate(TAlphaColor AColor, TColorVision AVision);
// Every pixel of AImage as AVision sees it, alpha kept. A premultiplied
// picture is simulated on its straight colours and keeps its format.
void Simulate(QImage &AImage, TColorVision AVision);

} // namespace ColorVision
