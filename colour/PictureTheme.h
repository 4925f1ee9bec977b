#pragma once

#include "model/ColorTheme.h"

class QImage;

// A whole theme proposed from a background picture.
//
// The picture's dominant colours come from a median cut (MedianCut.h). The
// most common one decides light or dark (OKLCH lightness from 0.5 up is
// light) and gives the body: its hue, chroma at most 0.05, lightness 0.95
// (light) or 0.25 (dark). The next most common colour that differs clearly
// from it (OKLab distance from 0.1) gives the title bar the same way with
// chroma at most 0.10 and lightness 0.85 or 0.35. The most chromatic
// dominant colour is the accent (a blue when the picture has hardly any
// colour): the link, the glyphs and, a step further from the title bar's
// lightness, the hover colour. Body text and title text take their
// surface's hue, nearly grey, at the far end of lightness. Every foreground
// then gets its lightness moved as far as its pair needs (ReadableFix), so
// all five pairs pass; all colours are opaque.
namespace PictureTheme {

// ATheme with its seven colours replaced by those proposed for APicture;
// name, picture path and opacity are kept. ATheme unchanged when the
// picture has no visible pixel.
TColorTheme Propose(const TColorTheme &ATheme, const QImage &APicture);

} // namespace PictureTheme
