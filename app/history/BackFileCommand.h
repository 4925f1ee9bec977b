#pragma once

#include "app/history/EditCommand.h"

// The background picture path of a theme typed or chosen; a run of typing
// in the path field is one step. The field's text is kept besides the
// stored path, which may be its relative form.
class TBackFileCommand : public TEditCommand
{
public:
    struct TState
    {
        QString StoredPath;
        QString Text;
    };

    TBackFileCommand(TEditHistory &AHistory, int AThemeIndex, const TState &ABefore, const TState &AAfter);

    int id() const override { return BackFileTypingId; }
    bool mergeWith(const QUndoCommand *AOther) override;

protected:
    void Store(bool AAfter) override;
    void Show(bool AAfter) override;

private:
    int FThemeIndex;
    TState FBefore;
    TState FAfter;
};
