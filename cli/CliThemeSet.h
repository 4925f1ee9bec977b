#pragma once

#include "CliArguments.h"

#include <QString>
#include <QStringList>

#include <optional>

// Reads a theme-set file into the registry as the designer's open command
// does: UTF-8 with or without a byte-order mark, then the JSON reading rules.
namespace CliThemeSet {

// Empty when the file was read; otherwise the reason, for example
// "cannot read: ..." or "line 3, column 7: expected ':'". After a failure
// the registry holds no theme. AWarnings, when given, receives what the
// reading took leniently (bytes that are no UTF-8, a member given twice,
// half of a surrogate pair, an opacity outside 0 to 1).
QString Load(const QString &APath, QStringList *AWarnings = nullptr);

// Load of the command's input file, for commands that need at least one
// theme: prints "FILE: reason" to standard error when the file does not
// load or holds no theme, and tells whether it gave a theme.
bool LoadThemes(const TCliArguments &AArgs);

// Writes the registry as the designer saves it (TThemeSetFile) to AOutput,
// an argument of AArgs, or to standard output when AOutput is empty or "-".
// Prints why it failed, prefixed with ACommand where the reason names no
// file, and tells whether it worked. The registry is released afterwards.
bool Write(const TCliArguments &AArgs, const QString &AOutput, const QString &ACommand);

// One theme of a set, chosen by --theme NAME or --index N; or every theme
// with --all, for commands that take it.
struct TThemeChoice
{
    QString Name;
    std::optional<int> Index;
    bool All = false;

    bool IsMade() const { return !Name.isEmpty() || Index.has_value(); }
};

// The options --theme and --index, for TCliArguments::Parse.
QList<TCliArguments::TOption> ChoiceOptions();
// The choice the parsed options make; a usage error text when --index is
// no number from 0 or more than one of --theme, --index and --all is given.
QString ReadChoice(const TCliArguments &AArgs, TThemeChoice &AResult);
// The position of the chosen theme in the loaded set (the first when no
// choice was made); an error text when the set has none such (for example
// "the set has no theme named \"x\"").
QString ChosenTheme(const TThemeChoice &AChoice, int &AResult);

} // namespace CliThemeSet
