/*
 * Builds a complete theme from a picture's dominant colours, which come sorted with the most
 * common first. Propose picks the main colour, a clearly different second colour and the most
 * chromatic accent. It sets surfaces and text from the fixed tone tables in OKLCH and then runs
 * ReadableFix on each foreground. Order matters: the text colours come from the already toned body
 * and border. The hover colour is derived from the button only after the button has been fixed, so
 * the direction it moves in follows the button's final lightness.
 */
#include "colour/PictureTheme.h"

#include "colour/MedianCut.h"
#include "colour/OkLab.h"
#include "colour/ReadableFix.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace PictureTheme {

namespace {

constexpr double LightPicture = 0.5;
constexpr double DistinctColours = 0.1;
constexpr double GreyPicture = 0.04;
// The hover colour starts this much further from the title bar than the
// glyphs, so that pointing at a button visibly changes it.
constexpr double HoverStep = 0.15;
// Used only when even the most chromatic dominant colour has chroma below GreyPicture.
const TOkLch FallbackAccent{0.6, 0.15, 255};

// Chroma limit and lightness of a colour in a theme from a light picture
// and in one from a dark picture.
struct TTone
{
    double MaxChroma;
    double InLight;
    double InDark;
};
// In a dark picture the body becomes lightness 0.25 with chroma at most 0.05; in a light picture
// it becomes lightness 0.95.
constexpr TTone BodyTone{0.05, 0.95, 0.25};
constexpr TTone TitleTone{0.10, 0.85, 0.35};
constexpr TTone TextTone{0.02, 0.20, 0.95};

TOkLch LchOf(TAlphaColor AColor)
{
    return OkLab::LchOf(Srgb::FromColor(AColor));
}

TAlphaColor Opaque(const TOkLch &AColor)
{
    return Srgb::ToColor(OkLab::InGamut(AColor), 0xFF);
}

// Only the hue is kept as is. For a main colour with C 0.12 and H 40 in a light picture, the body
// asked for is L 0.95, C 0.05, H 40, and InGamut may lower that chroma further.
TAlphaColor Toned(const TOkLch &AColor, const TTone &ATone, bool ALight)
{
    return Opaque({ALight ? ATone.InLight : ATone.InDark, std::min(AColor.C, ATone.MaxChroma), AColor.H});
}

// Measured in Cartesian OKLab, so two near-greys with very different hues still count as close.
double Distance(const TOkLch &A, const TOkLch &B)
{
    const TOkLab a = OkLab::FromLch(A);
    const TOkLab b = OkLab::FromLch(B);
    return std::hypot(a.L - b.L, a.A - b.A, a.B - b.B);
}

} // namespace

TColorTheme Propose(const TColorTheme &ATheme, const QImage &APicture)
{
    const QList<TDominantColor> colors = MedianCut::DominantColors(APicture);
    if (colors.isEmpty())
        return ATheme;

    const TOkLch main = LchOf(colors.first().Color);
    const bool light = main.L >= LightPicture;
    // If no colour lies at least DistinctColours from main, second stays main, and the title bar
    // then takes the body's hue and chroma.
    TOkLch second = main;
    for (const TDominantColor &color : colors)
        if (Distance(LchOf(color.Color), main) >= DistinctColours) {
            second = LchOf(color.Color);
            break;
        }
    // Only a strictly higher chroma replaces the accent, so on a tie the more common colour wins.
    TOkLch accent = main;
    for (const TDominantColor &color : colors)
        if (LchOf(color.Color).C > accent.C)
            accent = LchOf(color.Color);
    if (accent.C < GreyPicture)
        accent = FallbackAccent;

    TColorTheme theme = ATheme;
    theme.FBody = Toned(main, BodyTone, light);
    theme.FBorder = Toned(second, TitleTone, light);
    // The text is toned from the body as it has just been set, not from the picture's main colour.
    theme.FText = Toned(LchOf(theme.FBody), TextTone, light);
    theme.FTitleText = Toned(LchOf(theme.FBorder), TextTone, light);
    theme.FLink = Opaque(accent);
    theme.FButton = Opaque(accent);
    // Each Apply changes only that pair's foreground. The surfaces (body and border) stay as they
    // are, so these four fixes do not affect one another.
    for (TPaintedPair pair : {TPaintedPair::Text, TPaintedPair::TitleText, TPaintedPair::Link, TPaintedPair::Button})
        ReadableFix::Apply(theme, pair);

    const TOkLch button = LchOf(theme.FButton);
    // The hover moves away from the border's lightness. With the button at L 0.7 and the border at
    // 0.35 it goes lighter, to 0.85; with the button below the border it goes darker.
    const double away = button.L >= LchOf(theme.FBorder).L ? HoverStep : -HoverStep;
    // The hover takes the accent's chroma and hue rather than the fixed button's, and is then
    // fixed for its own pair.
    theme.FHover = Opaque({std::clamp(button.L + away, 0.0, 1.0), accent.C, accent.H});
    ReadableFix::Apply(theme, TPaintedPair::Hover);
    return theme;
}

} // namespace PictureTheme
