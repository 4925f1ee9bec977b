/*
 * Replaces one theme with a whole copy of it. Redo and undo both go through Apply, which writes
 * the copy and selects that theme.
 */
#include "document/ThemeEditCommand.h"

#include "document/ThemeSetDocument.h"

TThemeEditCommand::TThemeEditCommand(TThemeSetDocument &ADocument, const QString &AText, int AIndex,
                                     const TColorTheme &ABefore, const TColorTheme &AAfter, int AMergeId, int AField)
    : TEditCommand(ADocument, AText), FIndex(AIndex), FBefore(ABefore), FAfter(AAfter), FMergeId(AMergeId),
      FField(AField)
{
}

bool TThemeEditCommand::mergeWith(const QUndoCommand *AOther)
{
    const auto *other = static_cast<const TThemeEditCommand *>(AOther);
    // A change to another theme or field, such as another colour slot, starts a new step.
    if (!SameRun(AOther) || other->FIndex != FIndex || other->FField != FField)
        return false;
    // Keeps this command's before and takes the later after, so one undo returns to the start of
    // the run.
    FAfter = other->FAfter;
    setObsolete(FAfter == FBefore);
    return true;
}

void TThemeEditCommand::redo()
{
    Apply(FAfter);
}

void TThemeEditCommand::undo()
{
    Apply(FBefore);
}

void TThemeEditCommand::Apply(const TColorTheme &ATheme)
{
    FDocument.WriteTheme(FIndex, ATheme);
    FDocument.SetCurrent(FIndex);
}
