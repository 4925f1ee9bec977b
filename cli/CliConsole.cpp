/*
 * All of the tool's console output goes through stdio here. Text lines and JSON go to standard
 * output as UTF-8, errors go to standard error, and file contents go out as raw bytes through
 * WriteBytes. Field makes text taken from files printable inside a single line.
 */
#include "CliConsole.h"

#include "OrderedJson.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace CliConsole {

void PrintLine(const QString &ALine)
{
    std::fputs((ALine + u'\n').toUtf8().constData(), stdout);
}

void PrintJson(const TOrderedJson &AJson)
{
    AJson.Write([](const QString &APiece) { std::fputs(APiece.toUtf8().constData(), stdout); });
    std::fputs("\n", stdout);
}

QString Field(const QString &AText)
{
    QString printable;
    printable.reserve(AText.size());
    for (const QChar c : AText) {
        // Works on UTF-16 units, so surrogate pairs pass through unchanged. C1 controls are
        // escaped too, in lowercase hex: 0x07 becomes "\x07" and 0x9B becomes "\x9b".
        const char16_t unit = c.unicode();
        if (unit == u'\t' || unit == u'\n' || unit == u'\r')
            printable += u' ';
        else if (unit == 0x1B)
            printable += QLatin1String("\\e");
        else if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F))
            printable += QStringLiteral("\\x%1").arg(unsigned(unit), 2, 16, QLatin1Char('0'));
        else
            printable += c;
    }
    return printable;
}

void PrintError(const QString &ALine)
{
    // Flushing standard output first keeps lines already printed ahead of this error when both
    // streams reach the same terminal.
    std::fflush(stdout);
    std::fputs((ALine + u'\n').toUtf8().constData(), stderr);
}

QString WriteBytes(const QByteArray &ABytes)
{
    // errno is cleared so that a nonzero value afterwards comes from this write or flush. Success
    // needs both the flush and the full byte count, and a short write with no errno set is
    // reported as cut short.
    errno = 0;
    const size_t written = std::fwrite(ABytes.constData(), 1, size_t(ABytes.size()), stdout);
    if (std::fflush(stdout) == 0 && written == size_t(ABytes.size()))
        return QString();
    return errno ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("the output was cut short");
}

} // namespace CliConsole
