/*
 * Simulates colour-vision deficiencies on single colours and on whole pictures, and maps each kind
 * to and from its name. A colour is taken to linear light, passed through SimulateLinear (a matrix
 * for each dichromacy, or the grey of its luminance for achromatopsia) and encoded back. The
 * picture path uses precomputed eight-bit tables instead of the per-colour sRGB conversions. The
 * Names table alone serves All, Name and FromName, so its order is the order that All returns.
 */
#include "colour/ColorVision.h"

#include "colour/Contrast.h"

#include <QImage>

#include <algorithm>
#include <array>

namespace ColorVision {

namespace {

using TMatrix = std::array<std::array<double, 3>, 3>;

// Severity 1.0 of Machado, Oliveira and Fernandes (2009), for linear sRGB.
constexpr TMatrix Protanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr TMatrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr TMatrix Tritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

// Each output channel is one matrix row multiplied with the linear input. The result is clamped to
// 0..1 because the negative coefficients can push a channel out of that range.
TRgb Apply(const TMatrix &AMatrix, const TRgb &A)
{
    const auto row = [&](int i) {
        return std::clamp(AMatrix[i][0] * A.R + AMatrix[i][1] * A.G + AMatrix[i][2] * A.B, 0.0, 1.0);
    };
    return {row(0), row(1), row(2)};
}

struct TNamedVision
{
    TColorVision Vision;
    const char *Name;
};

// Normal comes first, because All returns the kinds in this order.
constexpr std::array<TNamedVision, 5> Names{{
    {TColorVision::Normal, "normal"},
    {TColorVision::Protanopia, "protanopia"},
    {TColorVision::Deuteranopia, "deuteranopia"},
    {TColorVision::Tritanopia, "tritanopia"},
    {TColorVision::Achromatopsia, "achromatopsia"},
}};

// Eight-bit channels to linear light and back, for whole pictures. The way
// back counts the midpoints between neighbouring codes below the intensity,
// which rounds exactly as Srgb::FromLinear followed by rounding does.
struct TByteCurve
{
    // Linear[c] is the linear intensity of code c. Midpoints[i] is the linear intensity halfway,
    // in encoded terms, between code i and code i + 1.
    std::array<double, 256> Linear;
    std::array<double, 255> Midpoints;

    TByteCurve()
    {
        for (int i = 0; i < 256; ++i)
            Linear[i] = Srgb::ToLinear(i / 255.0);
        for (int i = 0; i < 255; ++i)
            Midpoints[i] = Srgb::ToLinear((i + 0.5) / 255.0);
    }

    // upper_bound counts the midpoints at or below the intensity. Intensity 0 lies below
    // Midpoints[0] and gives 0; intensity 1.0 lies above all 255 midpoints and gives 255; a value
    // exactly on a midpoint rounds up.
    int Encode(double AIntensity) const
    {
        return int(std::upper_bound(Midpoints.begin(), Midpoints.end(), AIntensity) - Midpoints.begin());
    }
};

} // namespace

QList<TColorVision> All()
{
    QList<TColorVision> all;
    for (const TNamedVision &named : Names)
        all << named.Vision;
    return all;
}

QString Name(TColorVision AVision)
{
    for (const TNamedVision &named : Names)
        if (named.Vision == AVision)
            return QString::fromLatin1(named.Name);
    // A value that is not in Names gives an empty text.
    return QString();
}

std::optional<TColorVision> FromName(const QString &AName)
{
    for (const TNamedVision &named : Names)
        if (AName == QLatin1String(named.Name))
            return named.Vision;
    return std::nullopt;
}

TRgb SimulateLinear(const TRgb &ALinear, TColorVision AVision)
{
    switch (AVision) {
    case TColorVision::Protanopia:
        return Apply(Protanopia, ALinear);
    case TColorVision::Deuteranopia:
        return Apply(Deuteranopia, ALinear);
    case TColorVision::Tritanopia:
        return Apply(Tritanopia, ALinear);
    case TColorVision::Achromatopsia: {
        const double grey = Contrast::LuminanceOfLinear(ALinear);
        return {grey, grey, grey};
    }
    case TColorVision::Normal:
        break;
    }
    // Normal returns the colour unchanged.
    return ALinear;
}

TRgb Simulate(const TRgb &AColor, TColorVision AVision)
{
    if (AVision == TColorVision::Normal)
        return AColor;
    return Srgb::FromLinear(SimulateLinear(Srgb::ToLinear(AColor), AVision));
}

TAlphaColor Simulate(TAlphaColor AColor, TColorVision AVision)
{
    if (AVision == TColorVision::Normal)
        return AColor;
    return Srgb::ToColor(Simulate(Srgb::FromColor(AColor), AVision), Srgb::AlphaOf(AColor));
}

void Simulate(QImage &AImage, TColorVision AVision)
{
    if (AVision == TColorVision::Normal || AImage.isNull())
        return;
    // The curve is built once, on the first simulated picture, and then reused.
    static const TByteCurve curve;
    const QImage::Format format = AImage.format();
    // The picture is converted to straight ARGB32, or to RGB32 when it has no alpha, so that each
    // pixel can be read as a QRgb of unpremultiplied channels. A picture in any other format is
    // converted back at the end.
    const QImage::Format straight = AImage.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (format != straight)
        AImage.convertTo(straight);
    for (int y = 0; y < AImage.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(AImage.scanLine(y));
        for (int x = 0; x < AImage.width(); ++x) {
            const QRgb pixel = line[x];
            const TRgb seen = SimulateLinear(
                {curve.Linear[qRed(pixel)], curve.Linear[qGreen(pixel)], curve.Linear[qBlue(pixel)]}, AVision);
            // Alpha is copied unchanged; in RGB32 it is the constant 0xFF.
            line[x] = qRgba(curve.Encode(seen.R), curve.Encode(seen.G), curve.Encode(seen.B), qAlpha(pixel));
        }
    }
    if (format != straight)
        AImage.convertTo(format);
}

} // namespace ColorVision
