/*
 * Keeps the document and the run read at construction, which SameRun compares when commands merge.
 */
#include "document/EditCommand.h"

#include "document/ThemeSetDocument.h"

TEditCommand::TEditCommand(TThemeSetDocument &ADocument, const QString &AText)
    : QUndoCommand(AText), FDocument(ADocument), FRun(ADocument.Run())
{
}

bool TEditCommand::SameRun(const QUndoCommand *AOther) const
{
    const auto *other = dynamic_cast<const TEditCommand *>(AOther);
    // A command that is not an edit command, or has another id or run, never merges.
    return other && other->id() == id() && other->FRun == FRun;
}
