/*
 * Builds file errors whose message is the path, a colon and the code's text, and turns the
 * system's reasons into codes: a known error number, or a device message worded as strerror words
 * that number, gets its own code, and any other becomes System carrying the message as its
 * argument.
 */
#include "store/FileError.h"

#include "store/ErrorText.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// The system's reasons that have a code of their own, with their numbers.
constexpr std::pair<int, TFileErrorCode> SystemCodes[] = {
    {ENOENT, TFileErrorCode::NoSuchFile},   {EACCES, TFileErrorCode::AccessDenied},
    {ENOSPC, TFileErrorCode::DiskFull},     {EROFS, TFileErrorCode::ReadOnlyFileSystem},
    {EISDIR, TFileErrorCode::IsDirectory},  {EMFILE, TFileErrorCode::TooManyOpenFiles},
};

QString SystemMessage(int AError)
{
    // Worded in the C library's locale, so FromSystem by text matches only when the device used
    // the same words.
    return QString::fromLocal8Bit(std::strerror(AError));
}

} // namespace

EFileError::EFileError(const QString &APath, TErrorCode ACode, const QStringList &AArgs)
    : ECodedError(QStringLiteral("%1: %2").arg(APath, TErrorText::Of(ACode, AArgs)), ACode, AArgs)
{
}

EFileError EFileError::FromSystem(const QString &APath, int AError)
{
    for (const auto &[number, code] : SystemCodes)
        if (number == AError)
            return EFileError(APath, code);
    return EFileError(APath, TFileErrorCode::System, {SystemMessage(AError)});
}

EFileError EFileError::FromSystem(const QString &APath, const QString &AReason)
{
    for (const auto &[number, code] : SystemCodes)
        if (AReason == SystemMessage(number))
            return EFileError(APath, code);
    return EFileError(APath, TFileErrorCode::System, {AReason});
}
