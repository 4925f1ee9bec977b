#pragma once

#include "app/history/ThemeFieldCommand.h"
#include "model/ColorSlot.h"

struct TColorState
{
    TAlphaColor Color;
    // The field's text, so that undo shows a half-typed text again.
    QString Text;
    bool operator==(const TColorState &) const = default;
};

// One colour of one theme changed: typed into its field (a run of typing
// merges into one step) or set as a whole (picker, revert, paste ...).
class TColorCommand : public TThemeFieldCommand<TColorState>
{
public:
    TColorCommand(TEditHistory &AHistory, const QString &AText, int AThemeIndex, TColorSlot ASlot,
                  const TColorState &ABefore, const TColorState &AAfter, bool ATyped);

    int id() const override { return FTyped ? ColorTypingId : -1; }

protected:
    void Write(TColorTheme &ATheme, const TColorState &AState) const override;
    void SetEditor(const TColorState &AState) const override;
    bool SameField(const TThemeFieldCommand &AOther) const override;

private:
    TColorSlot FSlot;
    bool FTyped;
};
