#include "app/JapaneseMessages.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Why a file was not read or written (context EFileError) and why a theme
// set does not load (context TJsonReadError), word for word.
const QHash<QString, QString> &Exact()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("the file is read-only"), QStringLiteral("ファイルが読み取り専用です")},
        {QStringLiteral("it is a folder"), QStringLiteral("フォルダーです")},
        {QStringLiteral("it is a FIFO, not a regular file"), QStringLiteral("FIFO であり、通常のファイルではありません")},
        {QStringLiteral("it is a device, not a regular file"), QStringLiteral("デバイスであり、通常のファイルではありません")},
        {QStringLiteral("it is a socket, not a regular file"), QStringLiteral("ソケットであり、通常のファイルではありません")},
        {QStringLiteral("it is not a regular file"), QStringLiteral("通常のファイルではありません")},
        // The recovery copies' folder and files.
        {QStringLiteral("it is not a folder"), QStringLiteral("フォルダーではありません")},
        {QStringLiteral("the folder cannot be created"), QStringLiteral("フォルダーを作成できません")},
        {QStringLiteral("the lock file cannot be created"), QStringLiteral("ロックファイルを作成できません")},
        {QStringLiteral("the recovery copy is damaged"), QStringLiteral("復元用のコピーが壊れています")},
        // The system's commonest reasons, as the C library words them
        // outside a Japanese session.
        {QStringLiteral("No such file or directory"), QStringLiteral("ファイルまたはフォルダーがありません")},
        {QStringLiteral("Permission denied"), QStringLiteral("アクセスが許可されていません")},
        {QStringLiteral("No space left on device"), QStringLiteral("ディスクの空きがありません")},
        {QStringLiteral("Read-only file system"), QStringLiteral("読み取り専用のファイルシステムです")},
        {QStringLiteral("Is a directory"), QStringLiteral("フォルダーです")},
        {QStringLiteral("Too many open files"), QStringLiteral("開いているファイルが多すぎます")},
        {QStringLiteral("line %1, column %2: %3"), QStringLiteral("%1 行 %2 桁目: %3")},
        {QStringLiteral("the text is empty"), QStringLiteral("テキストが空です")},
        {QStringLiteral("the document must be an object"), QStringLiteral("文書全体が JSON オブジェクトではありません")},
        {QStringLiteral("unexpected text after the end of the document"),
         QStringLiteral("文書の終わりの後に余分なテキストがあります")},
        {QStringLiteral("unexpected end of text"), QStringLiteral("テキストが途中で終わっています")},
        {QStringLiteral("expected a member name"), QStringLiteral("メンバー名がありません")},
        {QStringLiteral("expected ':'"), QStringLiteral("':' がありません")},
        {QStringLiteral("expected ',' or '}'"), QStringLiteral("',' か '}' がありません")},
        {QStringLiteral("expected ',' or ']'"), QStringLiteral("',' か ']' がありません")},
        {QStringLiteral("each theme must be an object"),
         QStringLiteral("テーマはそれぞれ JSON オブジェクトでなければなりません")},
        {QStringLiteral("invalid number"), QStringLiteral("数値が正しくありません")},
        {QStringLiteral("number out of range"), QStringLiteral("数値が範囲外です")},
        {QStringLiteral("unterminated string"), QStringLiteral("文字列が閉じていません")},
        {QStringLiteral("control character in string"), QStringLiteral("文字列に制御文字があります")},
        {QStringLiteral("invalid escape sequence"), QStringLiteral("エスケープシーケンスが正しくありません")},
        {QStringLiteral("invalid value"), QStringLiteral("値が正しくありません")},
        {QStringLiteral("nesting too deep"), QStringLiteral("入れ子が深すぎます")},
    };
    return table;
}

struct TPattern
{
    QRegularExpression English;
    // \1, \2 … stand for the captured parts.
    QString Japanese;
};

// Messages that carry a field name or a size.
const QList<TPattern> &Patterns()
{
    static const QList<TPattern> patterns{
        {QRegularExpression(QStringLiteral("^the file is larger than (\\d+) MB$")),
         QStringLiteral("ファイルが \\1 MB を超えています")},
        {QRegularExpression(QStringLiteral("^the formatted set would be larger than (\\d+) MB, the largest file that is read$")),
         QStringLiteral("書き出すと読み込める大きさ (\\1 MB) を超えます")},
        {QRegularExpression(QStringLiteral("^(\"\\w+\") must be a string$")), QStringLiteral("\\1 は文字列でなければなりません")},
        {QRegularExpression(QStringLiteral("^(\"\\w+\") must be an array$")), QStringLiteral("\\1 は配列でなければなりません")},
        {QRegularExpression(QStringLiteral("^(\"\\w+\") must be a number$")), QStringLiteral("\\1 は数値でなければなりません")},
        {QRegularExpression(QStringLiteral("^(\"\\w+\") is out of range$")), QStringLiteral("\\1 が範囲外です")},
        {QRegularExpression(QStringLiteral("^(\"\\w+\") must be an integer from (\\d+) to (\\d+)$")),
         QStringLiteral("\\1 は \\2 から \\3 までの整数でなければなりません")},
    };
    return patterns;
}

QString Japanese(const QString &AEnglish)
{
    // A target that is not replaced: its reason, then what follows from it.
    static const QString notReplaced = QStringLiteral("; it is not replaced");
    if (AEnglish.endsWith(notReplaced)) {
        const QString reason = Japanese(AEnglish.chopped(notReplaced.size()));
        return reason.isEmpty() ? QString() : reason + QStringLiteral("。置き換えません");
    }
    if (const auto found = Exact().constFind(AEnglish); found != Exact().cend())
        return *found;
    for (const TPattern &pattern : Patterns()) {
        const QRegularExpressionMatch match = pattern.English.match(AEnglish);
        if (!match.hasMatch())
            continue;
        QString result = pattern.Japanese;
        for (int i = match.lastCapturedIndex(); i >= 1; --i)
            result.replace(QStringLiteral("\\%1").arg(i), match.captured(i));
        return result;
    }
    return QString();
}

} // namespace

QString TJapaneseMessages::translate(const char *AContext, const char *ASourceText, const char *, int) const
{
    const QByteArrayView context(AContext);
    if (context != "EFileError" && context != "TJsonReadError")
        return QString();
    return Japanese(QString::fromUtf8(ASourceText));
}
