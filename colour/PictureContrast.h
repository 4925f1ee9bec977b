#pragma once

#include "colour/ColorVision.h"
#include "model/ColorTheme.h"

#include <QRgb>

#include <optional>
#include <vector>

class QImage;

// Body text over the background picture, as the note paints it: the body
// colour over the desktop, the picture at the theme's opacity over the
// body, the text over that. The pixels it is measured on are taken once
// from the fitted picture; the ratio is then worked out for each edit of
// the colours or the opacity.
class TPictureContrast
{
public:
    // A picture of more pixels than this is measured on an even sample of
    // about this many (the 10th percentile of 4096 samples lies within half
    // a percentile rank of the whole picture's), which keeps the readout
    // live.
    static constexpr int MaxSamples = 4096;

    // AFitted is the picture as fitted into the body, one pixel for each
    // pixel painted.
    explicit TPictureContrast(const QImage &AFitted);

    // The ratio that 90 % of the picture's pixels reach (their 10th
    // percentile), the smaller of those over a black and a white desktop,
    // as AVision sees it; nothing for an empty picture.
    std::optional<double> BodyText(const TColorTheme &ATheme, TColorVision AVision = TColorVision::Normal) const;

private:
    // Straight-alpha ARGB.
    std::vector<QRgb> FSamples;
};
