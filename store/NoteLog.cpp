/*
 * Appends a note body to a log file by reading the whole log, adding one entry and rewriting it
 * all. Whatever line ends it was read with, the file is written back as UTF-8 with a byte order
 * mark and CR LF after every line.
 */
#include "store/NoteLog.h"

#include "store/FileError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>


namespace {

// The first separator between the fields of a locale's short format ("/" in
// "yyyy/MM/dd", "." in "dd.MM.yy"), else AFallback.
QString SeparatorOf(const QString &AFormat, const QString &AFallback)
{
    // Quotes are skipped as they open literal text in a format; a format with no separator, such
    // as "d MMMM yyyy", gives AFallback.
    for (const QChar c : AFormat)
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return QString(c);
    return AFallback;
}

// The lines of AText split at CR LF, CR or LF; a final line end starts no
// further line.
QStringList LinesOf(const QString &AText)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = AText.split(lineEnd);
    // "a\nb\n" gives "a" and "b"; an empty text gives no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString TNoteLog::TimeStamp(const QDateTime &ATime, const QLocale &ALocale)
{
    const QString date = SeparatorOf(ALocale.dateFormat(QLocale::ShortFormat), QStringLiteral("/"));
    const QString time = SeparatorOf(ALocale.timeFormat(QLocale::ShortFormat), QStringLiteral(":"));
    const QDate d = ATime.date();
    const QTime t = ATime.time();
    const auto two = [](int AValue) { return QStringLiteral("%1").arg(AValue, 2, 10, QLatin1Char('0')); };
    // Zero-padded year of four digits and fields of two; the short day name sits in parentheses
    // before the time.
    return QStringLiteral("%1%2%3%2%4(%5) %6%7%8%7%9")
        .arg(QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')), date, two(d.month()), two(d.day()),
             ALocale.dayName(d.dayOfWeek(), QLocale::ShortFormat), two(t.hour()), time, two(t.minute()),
             two(t.second()));
}

void TNoteLog::Append(const QString &AFileName, const QString &ABody, const QDateTime &ATime,
                      const QLocale &ALocale)
{
    QStringList lines;
    QFile existing(AFileName);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw EFileError::FromSystem(AFileName, existing.errorString());
        QString text = QString::fromUtf8(existing.readAll());
        if (existing.error() != QFileDevice::NoError)
            throw EFileError::FromSystem(AFileName, existing.errorString());
        // The byte order mark is dropped before splitting, or it would start the first old line;
        // one is written again below.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        lines = LinesOf(text);
    }
    lines << QString() << Rule << TimeStamp(ATime, ALocale) << Rule;
    // The text's own line breaks make further lines, ended like the others.
    lines << LinesOf(ABody + u'\n');

    QByteArray bytes("\xEF\xBB\xBF");
    bytes += lines.join(QStringLiteral("\r\n")).toUtf8();
    bytes += "\r\n";
    QSaveFile file(AFileName);
    // QSaveFile replaces the log only on commit, so a failed write leaves the old log whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFileError::FromSystem(AFileName, file.errorString());
}
