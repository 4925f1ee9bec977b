#pragma once

#include "app/history/EditCommand.h"
#include "model/ColorTheme.h"

// A theme appended to the set and selected.
class TAddThemeCommand : public TEditCommand
{
public:
    TAddThemeCommand(TEditHistory &AHistory, const TColorTheme &ATheme, int ASelectedBefore);

protected:
    void Store(bool AAfter) override;
    void Show(bool AAfter) override;

private:
    TColorTheme FTheme;
    int FIndex;
    int FSelectedBefore;
    int FId;
};
