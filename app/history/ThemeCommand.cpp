/*
 * Swaps the whole theme record at FThemeIndex between its before and after copies; Show ignores
 * AAfter because the stored record already carries every field, so showing the theme is enough.
 */
#include "app/history/ThemeCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "model/ColorThemes.h"

TThemeCommand::TThemeCommand(TEditHistory &AHistory, const QString &AText, int AThemeIndex,
                             const TColorTheme &ABefore, const TColorTheme &AAfter)
    : TEditCommand(AHistory, AText, false), FThemeIndex(AThemeIndex), FBefore(ABefore), FAfter(AAfter)
{
}

void TThemeCommand::Store(bool AAfter)
{
    TColorThemes::SetItems(FThemeIndex, AAfter ? FAfter : FBefore);
}

void TThemeCommand::Show(bool)
{
    FHistory.Window().ShowTheme(FThemeIndex);
}
