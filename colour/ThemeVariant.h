#pragma once

#include "model/ColorTheme.h"

// Dark and light variants of a theme, and a whole theme from its body colour
// alone, worked out in OKLCH.
//
// A variant's body keeps its hue and moves its lightness into the band: at
// most 0.40 for dark, at least 0.88 for light. A body already in the band
// keeps its lightness, any other goes to the middle of the band's aim (0.25
// to 0.32 dark, 0.93 to 0.96 light); a translucent body goes on further
// into the band where the desktop showing through would keep a pair from
// reading. Its chroma is lowered only to what the sRGB gamut holds and to
// 0.05 on a dark body (so that dark notes stay muted, never neon) or 0.08
// on a light one (glare).
//
// Every other colour keeps its relation to the colour it is seen against or
// goes with: the title bar, the text and the link to the body, the title
// text and the glyphs to the title bar, the hover colour to the glyphs. The
// lightness difference is kept, and turned round when the body crosses the
// middle of the lightness range (black text on a light body becomes light
// text on the dark one). The title bar keeps its own hue (the body's when it
// is grey), has a little more chroma than the body and, when turned round,
// lies at most 0.2 from it. Text colours and glyphs keep their hue and
// chroma; on a dark body none is lighter than 0.93, which glares less than
// white. Then each pair that does not read is made readable by moving its
// lightness (ReadableFix::Apply), so every pair reaches its threshold plus
// the fix's margin over a black and a white desktop, whatever the alpha.
// Each colour keeps its alpha; name, picture and opacity are kept.
namespace ThemeVariant {

TColorTheme MakeDark(const TColorTheme &ASource);
TColorTheme MakeLight(const TColorTheme &ASource);

// ATheme with the title bar, title text, text, link, glyphs and hover colour
// derived from its body colour by the same rules, as if from a plain light
// theme of the body's hue: a title bar a step darker and more saturated,
// near-black text tinted with the hue, the usual blue link, stronger glyphs.
// The body, the alpha of every colour, name, picture and opacity are kept.
TColorTheme DeriveFromBody(const TColorTheme &ATheme);

} // namespace ThemeVariant
