#include "colour/PictureContrast.h"

#include "colour/Contrast.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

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

    // The results for a pixel of alpha AAlpha: 256 per channel, red first.
    const TChannelResult *For(int AAlpha)
    {
        std::unique_ptr<TTable> &table = FTables[AAlpha];
        if (!table)
            table = Make(AAlpha);
        return table->data();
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

// Reads single pixels as straight-alpha ARGB. The fitted picture comes
// premultiplied; its samples are converted one by one rather than
// converting the whole picture on every edit.
class TPixelReader
{
public:
    explicit TPixelReader(const QImage &APicture)
        : FPicture(IsDirect(APicture.format()) ? APicture : APicture.convertToFormat(QImage::Format_ARGB32)),
          FPremultiplied(FPicture.format() == QImage::Format_ARGB32_Premultiplied)
    {
    }

    int Width() const { return FPicture.width(); }
    int Height() const { return FPicture.height(); }

    QRgb At(int AX, int AY) const
    {
        const QRgb pixel = reinterpret_cast<const QRgb *>(FPicture.constScanLine(AY))[AX];
        return FPremultiplied ? qUnpremultiply(pixel) : pixel;
    }

private:
    static bool IsDirect(QImage::Format AFormat)
    {
        return AFormat == QImage::Format_ARGB32 || AFormat == QImage::Format_RGB32 ||
               AFormat == QImage::Format_ARGB32_Premultiplied;
    }

    QImage FPicture;
    bool FPremultiplied;
};

// The pixels the percentile is taken over: all of them up to MaxSamples;
// of a larger picture one from each cell of an even grid, at a place in the
// cell that changes from cell to cell, so that a regular pattern is not
// sampled in step with the grid.
std::vector<QRgb> Samples(const QImage &APicture)
{
    const TPixelReader picture(APicture);
    const int width = picture.Width();
    const int height = picture.Height();
    std::vector<QRgb> samples;
    if (qint64(width) * height <= TPictureContrast::MaxSamples) {
        samples.reserve(std::size_t(width) * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                samples.push_back(picture.At(x, y));
        return samples;
    }
    const int cell = int(std::ceil(std::sqrt(double(width) * height / TPictureContrast::MaxSamples)));
    samples.reserve(std::size_t(TPictureContrast::MaxSamples) * 2);
    quint32 jitter = 0x9E3779B9;
    for (int top = 0; top < height; top += cell)
        for (int left = 0; left < width; left += cell) {
            // A small linear congruential step: the same picture always
            // gives the same samples.
            jitter = jitter * 1664525u + 1013904223u;
            const int x = left + int((jitter >> 8) % quint32(std::min(cell, width - left)));
            const int y = top + int((jitter >> 20) % quint32(std::min(cell, height - top)));
            samples.push_back(picture.At(x, y));
        }
    return samples;
}

} // namespace

TPictureContrast::TPictureContrast(const QImage &AFitted)
    : FSamples(AFitted.isNull() ? std::vector<QRgb>() : Samples(AFitted))
{
}

std::optional<double> TPictureContrast::BodyText(const TColorTheme &ATheme, TColorVision AVision) const
{
    if (FSamples.empty())
        return std::nullopt;
    const std::vector<QRgb> &samples = FSamples;
    std::vector<double> ratios(samples.size());
    std::optional<double> result;
    for (const TRgb &desktop : Contrast::Desktops) {
        // An opaque body hides the desktop: one pass gives both answers.
        if (result && Srgb::AlphaOf(ATheme.FBody) == 255)
            break;
        TChannelTables tables(ATheme, desktop);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const QRgb pixel = samples[i];
            const TChannelResult *table = tables.For(qAlpha(pixel));
            const TChannelResult &r = table[qRed(pixel)];
            const TChannelResult &g = table[256 + qGreen(pixel)];
            const TChannelResult &b = table[512 + qBlue(pixel)];
            TRgb surface{r.Surface, g.Surface, b.Surface};
            TRgb text{r.Text, g.Text, b.Text};
            if (AVision != TColorVision::Normal) {
                surface = ColorVision::SimulateLinear(surface, AVision);
                text = ColorVision::SimulateLinear(text, AVision);
            }
            ratios[i] = Contrast::Ratio(Contrast::LuminanceOfLinear(text), Contrast::LuminanceOfLinear(surface));
        }
        const double percentile = TenthPercentile(ratios);
        result = result ? std::min(*result, percentile) : percentile;
    }
    return result;
}
