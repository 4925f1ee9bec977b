/*
 * Redo removes the theme but keeps its identity. Undo reinserts both at the same index, so revert
 * still finds the saved colours.
 */
#include "app/history/DeleteThemeCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "model/ColorThemes.h"

#include <algorithm>

TDeleteThemeCommand::TDeleteThemeCommand(TEditHistory &AHistory, int AThemeIndex, const TColorTheme &ATheme)
    : TEditCommand(AHistory, QStringLiteral("テーマの削除"), false), FThemeIndex(AThemeIndex), FTheme(ATheme)
{
}

void TDeleteThemeCommand::Store(bool AAfter)
{
    if (AAfter)
        FId = FHistory.RemoveTheme(FThemeIndex);
    else
        FHistory.InsertTheme(FThemeIndex, FTheme, FId);
}

void TDeleteThemeCommand::Show(bool AAfter)
{
    const int left = TColorThemes::Count();
    // For example, deleting index 3 of 4 leaves 3 themes, so index 2 is shown. An emptied set
    // shows -1.
    FHistory.Window().ShowTheme(!AAfter ? FThemeIndex : left == 0 ? -1 : std::min(FThemeIndex, left - 1));
}
