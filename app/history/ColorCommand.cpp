#include "app/history/ColorCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "controls/ColorEdit.h"
#include "model/ColorThemes.h"

TColorCommand::TColorCommand(TEditHistory &AHistory, const QString &AText, int AThemeIndex, TColorSlot ASlot,
                             const TState &ABefore, const TState &AAfter, bool ATyped)
    : TEditCommand(AHistory, AText, ATyped), FThemeIndex(AThemeIndex), FSlot(ASlot), FBefore(ABefore),
      FAfter(AAfter), FTyped(ATyped)
{
}

bool TColorCommand::mergeWith(const QUndoCommand *AOther)
{
    const auto *other = static_cast<const TColorCommand *>(AOther);
    if (!SameRun(AOther) || other->FThemeIndex != FThemeIndex || other->FSlot != FSlot)
        return false;
    FAfter = other->FAfter;
    // Typed back to where the run began: no step at all.
    setObsolete(FAfter.Color == FBefore.Color && FAfter.Text == FBefore.Text);
    return true;
}

void TColorCommand::Store(bool AAfter)
{
    TColorTheme theme = TColorThemes::Items(FThemeIndex);
    SetColorOf(theme, FSlot, (AAfter ? FAfter : FBefore).Color);
    TColorThemes::SetItems(FThemeIndex, theme);
}

void TColorCommand::Show(bool AAfter)
{
    TfrmMain &window = FHistory.Window();
    window.ShowTheme(FThemeIndex);
    window.WithoutStoring([&] { window.ColorEdit(FSlot)->setText((AAfter ? FAfter : FBefore).Text); });
}
