/*
 * Stores one colour slot of a theme and restores the text of that slot's field.
 */
#include "app/history/ColorCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "controls/ColorEdit.h"

TColorCommand::TColorCommand(TEditHistory &AHistory, const QString &AText, int AThemeIndex, TColorSlot ASlot,
                             const TColorState &ABefore, const TColorState &AAfter, bool ATyped)
    : TThemeFieldCommand(AHistory, AText, ATyped, AThemeIndex, ABefore, AAfter), FSlot(ASlot), FTyped(ATyped)
{
}

void TColorCommand::Write(TColorTheme &ATheme, const TColorState &AState) const
{
    SetColorOf(ATheme, FSlot, AState.Color);
}

void TColorCommand::SetEditor(const TColorState &AState) const
{
    FHistory.Window().ColorEdit(FSlot)->setText(AState.Text);
}

bool TColorCommand::SameField(const TThemeFieldCommand &AOther) const
{
    // Colour edits merge only within one slot, so typing in another colour field starts a new
    // step.
    return static_cast<const TColorCommand &>(AOther).FSlot == FSlot;
}
