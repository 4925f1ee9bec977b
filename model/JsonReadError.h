#pragma once

#include <QCoreApplication>
#include <QString>

// Why a theme-set text could not be read, and where: 1-based line and column
// (in UTF-16 code units) of the offending character.
struct TJsonReadError
{
    QString Message;
    int Line = 0;
    int Column = 0;

    // "line 3, column 14: expected ',' or '}'", in the program's language
    // where it installed a translation of these messages.
    QString ToString() const
    {
        return QCoreApplication::translate("TJsonReadError", "line %1, column %2: %3")
            .arg(Line)
            .arg(Column)
            .arg(QCoreApplication::translate("TJsonReadError", Message.toUtf8().constData()));
    }
};
