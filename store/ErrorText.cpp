/*
 * Maps every error code to its text through one constant table of English and Japanese templates.
 * A compile-time check makes each enumerator below Count own exactly one row, so adding a code
 * without a row breaks the build. Of looks the code up, passes its English through the installed
 * translators under Context, and fills the %N markers of whatever comes back. JapaneseOf goes the
 * other way, from an unfilled English template to its Japanese, for a translator to answer with.
 * Both scan the table linearly.
 */
#include "store/ErrorText.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

// One code with its two unfilled templates; the %N markers of both must agree with the arguments
// the code's callers pass.
struct TRow
{
    TErrorCode Code;
    // Also the key: Of hands it to translate and JapaneseOf compares against it, so rewording it
    // changes the printed text and the lookup together.
    const char *English;
    const char *Japanese;
};

// The English is printed by the command-line tool byte for byte (scripts
// and tests compare it); the Japanese is what the designer shows.
constexpr TRow Table[] = {
    {TFileErrorCode::IsFolder, "it is a folder", "フォルダーです"},
    {TFileErrorCode::IsFifo, "it is a FIFO, not a regular file", "FIFO であり、通常のファイルではありません"},
    {TFileErrorCode::IsDevice, "it is a device, not a regular file", "デバイスであり、通常のファイルではありません"},
    {TFileErrorCode::IsSocket, "it is a socket, not a regular file", "ソケットであり、通常のファイルではありません"},
    {TFileErrorCode::NotRegular, "it is not a regular file", "通常のファイルではありません"},
    {TFileErrorCode::NotReplaced, "%1; it is not replaced", "%1。置き換えません"},
    {TFileErrorCode::ReadOnly, "the file is read-only", "ファイルが読み取り専用です"},
    {TFileErrorCode::TooLarge, "the file is larger than %1 MB", "ファイルが %1 MB を超えています"},
    {TFileErrorCode::NoSuchFile, "No such file or directory", "ファイルまたはフォルダーがありません"},
    {TFileErrorCode::AccessDenied, "Permission denied", "アクセスが許可されていません"},
    {TFileErrorCode::DiskFull, "No space left on device", "ディスクの空きがありません"},
    {TFileErrorCode::ReadOnlyFileSystem, "Read-only file system", "読み取り専用のファイルシステムです"},
    {TFileErrorCode::IsDirectory, "Is a directory", "フォルダーです"},
    {TFileErrorCode::TooManyOpenFiles, "Too many open files", "開いているファイルが多すぎます"},
    {TFileErrorCode::System, "%1", "%1"},
    {TFileErrorCode::NotAFolder, "it is not a folder", "フォルダーではありません"},
    {TFileErrorCode::FolderNotCreated, "the folder cannot be created", "フォルダーを作成できません"},
    {TFileErrorCode::LockNotCreated, "the lock file cannot be created", "ロックファイルを作成できません"},
    {TFileErrorCode::RecoveryCopyDamaged, "the recovery copy is damaged", "復元用のコピーが壊れています"},

    {TThemeSetErrorCode::At, "line %1, column %2: %3", "%1 行 %2 桁目: %3"},
    {TThemeSetErrorCode::TextEmpty, "the text is empty", "テキストが空です"},
    {TThemeSetErrorCode::NotAnObject, "the document must be an object", "文書全体が JSON オブジェクトではありません"},
    {TThemeSetErrorCode::TextAfterEnd, "unexpected text after the end of the document",
     "文書の終わりの後に余分なテキストがあります"},
    {TThemeSetErrorCode::UnexpectedEnd, "unexpected end of text", "テキストが途中で終わっています"},
    {TThemeSetErrorCode::ExpectedMemberName, "expected a member name", "メンバー名がありません"},
    {TThemeSetErrorCode::ExpectedColon, "expected ':'", "':' がありません"},
    {TThemeSetErrorCode::ExpectedCommaOrBrace, "expected ',' or '}'", "',' か '}' がありません"},
    {TThemeSetErrorCode::ExpectedCommaOrBracket, "expected ',' or ']'", "',' か ']' がありません"},
    {TThemeSetErrorCode::ThemeNotAnObject, "each theme must be an object",
     "テーマはそれぞれ JSON オブジェクトでなければなりません"},
    {TThemeSetErrorCode::InvalidNumber, "invalid number", "数値が正しくありません"},
    {TThemeSetErrorCode::NumberOutOfRange, "number out of range", "数値が範囲外です"},
    {TThemeSetErrorCode::UnterminatedString, "unterminated string", "文字列が閉じていません"},
    {TThemeSetErrorCode::ControlCharacter, "control character in string", "文字列に制御文字があります"},
    {TThemeSetErrorCode::InvalidEscape, "invalid escape sequence", "エスケープシーケンスが正しくありません"},
    {TThemeSetErrorCode::InvalidValue, "invalid value", "値が正しくありません"},
    {TThemeSetErrorCode::NestingTooDeep, "nesting too deep", "入れ子が深すぎます"},
    {TThemeSetErrorCode::NotAString, "\"%1\" must be a string", "\"%1\" は文字列でなければなりません"},
    {TThemeSetErrorCode::NotAnArray, "\"%1\" must be an array", "\"%1\" は配列でなければなりません"},
    {TThemeSetErrorCode::NotANumber, "\"%1\" must be a number", "\"%1\" は数値でなければなりません"},
    {TThemeSetErrorCode::OutOfRange, "\"%1\" is out of range", "\"%1\" が範囲外です"},
    {TThemeSetErrorCode::NotAColour, "\"%1\" must be an integer from 0 to 4294967295",
     "\"%1\" は 0 から 4294967295 までの整数でなければなりません"},
    {TThemeSetErrorCode::NoTheme, "the set holds no theme", "テーマがひとつもありません"},
    {TThemeSetErrorCode::NotAThemeSet, "%1: cannot be read as a theme set (%2)", "%1: テーマセットとして読めません (%2)"},
    {TThemeSetErrorCode::TooLargeToWrite, "the formatted set would be larger than %1 MB, the largest file that is read",
     "書き出すと読み込める大きさ (%1 MB) を超えます"},
    {TThemeSetErrorCode::MemberRepeated, "\"%1\" is given again; the last one counts",
     "\"%1\" が重ねて書かれています。最後のものを使います"},
    {TThemeSetErrorCode::HalfSurrogatePair, "the text holds half of a surrogate pair, written as \"?\"",
     "文字列にサロゲートペアの片方だけがあります。\"?\" として書き出します"},
    {TThemeSetErrorCode::OpacityOutsideRange, "\"backopacity\" %1 is outside 0 to 1; it is kept",
     "\"backopacity\" の %1 は 0 から 1 の範囲外です。そのまま残します"},

    {TNoteErrorCode::WriteFailed, "Stream write failed: %1", "書き込めません: %1"},
    {TNoteErrorCode::UnexpectedEnd, "Stream read failed: unexpected end of data",
     "読み込めません: データが途中で終わっています"},
    {TNoteErrorCode::StringBeyondEnd, "Stream read failed: string longer than the remaining data",
     "読み込めません: 文字列が残りのデータより長くなっています"},
    {TNoteErrorCode::PictureBeyondEnd, "Stream read failed: picture longer than the remaining data",
     "読み込めません: 画像が残りのデータより長くなっています"},
    {TNoteErrorCode::ThemeCountBeyondEnd, "Stream read failed: theme count larger than the remaining data",
     "読み込めません: テーマの数が残りのデータに収まりません"},
    {TNoteErrorCode::ImageCountBeyondEnd, "Stream read failed: image count larger than the remaining data",
     "読み込めません: 画像の数が残りのデータに収まりません"},
    {TNoteErrorCode::ImpossibleStringLength, "Stream read failed: impossible string length %1",
     "読み込めません: 文字列の長さ %1 はありえません"},
    {TNoteErrorCode::PictureNotEncoded, "Picture encoding failed: %1", "画像を符号化できません: %1"},
    {TNoteErrorCode::PictureNotDecoded, "Picture decoding failed: %1", "画像を復号できません: %1"},
    {TNoteErrorCode::NegativeImageCount, "Stream read failed: negative image count %1",
     "読み込めません: 画像の数が負の値 (%1) です"},
    {TNoteErrorCode::NoSignature, "not a note file (no \"notavell\" signature)",
     "付箋ファイルではありません (\"notavell\" の署名がありません)"},
    {TNoteErrorCode::UnknownVersion, "unknown note file version (tag \"%1\")", "付箋ファイルの版が不明です (タグ \"%1\")"},
    {TNoteErrorCode::Damaged, "damaged note file", "付箋ファイルが壊れています"},
    {TNoteErrorCode::DamagedAt, "damaged note file at byte %1: %2", "付箋ファイルが %1 バイト目で壊れています: %2"},
    {TNoteErrorCode::BytesAfterText, "damaged note file at byte %1: %2 more bytes after the text",
     "付箋ファイルが %1 バイト目で壊れています: 本文の後に %2 バイトあります"},
    {TNoteErrorCode::NotSavedNorMoved, "the note could not be saved and moved to last.nvl",
     "付箋を保存して \"last.nvl\" に移すことができませんでした"},
};

