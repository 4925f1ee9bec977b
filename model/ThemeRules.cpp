/*
 * Applies the designer's rules to themes: colours for a new theme, a starting opacity for a newly
 * added picture, and today's date in the stored creation-date form.
 */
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
    // Only the change from no picture to a picture, while the opacity is still 0, sets 0.5. Any
    // other opacity is kept.
    if (ABefore.FBackFile.isEmpty() && !AAfter.FBackFile.isEmpty() && ABefore.FBackOpacity == 0)
        AAfter.FBackOpacity = 0.5f;
}

QString TodayCreateDate()
{
    return QLocale().toString(QDate::currentDate(), TCreateDate::DisplayFormat(QLocale()));
}

} // namespace ThemeRules
