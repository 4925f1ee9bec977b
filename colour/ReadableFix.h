#pragma once

#include "colour/OkLab.h"
#include "colour/PaintedPair.h"

#include <optional>

// The nearest readable colour for a pair that fails: the foreground keeps
// its OKLCH hue and chroma (chroma lowered only where the sRGB gamut ends)
// and its alpha, and only its lightness moves, in whichever direction needs
// the smaller change, until the pair reaches its threshold plus Margin.
namespace ReadableFix {

// Kept above the threshold so that the fixed pair reads as passing with
// room to spare, and survives the rounding to eight-bit channels.
constexpr double Margin = 0.05;

// The new foreground colour of APair. The pair must pass for normal vision
// and, when AVision is another, for AVision too. The foreground itself when
// it passes already; nothing when no lightness gets there (a translucent
// foreground, or a surface that lets the desktop through).
std::optional<TAlphaColor> Find(const TColorTheme &ATheme, TPaintedPair APair,
                                TColorVision AVision = TColorVision::Normal);

// Sets APair's foreground in ATheme to what Find gives for normal vision;
// where no lightness gets there, to black or white (alpha kept), whichever
// reads better, so that the pair is as readable as it can be.
void Apply(TColorTheme &ATheme, TPaintedPair APair);
// The same for the colour AWanted (in the gamut, with the foreground's
// alpha) in place of the foreground: the nearest readable lightness keeps
// AWanted's hue and chroma, not what the gamut left of them at its own
// lightness.
void Apply(TColorTheme &ATheme, TPaintedPair APair, const TOkLch &AWanted);

} // namespace ReadableFix
