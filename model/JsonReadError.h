#pragma once

#include "store/ErrorCode.h"

#include <QString>

// Why a theme-set text could not be read, and where: 1-based line and column
// (in UTF-16 code units) of the offending character. Member is the
// code's argument: the member whose value is wrong, or for a warning what it
// names.
struct TJsonReadError
{
    TThemeSetErrorCode Code = TThemeSetErrorCode::InvalidValue;
    QString Member;
    int Line = 0;
    int Column = 0;

    // "expected ',' or '}'", in the program's language.
    QString Message() const;
    // "line 3, column 14: expected ',' or '}'", in the program's language.
    QString ToString() const;
};
