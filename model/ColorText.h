#pragma once

#include "store/AlphaColor.h"

#include <QString>

// A colour written as text, the way people copy it between programs.
//
// Accepted, with spaces around ignored and letters in any case:
//   #AARRGGBB and AARRGGBB   eight digits are always alpha first (ARGB), as
//                            the colour fields show them, never CSS #RRGGBBAA
//   #RRGGBB, #RGB            opaque
//   rgb(r, g, b), rgba(r, g, b, a), and the CSS form rgb(r g b / a)
//                            r, g, b from 0 to 255; a from 0 to 1 (a fraction,
//                            so 1 is opaque), from 2 to 255 (a whole number),
//                            or a percentage such as 50%
//   colour names             the ones QColor knows ("red", "transparent" ...)
class TColorText
{
public:
    // A colour, or in Reason (Japanese, for the user) why the text is none.
    struct TResult
    {
        bool Ok = false;
        TAlphaColor Color = 0;
        QString Reason;
    };

    static TResult Parse(const QString &AText);

    // "#aarrggbb", the form the designer copies.
    static QString ToHex(TAlphaColor AColor);
};
