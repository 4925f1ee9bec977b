#pragma once

#include "store/CodedError.h"

// A file that could not be read or written: what() is "<path>: <reason>",
// Reason() the reason alone for callers that name the file themselves.
class EFileError : public ECodedError
{
public:
    EFileError(const QString &APath, TErrorCode ACode, const QStringList &AArgs = {});

    // The system's reason for the error number AError.
    static EFileError FromSystem(const QString &APath, int AError);
    // The system's reason as a device words it (QFileDevice::errorString),
    // which is the system's message for the error number.
    static EFileError FromSystem(const QString &APath, const QString &AReason);

    QString Reason() const { return Text(); }
};
