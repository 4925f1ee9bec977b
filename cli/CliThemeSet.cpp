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

bool LoadThemes(const TCliArguments &AArgs)
{
    QString error = Load(AArgs.Path(AArgs.Input()));
    if (error.isEmpty() && TColorThemes::Count() == 0)
        error = QStringLiteral("the set holds no theme");
    if (!error.isEmpty())
        CliConsole::PrintError(QStringLiteral("%1: %2").arg(AArgs.Input(), error));
    return error.isEmpty();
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
        if (!ok || index < 0)
            return QStringLiteral("--index needs a number from 0");
        AResult.Index = index;
    }
    if (!AResult.Name.isEmpty() && AResult.Index)
        return QStringLiteral("choose one of --theme and --index");
    return QString();
}

QString ChosenTheme(const TThemeChoice &AChoice, int &AResult)
{
    const int index = AChoice.Index.value_or(0);
    AResult = AChoice.Name.isEmpty() ? index : TColorThemes::IndexOf(AChoice.Name);
    if (AResult >= 0 && AResult < TColorThemes::Count())
        return QString();
    return AChoice.Name.isEmpty() ? QStringLiteral("the set has no theme %1").arg(index)
                                  : QStringLiteral("the set has no theme named \"%1\"").arg(AChoice.Name);
}

} // namespace CliThemeSet
