#include "model/ThemeRules.h"

#include "model/CreateDate.h"

#include <QDate>
#include <QLocale>

namespace ThemeRules {

TColorTheme &InitNewTheme(TColorTheme &ATheme, const QString &AName)
{
    ATheme.FName = AName;
    ATheme.FBody = 0xFF808080;
    ATheme.FBorder = 0xFF404040;
    ATheme.FButton = 0xFF808080;
    ATheme.FHover = 0xFFFFFFFF;
    ATheme.FText = 0xFF000000;
    ATheme.FTitleText = 0xFFFFFFFF;
    ATheme.FLink = 0xFF0F83FD;
    return ATheme;
}

void StartPictureOpacity(const TColorTheme &ABefore, TColorTheme &AAfter)
{
    if (ABefore.FBackFile.isEmpty() && !AAfter.FBackFile.isEmpty() && ABefore.FBackOpacity == 0)
        AAfter.FBackOpacity = 0.5f;
}

QString FreeName(const QString &ABase, const std::function<bool(const QString &)> &ATaken)
{
    QString name = ABase;
    for (int number = 2; ATaken(name); ++number)
        name = QStringLiteral("%1 (%2)").arg(ABase).arg(number);
    return name;
}

QString NewThemeName(const std::function<bool(const QString &)> &ATaken)
{
    // The registry replaces a theme of the same name instead of adding one,
    // so every new theme takes a name of its own.
    return FreeName(QStringLiteral("未設定"), ATaken);
}

QString TodayCreateDate()
{
    return QLocale().toString(QDate::currentDate(), TCreateDate::DisplayFormat(QLocale()));
}

} // namespace ThemeRules
