/*
 * Finds the nearest lightness at which a pair's foreground passes. TSearch holds the theme, the
 * pair and the target, which is the threshold plus Margin. Passes puts a candidate into a copy of
 * the theme and takes the worse ratio of normal vision and the requested vision. Nearest steps
 * outwards by Step until a candidate passes or lightness reaches 0 or 1. Narrow then bisects
 * between the last failing and the first passing lightness, and Closest keeps whichever direction
 * changes less. Apply falls back to black or white when no lightness passes.
 */
#include "colour/ReadableFix.h"


#include <algorithm>
#include <cmath>

namespace ReadableFix {

namespace {

// Lightness is searched in steps of this size outwards from the colour's
// own, then the step that first passes is narrowed by halving.
constexpr double Step = 0.01;
// Sixteen halvings of one 0.01 step leave about 1.5e-7.
constexpr int Halvings = 16;

class TSearch
{
public:
    // Holds a reference to ATheme, so the search must not outlive it. Candidates are always tried
    // on copies of the theme.
    TSearch(const TColorTheme &ATheme, TPaintedPair APair, TColorVision AVision)
        : FTheme(ATheme), FPair(APair), FVision(AVision),
          FForeground(PaintedPair::Foreground(APair)),
          FTarget(PaintedPair::Threshold(APair) + Margin)
    {
    }

    TAlphaColor Candidate(const TOkLch &AStart, double ALightness) const
    {
        // The candidate keeps the foreground's current alpha. At the new lightness InGamut may
        // lower AStart's chroma.
        return Srgb::ToColor(OkLab::InGamut({ALightness, AStart.C, AStart.H}),
                             Srgb::AlphaOf(ColorOf(FTheme, FForeground)));
    }

    bool Passes(TAlphaColor AColor) const
    {
        TColorTheme theme = FTheme;
        SetColorOf(theme, FForeground, AColor);
        // For normal vision both measures are the same one, done twice.
        const double normal = PaintedPair::Measure(theme, FPair).Ratio;
        const double seen = PaintedPair::Measure(theme, FPair, FVision).Ratio;
        return std::min(normal, seen) >= FTarget;
    }

    // The passing lightness nearest to AStart's in direction ADirection
    // (+1 lighter, -1 darker), or nothing.
    std::optional<double> Nearest(const TOkLch &AStart, int ADirection) const
    {
        double failing = AStart.L;
        for (int k = 1;; ++k) {
            // The clamp makes the last step land exactly on 0 or 1. Starting at 0.955 and going
            // lighter, step 5 gives 1.005, which becomes 1.0.
            const double lightness = std::clamp(AStart.L + ADirection * k * Step, 0.0, 1.0);
            if (Passes(Candidate(AStart, lightness)))
                return Narrow(AStart, failing, lightness);
            // The end value is tested before the search gives up, so 0 or 1 itself can still pass.
            if (lightness == 0.0 || lightness == 1.0)
                return std::nullopt;
            failing = lightness;
        }
    }

    // The readable colour of AStart's hue and chroma whose lightness is
    // nearest to AStart's, or nothing.
    std::optional<TAlphaColor> Closest(const TOkLch &AStart) const
    {
        const std::optional<double> darker = Nearest(AStart, -1);
        const std::optional<double> lighter = Nearest(AStart, +1);
        if (!darker && !lighter)
            return std::nullopt;
        // The lighter side wins only when strictly closer, or when there is no darker one. From
        // 0.5, a darker 0.38 against a lighter 0.6 gives 0.6; on a tie the darker is taken.
        const bool takeLighter = !darker || (lighter && *lighter - AStart.L < AStart.L - *darker);
        return Candidate(AStart, takeLighter ? *lighter : *darker);
    }

private:
    // AFailing starts at the start lightness, which both callers have already found failing.
    // APassing always holds a passing value, so the returned lightness passes.
    double Narrow(const TOkLch &AStart, double AFailing, double APassing) const
    {
        for (int i = 0; i < Halvings; ++i) {
            const double middle = (AFailing + APassing) / 2;
            (Passes(Candidate(AStart, middle)) ? APassing : AFailing) = middle;
        }
        return APassing;
    }

    const TColorTheme &FTheme;
    TPaintedPair FPair;
    TColorVision FVision;
    TColorSlot FForeground;
    double FTarget;
};

// Sets APair's foreground to AReadable; without one, to black or white
// (alpha kept), whichever reads better.
void SetOrExtreme(TColorTheme &ATheme, TPaintedPair APair, const std::optional<TAlphaColor> &AReadable)
{
    const TColorSlot foreground = PaintedPair::Foreground(APair);
    if (AReadable) {
        SetColorOf(ATheme, foreground, *AReadable);
        return;
    }
    // Black keeps only the alpha byte, and white sets all three channels to full under the same
    // alpha.
    const TAlphaColor black = ColorOf(ATheme, foreground) & 0xFF000000;
    const TAlphaColor white = black | 0x00FFFFFF;
    SetColorOf(ATheme, foreground, black);
    const double blackRatio = PaintedPair::Measure(ATheme, APair).Ratio;
    SetColorOf(ATheme, foreground, white);
    // White was set last, so black replaces it only when strictly more readable.
    if (blackRatio > PaintedPair::Measure(ATheme, APair).Ratio)
        SetColorOf(ATheme, foreground, black);
}

} // namespace

std::optional<TAlphaColor> Find(const TColorTheme &ATheme, TPaintedPair APair, TColorVision AVision)
{
    const TSearch search(ATheme, APair, AVision);
    const TAlphaColor current = ColorOf(ATheme, PaintedPair::Foreground(APair));
    if (search.Passes(current))
        return current;
    // The search starts from the current colour's own hue, chroma and lightness.
    return search.Closest(OkLab::LchOf(Srgb::FromColor(current)));
}

void Apply(TColorTheme &ATheme, TPaintedPair APair)
{
    SetOrExtreme(ATheme, APair, Find(ATheme, APair));
}

void Apply(TColorTheme &ATheme, TPaintedPair APair, const TOkLch &AWanted)
{
    const TSearch search(ATheme, APair, TColorVision::Normal);
    const TAlphaColor wanted = search.Candidate(AWanted, AWanted.L);
    // The wanted colour is used as it is when it passes. Otherwise the search starts from AWanted
    // itself, so its chroma is kept rather than what InGamut left at that lightness.
    const std::optional<TAlphaColor> readable = search.Passes(wanted) ? wanted : search.Closest(AWanted);
    SetOrExtreme(ATheme, APair, readable);
}

} // namespace ReadableFix
