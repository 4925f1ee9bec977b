/*
 * Redo appends the theme and selects it. Undo removes it and selects again whatever was selected
 * before.
 */
#include "app/history/AddThemeCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "model/ColorThemes.h"

TAddThemeCommand::TAddThemeCommand(TEditHistory &AHistory, const TColorTheme &ATheme, int ASelectedBefore)
    : TEditCommand(AHistory, QStringLiteral("テーマの追加"), false), FTheme(ATheme), FIndex(TColorThemes::Count()),
      FSelectedBefore(ASelectedBefore), FId(AHistory.NewThemeId())
{
}

void TAddThemeCommand::Store(bool AAfter)
{
    if (AAfter)
        FHistory.InsertTheme(FIndex, FTheme, FId);
    else
        FHistory.RemoveTheme(FIndex);
}

void TAddThemeCommand::Show(bool AAfter)
{
    FHistory.Window().ShowTheme(AAfter ? FIndex : FSelectedBefore);
}
