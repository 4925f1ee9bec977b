/*
 * Keeps one table of the five painted pairs (name, foreground slot, surface slot, threshold) and
 * measures a pair's contrast in a theme. Every lookup indexes that table by the enum's value.
 * Measure composites the surface over each desktop in Contrast::Desktops, then the foreground over
 * that result. It simulates the vision on both colours and keeps the worst ratio. MeasureAll
 * repeats this for each pair in table order.
 */
#include "colour/PaintedPair.h"

#include "colour/Contrast.h"

#include <algorithm>
#include <array>
#include <limits>

namespace PaintedPair {

namespace {

struct TPairInfo
{
    TPaintedPair Pair;
    const char *Name;
    TColorSlot Foreground;
    TColorSlot Surface;
    double Threshold;
};

constexpr double TextThreshold = 4.5;
constexpr double GraphicsThreshold = 3.0;

// Info indexes this array by the enum's value, so its rows must stay in the order TPaintedPair
// declares. Reordering either one pairs a name, slots or threshold with the wrong pair.
constexpr std::array<TPairInfo, 5> Pairs{{
    {TPaintedPair::Text, "text", TColorSlot::Text, TColorSlot::Body, TextThreshold},
    {TPaintedPair::Link, "link", TColorSlot::Link, TColorSlot::Body, TextThreshold},
    {TPaintedPair::TitleText, "titletext", TColorSlot::TitleText, TColorSlot::Title, TextThreshold},
    {TPaintedPair::Button, "button", TColorSlot::ButtonNormal, TColorSlot::Title, GraphicsThreshold},
    {TPaintedPair::Hover, "hover", TColorSlot::ButtonHover, TColorSlot::Title, GraphicsThreshold},
}};

const TPairInfo &Info(TPaintedPair APair)
{
    return Pairs[std::size_t(APair)];
}

// The vision is simulated in linear light, after linearising and before the luminance is taken.
double SeenLuminance(const TRgb &AColor, TColorVision AVision)
{
    return Contrast::LuminanceOfLinear(ColorVision::SimulateLinear(Srgb::ToLinear(AColor), AVision));
}

} // namespace

QList<TPaintedPair> All()
{
    QList<TPaintedPair> all;
    for (const TPairInfo &info : Pairs)
        all << info.Pair;
    return all;
}

QString Name(TPaintedPair APair)
{
    return QString::fromLatin1(Info(APair).Name);
}

double Threshold(TPaintedPair APair)
{
    return Info(APair).Threshold;
}

TColorSlot Foreground(TPaintedPair APair)
{
    return Info(APair).Foreground;
}

TColorSlot Surface(TPaintedPair APair)
{
    return Info(APair).Surface;
}

TPairContrast Measure(const TColorTheme &ATheme, TPaintedPair APair, TColorVision AVision)
{
    const TPairInfo &info = Info(APair);
    // Starting at infinity lets the first desktop's ratio replace it through std::min.
    TPairContrast result{APair, std::numeric_limits<double>::infinity(), info.Threshold};
    for (const TRgb &desktop : Contrast::Desktops) {
        // The surface is composited over the desktop first, because a translucent surface lets the
        // desktop show through. The foreground is then laid over that composited result, not over
        // the raw surface colour.
        const TRgb surface = Srgb::Over(ColorOf(ATheme, info.Surface), desktop);
        const TRgb foreground = Srgb::Over(ColorOf(ATheme, info.Foreground), surface);
        result.Ratio = std::min(
            result.Ratio, Contrast::Ratio(SeenLuminance(foreground, AVision), SeenLuminance(surface, AVision)));
    }
    return result;
}

QList<TPairContrast> MeasureAll(const TColorTheme &ATheme, TColorVision AVision)
{
    QList<TPairContrast> all;
    for (const TPairInfo &info : Pairs)
        all << Measure(ATheme, info.Pair, AVision);
    return all;
}

} // namespace PaintedPair

// The comparison rule against the threshold lives in Contrast::Reaches.
bool TPairContrast::Passes() const
{
    return Contrast::Reaches(Ratio, Threshold);
}
