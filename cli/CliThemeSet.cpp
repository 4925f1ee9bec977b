#include "CliThemeSet.h"

#include "CliConsole.h"

#include "model/ColorThemes.h"
#include "store/RegularFile.h"
#include "store/ThemeSetFile.h"

#include <stdexcept>

namespace CliThemeSet {

QString Load(const QString &APath)
{
    TColorThemes::Clear();
    QString text;
    try {
        text = TThemeSetFile::ReadText(APath);
    } catch (const EFileError &e) {
        // The caller prints the path itself.
        return QStringLiteral("cannot read: ") + e.Reason();
    }
    if (const auto error = TColorThemes::ReadFromJSONChecked(text))
        return error->ToString();
    return QString();
}

bool LoadThemes(const QString &APath)
{
    QString error = Load(APath);
    if (error.isEmpty() && TColorThemes::Count() == 0)
        error = QStringLiteral("the set holds no theme");
    if (!error.isEmpty())
        CliConsole::PrintError(QStringLiteral("%1: %2").arg(APath, error));
    return error.isEmpty();
}

QString ChosenTheme(const QString &AName, int AIndex, int &AResult)
{
    AResult = AName.isEmpty() ? AIndex : TColorThemes::IndexOf(AName);
    if (AResult >= 0 && AResult < TColorThemes::Count())
        return QString();
    return AName.isEmpty() ? QStringLiteral("the set has no theme %1").arg(AIndex)
                           : QStringLiteral("the set has no theme named \"%1\"").arg(AName);
}

} // namespace CliThemeSet
