#pragma once

#include "colour/ColorVision.h"
#include "model/ColorTheme.h"

#include <optional>

class QImage;

// Body text over the background picture, as the note paints it: the body
// colour over the desktop, the picture at the theme's opacity over the
// body, the text over that.
namespace PictureContrast {

// The ratio that 90 % of the picture's pixels reach (their 10th
// percentile), the smaller of those over a black and a white desktop, as
// AVision sees it. AFitted is the picture as fitted into the body, one pixel
// for each pixel painted; nothing when it is empty.
std::optional<double> BodyText(const TColorTheme &ATheme, const QImage &AFitted,
                               TColorVision AVision = TColorVision::Normal);

} // namespace PictureContrast
