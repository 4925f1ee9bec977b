#include "CliThemeSet.h"

#include "CliConsole.h"

#include "model/ColorThemes.h"
#include "store/ThemeSetFile.h"

#include <QFileInfo>

#include <stdexcept>

namespace CliThemeSet {

QString Load(const QString &APath)
{
    TColorThemes::Clear();
    if (QFileInfo(APath).isDir())
        return QStringLiteral("cannot read: it is a folder");
    QString text;
    try {
        text = TThemeSetFile::ReadText(APath);
    } catch (const std::exception &e) {
        // The message starts with the path, which the caller prints itself.
        const QString message = QString::fromUtf8(e.what());
        const QString prefix = APath + QStringLiteral(": ");
        return QStringLiteral("cannot read: ") + (message.startsWith(prefix) ? message.mid(prefix.size()) : message);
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
