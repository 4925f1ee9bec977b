/*
 * Loads a theme-set file into the global theme registry, writes the registry back out, and turns
 * the --theme, --index and --all options into a theme position. Load clears the registry, reads
 * the text and parses it strictly. LoadThemes adds the rule that a set needs a theme and prints
 * the failure. Write serializes, releases the registry and sends the bytes to a file or standard
 * output. ReadChoice works on parsed arguments; ChosenTheme needs a loaded registry.
 */
#include "CliThemeSet.h"

#include "CliConsole.h"

#include "model/ColorThemes.h"
#include "model/ThemeSetJsonReader.h"
#include "store/ErrorText.h"
#include "store/RegularFile.h"
#include "store/ThemeSetFile.h"

#include <stdexcept>

namespace CliThemeSet {

QString Load(const QString &APath, QStringList *AWarnings)
{
    // Cleared before reading, so themes of an earlier load never mix with this file's.
    TColorThemes::Clear();
    QString text;
    bool validUtf8 = true;
    try {
        text = TThemeSetFile::ReadText(APath, nullptr, &validUtf8);
    } catch (const EFileError &e) {
        // The caller prints the path itself.
        return QStringLiteral("cannot read: ") + e.Reason();
    }
    if (const auto error = TColorThemes::ReadFromJSONChecked(text))
        return error->ToString();
    if (AWarnings) {
        if (!validUtf8)
            *AWarnings << QStringLiteral("bytes that are no UTF-8 are read as U+FFFD");
        // Read once more for what the registry does not tell.
        TColorThemesJSON scratch;
        QList<TJsonReadError> lenient;
        TThemeSetJsonReader::Parse(text, scratch, &lenient);
        for (const TJsonReadError &warning : lenient)
            *AWarnings << warning.ToString();
    }
    return QString();
}

bool LoadThemes(const TCliArguments &AArgs)
{
    QString error = Load(AArgs.Path(AArgs.Input()));
    // A file that parses but holds no theme counts as a failure for the commands that need one.
    if (error.isEmpty() && TColorThemes::Count() == 0)
        error = TErrorText::Of(TThemeSetErrorCode::NoTheme);
    if (!error.isEmpty())
        CliConsole::PrintError(QStringLiteral("%1: %2").arg(AArgs.Input(), error));
    return error.isEmpty();
}

bool Write(const TCliArguments &AArgs, const QString &AOutput, const QString &ACommand)
{
    // A set whose texts alone would pass the size limit is not made at all,
    // and the registry's texts need not stay beside the file's bytes.
    const QString json = TColorThemes::AsJSON(TThemeSetFile::MaxFileSize);
    // Finalize runs before any return below, so the registry is released whether or not the write
    // works.
    TColorThemes::Finalize();
    const bool toStandardOutput = AOutput.isEmpty() || AOutput == QLatin1String("-");
    // A null text means the size limit was passed; the file is named, or the command when the
    // output is standard output.
    if (json.isNull()) {
        CliConsole::PrintError(QStringLiteral("%1: %2").arg(toStandardOutput ? ACommand : AArgs.Path(AOutput),
                                                              TThemeSetFile::TooLargeToWrite().Text()));
        return false;
    }
    if (toStandardOutput) {
        QByteArray bytes;
        try {
            bytes = TThemeSetFile::EncodeReadable(json);
        } catch (const std::exception &e) {
            CliConsole::PrintError(QStringLiteral("%1: %2").arg(ACommand, QString::fromUtf8(e.what())));
            return false;
        }
        if (const QString reason = CliConsole::WriteBytes(bytes); !reason.isEmpty()) {
            CliConsole::PrintError(QStringLiteral("%1: cannot write to standard output: %2").arg(ACommand, reason));
            return false;
        }
        return true;
    }
    try {
        TThemeSetFile::Write(AArgs.Path(AOutput), json);
    } catch (const std::exception &e) {
        // No command prefix here, since the write's reason names the file.
        CliConsole::PrintError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

QList<TCliArguments::TOption> ChoiceOptions()
{
    return {{QStringLiteral("--theme"), TCliArguments::TKind::Value},
            {QStringLiteral("--index"), TCliArguments::TKind::Value}};
}

QString ReadChoice(const TCliArguments &AArgs, TThemeChoice &AResult)
{
    AResult.Name = AArgs.Value(QStringLiteral("--theme"));
    if (AArgs.Has(QStringLiteral("--index"))) {
        bool ok = false;
        const int index = AArgs.Value(QStringLiteral("--index")).toInt(&ok);
        // "abc" fails the conversion and "-1" fails the range test; both give the same usage text.
        if (!ok || index < 0)
            return QStringLiteral("--index needs a number from 0");
        AResult.Index = index;
    }
    // Index is an optional, so --index 0 still counts as given and conflicts with --theme.
    if (!AResult.Name.isEmpty() && AResult.Index)
        return QStringLiteral("choose one of --theme and --index");
    AResult.All = AArgs.Has(QStringLiteral("--all"));
    // Tested after Name and Index are filled, so --all together with either one is refused.
    if (AResult.All && AResult.IsMade())
        return QStringLiteral("choose one of --theme, --index and --all");
    return QString();
}

QString ChosenTheme(const TThemeChoice &AChoice, int &AResult)
{
    const int index = AChoice.Index.value_or(0);
    // With a name, the position comes from IndexOf; otherwise it is the given index or 0. Any
    // result outside 0 to Count-1 is reported, so --index 3 in a set of three themes gives "the
    // set has no theme 3".
    AResult = AChoice.Name.isEmpty() ? index : TColorThemes::IndexOf(AChoice.Name);
    if (AResult >= 0 && AResult < TColorThemes::Count())
        return QString();
    return AChoice.Name.isEmpty() ? QStringLiteral("the set has no theme %1").arg(index)
                                  : QStringLiteral("the set has no theme named \"%1\"").arg(AChoice.Name);
}

} // namespace CliThemeSet
