#pragma once

#include "colour/ColorVision.h"
#include "model/ColorTheme.h"

#include <optional>

class QImage;

// Body text over the background picture, as the note paints it: the body
// colour over the desktop, the picture at the theme's opacity over the
// body, the text over that.
namespace PictureContrast {

// A picture of more pixels than this is measured on an even sample of
// about this many (the 10th percentile of 4096 samples lies within half a
// percentile rank of the whole picture's), which keeps the readout live.
constexpr int MaxSamples = 4096;

// The ratio that 90 % of the picture's pixels reach (their 10th
// percentile), the smaller of those over a black and a white desktop, as
// AVision sees it. AFitted is the picture as fitted into the body, one pixel
// for each pixel painted; nothing when it is empty.
std::optional<double> BodyText(const TColorTheme &ATheme, const QImage &AFitted,
                               TColorVision AVision = TColorVision::Normal);

} // namespace PictureContrast