// Every code of the enumeration E has exactly one row.
template <typename E>
constexpr bool EachCodeOnce()
{
    // Casting each integer below Count back to E assumes the enumerators run from 0 without gaps;
    // for TFileErrorCode, Count is 19, so 0 to 18 are checked. Comparing as TErrorCode makes the
    // variant's alternative count too, so TNoteErrorCode 1 never matches the row of TFileErrorCode
    // 1.
    for (int i = 0; i < int(E::Count); ++i)
        if (std::count_if(std::begin(Table), std::end(Table),
                          [i](const TRow &ARow) { return ARow.Code == TErrorCode(E(i)); }) != 1)
            return false;
    return true;
}
// Fails the build when any code of the three enumerations has no row or two rows.
static_assert(EachCodeOnce<TFileErrorCode>() && EachCodeOnce<TThemeSetErrorCode>() && EachCodeOnce<TNoteErrorCode>(),
              "every error code needs one row of texts");

// ATemplate with %1 … %9 replaced by AArgs in one pass, so that an argument
// holding "%2" (a file name) stays as it is.
QString Fill(const QString &ATemplate, const QStringList &AArgs)
{
    // Built apart from the template so an inserted argument is never scanned again: with the
    // arguments "a%2" and "b", "%1 %2" gives "a%2 b".
    QString result;
    result.reserve(ATemplate.size());
    for (qsizetype i = 0; i < ATemplate.size(); ++i) {
        const QChar c = ATemplate.at(i);
        // Only one digit is read, so %1 to %9 are the only markers. digitValue gives -1 for a
        // non-digit, making the index -2, and a trailing '%' has no next character, so both are
        // copied as they stand; "%0" gives -1 and stays too.
        const qsizetype index = i + 1 < ATemplate.size() ? ATemplate.at(i + 1).digitValue() - 1 : -1;
        // A marker beyond the arguments stays literal: Of(TooLarge) with no arguments keeps "%1"
        // in its text.
        if (c == u'%' && index >= 0 && index < AArgs.size()) {
            result += AArgs.at(index);
            // Skips the digit just used.
            ++i;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

// Every enumerator below Count has a row by the static_assert, so the search finds one.
QString TErrorText::Of(TErrorCode ACode, const QStringList &AArgs)
{
    const TRow *row = std::find_if(std::begin(Table), std::end(Table),
                                   [&](const TRow &ARow) { return ARow.Code == ACode; });
    // Translation comes before filling: the translator sees the template with its markers, and the
    // arguments, such as paths, are never translated. With no translator answering, translate
    // returns the English itself.
    return Fill(QCoreApplication::translate(Context, row->English), AArgs);
}

QString TErrorText::JapaneseOf(QByteArrayView AEnglish)
{
    // Compares bytes with the unfilled English, so a filled message such as "the file is larger
    // than 50 MB" finds nothing; the first matching row wins.
    for (const TRow &row : Table)
        if (AEnglish == row.English)
            return QString::fromUtf8(row.Japanese);
    return QString();
}
