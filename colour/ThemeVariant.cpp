#include "colour/ThemeVariant.h"

#include "colour/OkLab.h"
#include "colour/ReadableFix.h"

#include <algorithm>
#include <cmath>

namespace ThemeVariant {

namespace {

// The lightness a band's bodies have and aim at, and how much chroma a body
// keeps there.
struct TBand
{
    bool Light;
    double Edge;
    double AimLow;
    double AimHigh;
    double MaxBodyChroma;

    bool Holds(double ALightness) const { return Light ? ALightness >= Edge : ALightness <= Edge; }
};
constexpr TBand Dark{false, 0.40, 0.25, 0.32, 0.05};
constexpr TBand Light{true, 0.88, 0.93, 0.96, 0.08};
// A translucent body that keeps a pair from reading goes further into its
// band in steps of this size.
constexpr double BodyStep = 0.01;

// Lightness from here up counts as light.
constexpr double Middle = 0.5;
// Below this chroma a colour is grey: its hue means nothing.
constexpr double Grey = 0.01;
// How much more chroma the title bar has than the body.
constexpr double MinTitleSurplus = 0.02;
constexpr double MaxTitleSurplus = 0.06;
// A turned-round title bar this far from the body at most: a dark bar on a
// white note must not become a glaring light bar on a dark one.
constexpr double MaxTurnedTitleOffset = 0.2;
// Text and glyphs on a dark body are no lighter than this.
constexpr double DarkForegroundMax = 0.93;
// The designer's usual link colour, which a theme from a body alone takes.
constexpr TAlphaColor UsualLink = 0xFF0F83FD;

TOkLch LchOf(TAlphaColor AColor)
{
    return OkLab::LchOf(Srgb::FromColor(AColor));
}

TOkLch LchOf(const TColorTheme &ATheme, TColorSlot ASlot)
{
    return LchOf(ColorOf(ATheme, ASlot));
}

// AColor in the gamut, with the alpha ASlot has in ATheme.
void SetLch(TColorTheme &ATheme, TColorSlot ASlot, const TOkLch &AColor)
{
    SetColorOf(ATheme, ASlot, Srgb::ToColor(OkLab::InGamut(AColor), Srgb::AlphaOf(ColorOf(ATheme, ASlot))));
}

// Sets APair's foreground in AResult to ALightness (at most AMax) with the
// chroma and hue of AOwn, then makes the pair readable.
void Place(TColorTheme &AResult, TPaintedPair APair, const TOkLch &AOwn, double ALightness, double AMax)
{
    ReadableFix::Apply(AResult, APair, {std::clamp(ALightness, 0.0, AMax), AOwn.C, AOwn.H});
}

// The lightness of a foreground at AForeground over a surface at ASurface,
// moved onto a surface at ANewSurface: it keeps its place between its
// surface and the end of the range it lies towards (black on a light body is
// at the end, a mid blue link a third of the way). It stays on the same side
// of its surface where the new one leaves room there (above a dark surface,
// below a light one); where not, it goes to the other side, so that black
// text on a light body becomes white on the dark one.
double KeptPlace(double AForeground, double ASurface, double ANewSurface)
{
    const bool above = AForeground > ASurface;
    const double room = above ? 1 - ASurface : ASurface;
    const double place = room > 0 ? std::abs(AForeground - ASurface) / room : 0;
    return ANewSurface < Middle ? ANewSurface + place * (1 - ANewSurface) : ANewSurface - place * ANewSurface;
}

// Places every colour but the body of AResult, whose body is set, as it
// stands in ASource; ATurned turns the title bar's lightness difference
// from the body round.
void Follow(const TColorTheme &ASource, TColorTheme &AResult, bool ATurned)
{
    const TOkLch sourceBody = LchOf(ASource.FBody);
    const TOkLch body = LchOf(AResult.FBody);
    const TOkLch title = LchOf(ASource.FBorder);
    double titleOffset = title.L - sourceBody.L;
    if (ATurned)
        titleOffset = -std::clamp(titleOffset, -MaxTurnedTitleOffset, MaxTurnedTitleOffset);
    const bool allGrey = title.C < Grey && sourceBody.C < Grey;
    const double titleChroma =
        allGrey ? title.C : body.C + std::clamp(title.C - sourceBody.C, MinTitleSurplus, MaxTitleSurplus);
    SetLch(AResult, TColorSlot::Title,
           {body.L + titleOffset, titleChroma, title.C >= Grey ? title.H : sourceBody.H});

    const double maxLightness = body.L < Middle ? DarkForegroundMax : 1.0;
    for (TPaintedPair pair : {TPaintedPair::Text, TPaintedPair::Link, TPaintedPair::TitleText, TPaintedPair::Button}) {
        const TOkLch own = LchOf(ASource, PaintedPair::Foreground(pair));
        const double surface = LchOf(ASource, PaintedPair::Surface(pair)).L;
        Place(AResult, pair, own, KeptPlace(own.L, surface, LchOf(AResult, PaintedPair::Surface(pair)).L), maxLightness);
    }
    // The hover colour keeps its step from the glyphs, further from the
    // title bar or nearer to it as in ASource.
    const TOkLch button = LchOf(ASource.FButton);
    const TOkLch hover = LchOf(ASource.FHover);
    const double newButton = LchOf(AResult.FButton).L;
    const bool sameSide = (button.L >= title.L) == (newButton >= LchOf(AResult.FBorder).L);
    Place(AResult, TPaintedPair::Hover, hover, newButton + (sameSide ? 1 : -1) * (hover.L - button.L), maxLightness);
}

bool Readable(const TColorTheme &ATheme)
{
    const QList<TPairContrast> pairs = PaintedPair::MeasureAll(ATheme);
    return std::all_of(pairs.begin(), pairs.end(), [](const TPairContrast &APair) { return APair.Passes(); });
}

TColorTheme Make(const TColorTheme &ASource, const TBand &ABand)
{
    const TOkLch body = LchOf(ASource.FBody);
    const bool turned = (body.L >= Middle) != ABand.Light;
    const auto variantAt = [&](double ALightness) {
        TColorTheme variant = ASource;
        SetLch(variant, TColorSlot::Body, {ALightness, std::min(body.C, ABand.MaxBodyChroma), body.H});
        Follow(ASource, variant, turned);
        return variant;
    };
    const double start = ABand.Holds(body.L) ? body.L : (ABand.AimLow + ABand.AimHigh) / 2;
    const TColorTheme first = variantAt(start);
    if (Readable(first))
        return first;
    // A translucent body shows the desktop: over a white one a dark body
    // turns lighter. Further into the band its foregrounds have room again;
    // when not even the band's end helps (a foreground too translucent to
    // read anywhere), the first variant stays.
    for (double lightness = start;;) {
        lightness = std::clamp(lightness + (ABand.Light ? BodyStep : -BodyStep), 0.0, 1.0);
        const TColorTheme variant = variantAt(lightness);
        if (Readable(variant))
            return variant;
        if (lightness == 0.0 || lightness == 1.0)
            return first;
    }
}

// A plain light theme of ATheme's body hue and chroma, in ATheme's alphas.
TColorTheme LightModel(const TColorTheme &ATheme)
{
    const TOkLch body = LchOf(ATheme.FBody);
    const bool grey = body.C < Grey;
    const double tint = std::min(body.C, Grey);
    TColorTheme model = ATheme;
    SetLch(model, TColorSlot::Body, {0.95, body.C, body.H});
    SetLch(model, TColorSlot::Title, {0.80, grey ? 0 : body.C + (MinTitleSurplus + MaxTitleSurplus) / 2, body.H});
    SetLch(model, TColorSlot::Text, {0.10, tint, body.H});
    SetLch(model, TColorSlot::TitleText, {0.10, tint, body.H});
    SetLch(model, TColorSlot::ButtonNormal, {0.60, grey ? 0 : body.C + 0.10, body.H});
    SetLch(model, TColorSlot::ButtonHover, {0.48, grey ? 0 : body.C + 0.10, body.H});
    SetLch(model, TColorSlot::Link, LchOf(UsualLink));
    return model;
}

} // namespace

TColorTheme MakeDark(const TColorTheme &ASource)
{
    return Make(ASource, Dark);
}

TColorTheme MakeLight(const TColorTheme &ASource)
{
    return Make(ASource, Light);
}

TColorTheme DeriveFromBody(const TColorTheme &ATheme)
{
    TColorTheme derived = ATheme;
    Follow(LightModel(ATheme), derived, LchOf(ATheme.FBody).L < Middle);
    return derived;
}

} // namespace ThemeVariant
