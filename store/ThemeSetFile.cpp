#include "store/ThemeSetFile.h"

#include "store/RegularFile.h"

QString TThemeSetFile::ReadText(const QString &APath, TFileIdentity *AIdentity, bool *AValidUtf8)
{
    const QByteArray bytes = TRegularFile::Read(APath, MaxFileSize);
    if (AIdentity)
        *AIdentity = TFileIdentity::Of(bytes);
    QByteArrayView text(bytes);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    if (AValidUtf8)
        *AValidUtf8 = QUtf8StringView(text.data(), text.size()).isValidUtf8();
    return QString::fromUtf8(text);
}

QByteArray TThemeSetFile::Encode(const QString &AJson)
{
    // Made as UTF-8 line by line into one array: no second copy of the text.
    QByteArray bytes("\xEF\xBB\xBF");
    bytes.reserve(3 + AJson.size() + AJson.size() / 16 + 2);
    const QChar *p = AJson.constData();
    const QChar *end = p + AJson.size();
    while (p < end) {
        const QChar *line = p;
        while (p < end && *p != u'\r' && *p != u'\n')
            ++p;
        // A long line a piece at a time, never parting a surrogate pair.
        for (const QChar *piece = line; piece < p;) {
            const QChar *pieceEnd = piece + qMin<qsizetype>(p - piece, 1 << 20);
            if (pieceEnd < p && pieceEnd[-1].isHighSurrogate())
                --pieceEnd;
            bytes += QStringView(piece, pieceEnd).toUtf8();
            piece = pieceEnd;
        }
        bytes += "\r\n";
        // CR LF, a lone CR and a lone LF each end one line.
        if (p < end)
            p += (*p == u'\r' && p + 1 < end && p[1] == u'\n') ? 2 : 1;
    }
    return bytes;
}

QByteArray TThemeSetFile::EncodeReadable(const QString &AJson)
{
    QByteArray bytes = Encode(AJson);
    // Escapes and CR LF line ends make the file larger than the text it came
    // from: a set that would not read back is not written.
    if (bytes.size() > MaxFileSize)
        throw TooLargeToWrite();
    return bytes;
}

ECodedError TThemeSetFile::TooLargeToWrite()
{
    return ECodedError(TThemeSetErrorCode::TooLargeToWrite, {QString::number(MaxFileSize / (1024 * 1024))});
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
