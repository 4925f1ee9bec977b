#pragma once

#include <QString>

// Reads a theme-set file into the registry as the designer's open command
// does: UTF-8 with or without a byte-order mark, then the JSON reading rules.
namespace CliThemeSet {

// Empty when the file was read; otherwise the reason, for example
// "cannot read: ..." or "line 3, column 7: expected ':'". After a failure
// the registry holds no theme.
QString Load(const QString &APath);

// Load, for commands that need at least one theme: prints "PATH: reason"
// to standard error when the file does not load or holds no theme, and
// tells whether it gave a theme.
bool LoadThemes(const QString &APath);

// The position of the loaded set's theme named AName or, when AName is
// empty, at AIndex; an error text when the set has none such (for example
// "the set has no theme named \"x\"").
QString ChosenTheme(const QString &AName, int AIndex, int &AResult);

} // namespace CliThemeSet
