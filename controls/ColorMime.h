#pragma once

#include "model/ColorText.h"

class QMimeData;

// A colour as dragged or copied data: "#aarrggbb" as text for every other
// program, and Qt's colour data alpha included.
class TColorMime
{
public:
    static QMimeData *Create(TAlphaColor AColor);
    // The colour in AData: Qt's colour data, else its text in any form
    // TColorText reads; with the reason when there is none.
    static TColorText::TResult Read(const QMimeData *AData);
};
