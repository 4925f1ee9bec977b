#pragma once

#include "app/history/EditCommand.h"

// The background opacity of a theme changed. A drag of the track, and
// spin presses and wheel turns that follow each other, are one step. The
// track's own value is kept, since a stored 0 shows as 50.
class TOpacityCommand : public TEditCommand
{
public:
    struct TState
    {
        float Opacity;
        int TrackValue;
    };

    TOpacityCommand(TEditHistory &AHistory, int AThemeIndex, const TState &ABefore, const TState &AAfter);

    int id() const override { return OpacityRunId; }
    bool mergeWith(const QUndoCommand *AOther) override;

protected:
    void Store(bool AAfter) override;
    void Show(bool AAfter) override;

private:
    int FThemeIndex;
    TState FBefore;
    TState FAfter;
};
