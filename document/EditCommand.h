#pragma once

#include <QUndoCommand>

class TThemeSetDocument;

// One step of the edit history, acting on the document alone: redo applies
// the state after the edit, undo the state before it; the document's
// signals then show it. Like edits of one run (typing in one field, one drag
// of a track) merge into one step.
class TEditCommand : public QUndoCommand
{
public:
    // The ids of the commands whose runs merge.
    enum TMergeId { ColorTypingId = 1, BackFileTypingId, OpacityRunId, MetadataTypingId };

protected:
    TEditCommand(TThemeSetDocument &ADocument, const QString &AText);

    // Whether AOther continues this command's run of like edits.
    bool SameRun(const QUndoCommand *AOther) const;

    TThemeSetDocument &FDocument;

private:
    int FRun;
};
