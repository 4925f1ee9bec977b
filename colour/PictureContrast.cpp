#include "colour/PictureContrast.h"

#include "colour/Contrast.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace PictureContrast {

namespace {

// What one pixel channel gives once composited: the surface under the text
// and the text over it, both in linear light.
struct TChannelResult
{
    double Surface = 0;
    double Text = 0;
};

// A pixel's surface and text depend, channel by channel, only on the
// pixel's alpha and that channel's value, so each result is worked out
// once per (alpha, channel, value) and looked up for every further pixel
// with the same. Tables are made for the alphas the picture really has.
class TChannelTables
{
public:
    TChannelTables(const TColorTheme &ATheme, const TRgb &ADesktop)
        : FBody(Srgb::Over(ATheme.FBody, ADesktop)), FText(ATheme.FText), FOpacity(ATheme.FBackOpacity)
    {
    }

    const TChannelResult &Get(int AAlpha, int AChannel, int AValue)
    {
        std::unique_ptr<TTable> &table = FTables[AAlpha];
        if (!table)
            table = Make(AAlpha);
        return (*table)[AChannel * 256 + AValue];
    }

private:
    using TTable = std::array<TChannelResult, 3 * 256>;

    std::unique_ptr<TTable> Make(int AAlpha) const
    {
        auto table = std::make_unique<TTable>();
        const double alpha = AAlpha / 255.0 * std::clamp(double(FOpacity), 0.0, 1.0);
        const double textAlpha = Srgb::AlphaOf(FText) / 255.0;
        const TRgb text = Srgb::FromColor(FText);
        const std::array<double, 3> body{FBody.R, FBody.G, FBody.B};
        const std::array<double, 3> textChannel{text.R, text.G, text.B};
        for (int channel = 0; channel < 3; ++channel) {
            // Opaque text (the usual case) is the same over every surface.
            const double opaqueText = Srgb::ToLinear(textChannel[channel]);
            for (int value = 0; value < 256; ++value) {
                const double surface = alpha * value / 255.0 + (1 - alpha) * body[channel];
                const double onTop = textAlpha * textChannel[channel] + (1 - textAlpha) * surface;
                (*table)[channel * 256 + value] = {Srgb::ToLinear(surface),
                                                   textAlpha == 1 ? opaqueText : Srgb::ToLinear(onTop)};
            }
        }
        return table;
    }

    TRgb FBody;
    TAlphaColor FText;
    float FOpacity;
    std::array<std::unique_ptr<TTable>, 256> FTables;
};

double TenthPercentile(std::vector<double> &ARatios)
{
    // The largest value that at least 90 % of the pixels reach.
    const std::size_t count = ARatios.size();
    const std::size_t index = count - (9 * count + 9) / 10;
    std::nth_element(ARatios.begin(), ARatios.begin() + std::ptrdiff_t(index), ARatios.end());
    return ARatios[index];
}

// The pixels the percentile is taken over: all of them up to MaxSamples;
// of a larger picture one from each cell of an even grid, at a place in the
// cell that changes from cell to cell, so that a regular pattern is not
// sampled in step with the grid.
std::vector<QRgb> Samples(const QImage &APicture)
{
    const QImage picture = APicture.convertToFormat(QImage::Format_ARGB32);
    const int width = picture.width();
    const int height = picture.height();
    std::vector<QRgb> samples;
    if (qint64(width) * height <= MaxSamples) {
        samples.reserve(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            samples.insert(samples.end(), line, line + width);
        }
        return samples;
    }
    const int cell = int(std::ceil(std::sqrt(double(width) * height / MaxSamples)));
    samples.reserve(std::size_t(MaxSamples) * 2);
    quint32 jitter = 0x9E3779B9;
    for (int top = 0; top < height; top += cell)
        for (int left = 0; left < width; left += cell) {
            // A small linear congruential step: the same picture always
            // gives the same samples.
            jitter = jitter * 1664525u + 1013904223u;
            const int x = left + int((jitter >> 8) % quint32(std::min(cell, width - left)));
            const int y = top + int((jitter >> 20) % quint32(std::min(cell, height - top)));
            samples.push_back(reinterpret_cast<const QRgb *>(picture.constScanLine(y))[x]);
        }
    return samples;
}

} // namespace

std::optional<double> BodyText(const TColorTheme &ATheme, const QImage &AFitted, TColorVision AVision)
{
    if (AFitted.isNull())
        return std::nullopt;
    const std::vector<QRgb> samples = Samples(AFitted);
    std::vector<double> ratios(samples.size());
    std::optional<double> result;
    for (const TRgb &desktop : Contrast::Desktops) {
        TChannelTables tables(ATheme, desktop);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const QRgb pixel = samples[i];
            const int alpha = qAlpha(pixel);
            const TChannelResult &r = tables.Get(alpha, 0, qRed(pixel));
            const TChannelResult &g = tables.Get(alpha, 1, qGreen(pixel));
            const TChannelResult &b = tables.Get(alpha, 2, qBlue(pixel));
            const TRgb surface = ColorVision::SimulateLinear({r.Surface, g.Surface, b.Surface}, AVision);
            const TRgb text = ColorVision::SimulateLinear({r.Text, g.Text, b.Text}, AVision);
            ratios[i] = Contrast::Ratio(Contrast::LuminanceOfLinear(text), Contrast::LuminanceOfLinear(surface));
        }
        const double percentile = TenthPercentile(ratios);
        result = result ? std::min(*result, percentile) : percentile;
    }
    return result;
}

} // namespace PictureContrast
