#pragma once

#include "store/ErrorCode.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The text of every error code, from one table that gives each code its
// English (the command-line tool's) and its Japanese (the designer's). A
// text comes in the program's language: the English, unless an installed
// translator answers the English under the context "TErrorText", as the
// designer's TJapaneseMessages does with Japanese.
class TErrorText
{
public:
    static constexpr const char *Context = "TErrorText";

    // ACode's text with its arguments in place of %1, %2 …
    static QString Of(TErrorCode ACode, const QStringList &AArgs = {});
    // The Japanese of the code whose English text is AEnglish (arguments
    // not filled in); empty when no code has that text.
    static QString JapaneseOf(QByteArrayView AEnglish);
};
