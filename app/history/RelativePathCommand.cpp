/*
 * Records a switch of the relative-path box as one step: Store rewrites the selected theme's
 * background path in the before or after form, and Show sets the box and shows the theme again.
 */
#include "app/history/RelativePathCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "model/ColorThemes.h"
#include "ui_frmMain.h"

TRelativePathCommand::TRelativePathCommand(TEditHistory &AHistory, int AThemeIndex, bool AChecked,
                                           const QString &ABeforePath, const QString &AAfterPath)
    : TEditCommand(AHistory, QStringLiteral("相対パスで保存の切り替え"), true), FThemeIndex(AThemeIndex),
      FChecked(AChecked), FBeforePath(ABeforePath), FAfterPath(AAfterPath)
{
}

void TRelativePathCommand::Store(bool AAfter)
{
    // With no theme selected there is no path to rewrite.
    if (FThemeIndex < 0)
        return;
    TColorTheme theme = TColorThemes::Items(FThemeIndex);
    theme.FBackFile = AAfter ? FAfterPath : FBeforePath;
    TColorThemes::SetItems(FThemeIndex, theme);
}

void TRelativePathCommand::Show(bool AAfter)
{
    TfrmMain &window = FHistory.Window();
    // FChecked is the box's state after the switch, so the before state shows its opposite: with
    // FChecked true, AAfter shows the box checked and the before state shows it unchecked.
    window.WithoutStoring([&] { window.UI().chbxRelative->setChecked(AAfter == FChecked); });
    if (FThemeIndex >= 0)
        window.ShowTheme(FThemeIndex);
}
