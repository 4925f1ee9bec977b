#include "store/ThemeSetFile.h"

#include "store/RegularFile.h"

QString TThemeSetFile::ReadText(const QString &APath, TFileIdentity *AIdentity)
{
    const QByteArray bytes = TRegularFile::Read(APath, MaxFileSize);
    if (AIdentity)
        *AIdentity = TFileIdentity::Of(bytes);
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    return QString::fromUtf8(text);
}

QByteArray TThemeSetFile::Encode(const QString &AJson)
{
    QString text;
    text.reserve(AJson.size() + 2);
    const QChar *p = AJson.constData();
    const QChar *end = p + AJson.size();
    while (p < end) {
        const QChar *line = p;
        while (p < end && *p != u'\r' && *p != u'\n')
            ++p;
        text.append(line, p - line);
        text.append(QLatin1StringView("\r\n"));
        // CR LF, a lone CR and a lone LF each end one line.
        if (p < end)
            p += (*p == u'\r' && p + 1 < end && p[1] == u'\n') ? 2 : 1;
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray TThemeSetFile::EncodeReadable(const QString &AJson)
{
    QByteArray bytes = Encode(AJson);
    // Escapes and CR LF line ends make the file larger than the text it came
    // from: a set that would not read back is not written.
    if (bytes.size() > MaxFileSize)
        throw ECodedError(TThemeSetErrorCode::TooLargeToWrite, {QString::number(MaxFileSize / (1024 * 1024))});
    return bytes;
}

void TThemeSetFile::Write(const QString &APath, const QString &AJson, TFileIdentity *AIdentity)
{
    QByteArray bytes;
    try {
        bytes = EncodeReadable(AJson);
    } catch (const ECodedError &e) {
        throw EFileError(APath, e.Code(), e.Args());
    }
    TRegularFile::Replace(APath, bytes);
    if (AIdentity)
        *AIdentity = TFileIdentity::Of(bytes);
}
