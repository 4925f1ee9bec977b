/*
 * Changes one descriptive text of the set, and merges typing in one field during one run into a
 * single step.
 */
#include "document/MetadataCommand.h"

#include "document/ThemeSetDocument.h"

TMetadataCommand::TMetadataCommand(TThemeSetDocument &ADocument, TMetadataField AField, const QString &ABefore,
                                   const QString &AAfter)
    : TEditCommand(ADocument, QStringLiteral("テーマセット情報の変更")), FField(AField), FBefore(ABefore),
      FAfter(AAfter)
{
}

bool TMetadataCommand::mergeWith(const QUndoCommand *AOther)
{
    const auto *other = static_cast<const TMetadataCommand *>(AOther);
    // SameRun already compares the ids, so a change to another field starts a new step.
    if (!SameRun(AOther) || other->FField != FField)
        return false;
    FAfter = other->FAfter;
    // Typing that comes back to the starting text makes the step obsolete, and the undo stack then
    // drops it.
    setObsolete(FAfter == FBefore);
    return true;
}

void TMetadataCommand::redo()
{
    FDocument.WriteMetadata(FField, FAfter);
}

void TMetadataCommand::undo()
{
    FDocument.WriteMetadata(FField, FBefore);
}
