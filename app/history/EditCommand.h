#pragma once

#include <QUndoCommand>

class TEditHistory;

// One step of the edit history. Redo writes the state after the edit into
// the registry, undo the state before it; either then shows that state in
// the window. An edit the user made in an editor is already shown there, so
// its first redo only stores it.
class TEditCommand : public QUndoCommand
{
public:
    // The ids of the commands that merge runs of like edits.
    enum TMergeId { ColorTypingId = 1, BackFileTypingId, OpacityRunId, MetadataTypingId };

    void redo() override;
    void undo() override;

protected:
    TEditCommand(TEditHistory &AHistory, const QString &AText, bool AAlreadyShown);

    // Writes the state after (AAfter) or before the edit into the registry.
    virtual void Store(bool AAfter) = 0;
    // Shows the state just stored in the editors and the preview.
    virtual void Show(bool AAfter) = 0;
    // Whether AOther continues this command's run of like edits (one
    // typing run in one field, one drag of a track), so that they merge.
    bool SameRun(const QUndoCommand *AOther) const;

    TEditHistory &FHistory;

private:
    int FRun;
    bool FAlreadyShown;
};
