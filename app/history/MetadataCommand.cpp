/*
 * One theme-set text change; typing in one field merges into a single command.
 */
#include "app/history/MetadataCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"

TMetadataCommand::TMetadataCommand(TEditHistory &AHistory, TMetadataField AField, const QString &ABefore,
                                   const QString &AAfter)
    : TEditCommand(AHistory, QStringLiteral("テーマセット情報の変更"), true), FField(AField), FBefore(ABefore),
      FAfter(AAfter)
{
}

bool TMetadataCommand::mergeWith(const QUndoCommand *AOther)
{
    // QUndoStack calls mergeWith only for commands with the same id, so the cast sees a metadata
    // command.
    const auto *other = static_cast<const TMetadataCommand *>(AOther);
    if (!SameRun(AOther) || other->FField != FField)
        return false;
    FAfter = other->FAfter;
    // Typing back to the original text makes the merged step obsolete, and QUndoStack then drops
    // it.
    setObsolete(FAfter == FBefore);
    return true;
}

void TMetadataCommand::Store(bool AAfter)
{
    MetadataText(FField) = AAfter ? FAfter : FBefore;
}

void TMetadataCommand::Show(bool)
{
    FHistory.Window().ShowThemeSetInfo();
}
