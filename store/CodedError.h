#pragma once

#include "store/ErrorCode.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

// An error that carries its code and the code's arguments; what() is the
// code's text in the program's language (TErrorText), so a handler that only
// shows what() shows what the user reads.
class ECodedError : public std::runtime_error
{
public:
    explicit ECodedError(TErrorCode ACode, const QStringList &AArgs = {});

    TErrorCode Code() const { return FCode; }
    const QStringList &Args() const { return FArgs; }
    // The code's text alone (what() may put more in front of it).
    QString Text() const;

protected:
    // For errors that put more in front of the code's text, such as a path.
    ECodedError(const QString &AMessage, TErrorCode ACode, const QStringList &AArgs);

private:
    TErrorCode FCode;
    QStringList FArgs;
};
