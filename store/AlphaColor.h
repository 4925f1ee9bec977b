#pragma once

#include <QString>
#include <QtGlobal>

// A 32-bit colour, alpha in bits 31-24, then red, green, blue (ARGB).
using TAlphaColor = quint32;

// A colour as it is shown and typed: eight lower-case hexadecimal digits.
inline QString AlphaColorText(TAlphaColor AColor)
{
    return QStringLiteral("%1").arg(AColor, 8, 16, QLatin1Char('0'));
}
