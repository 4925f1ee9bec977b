#pragma once

#include "app/history/EditCommand.h"
#include "model/ColorSlot.h"

// One colour of one theme changed: typed into its field (a run of typing
// merges into one step) or set as a whole (picker, revert, paste ...).
// The field's text is kept as well, so undo shows a half-typed text again.
class TColorCommand : public TEditCommand
{
public:
    struct TState
    {
        TAlphaColor Color;
        QString Text;
    };

    TColorCommand(TEditHistory &AHistory, const QString &AText, int AThemeIndex, TColorSlot ASlot,
                  const TState &ABefore, const TState &AAfter, bool ATyped);

    int id() const override { return FTyped ? ColorTypingId : -1; }
    bool mergeWith(const QUndoCommand *AOther) override;

protected:
    void Store(bool AAfter) override;
    void Show(bool AAfter) override;

private:
    int FThemeIndex;
    TColorSlot FSlot;
    TState FBefore;
    TState FAfter;
    bool FTyped;
};
