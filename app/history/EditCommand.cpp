/*
 * Drives the store-then-show order of every history command and tells commands of one run apart.
 */
#include "app/history/EditCommand.h"

#include "app/history/EditHistory.h"

TEditCommand::TEditCommand(TEditHistory &AHistory, const QString &AText, bool AAlreadyShown)
    : QUndoCommand(AText), FHistory(AHistory), FRun(AHistory.Run()), FAlreadyShown(AAlreadyShown)
{
}

void TEditCommand::redo()
{
    Store(true);
    // Only the first redo skips Show; later redos show as usual.
    if (FAlreadyShown)
        FAlreadyShown = false;
    else
        Show(true);
}

void TEditCommand::undo()
{
    Store(false);
    Show(false);
}

bool TEditCommand::SameRun(const QUndoCommand *AOther) const
{
    const auto *other = dynamic_cast<const TEditCommand *>(AOther);
    return other && other->id() == id() && other->FRun == FRun;
}
