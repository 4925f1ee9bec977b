/*
 * The field-independent half of a one-field theme edit: StoreField copies the theme, lets the
 * caller's write change it and puts it back.
 */
#include "app/history/ThemeFieldCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "model/ColorThemes.h"

TThemeFieldEdit::TThemeFieldEdit(TEditHistory &AHistory, const QString &AText, bool AAlreadyShown, int AThemeIndex)
    : TEditCommand(AHistory, AText, AAlreadyShown), FThemeIndex(AThemeIndex)
{
}

void TThemeFieldEdit::StoreField(const std::function<void(TColorTheme &)> &AWrite) const
{
    TColorTheme theme = TColorThemes::Items(FThemeIndex);
    AWrite(theme);
    TColorThemes::SetItems(FThemeIndex, theme);
}

void TThemeFieldEdit::ShowField(const std::function<void()> &ASetEditor) const
{
    TfrmMain &window = FHistory.Window();
    // The theme is shown first and the editor set last, so the editor's kept state, such as a
    // half-typed text or the track's own value, is what stays on screen.
    window.ShowTheme(FThemeIndex);
    window.WithoutStoring(ASetEditor);
}
