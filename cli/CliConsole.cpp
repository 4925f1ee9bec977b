#include "CliConsole.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace CliConsole {

void PrintLine(const QString &ALine)
{
    std::fputs((ALine + u'\n').toUtf8().constData(), stdout);
}

QString Field(QString AText)
{
    for (QChar &c : AText)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return AText;
}

void PrintError(const QString &ALine)
{
    std::fflush(stdout);
    std::fputs((ALine + u'\n').toUtf8().constData(), stderr);
}

QString WriteBytes(const QByteArray &ABytes)
{
    errno = 0;
    const size_t written = std::fwrite(ABytes.constData(), 1, size_t(ABytes.size()), stdout);
    if (std::fflush(stdout) == 0 && written == size_t(ABytes.size()))
        return QString();
    return errno ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("the output was cut short");
}

} // namespace CliConsole
