#pragma once

#include "app/history/EditCommand.h"
#include "model/ColorTheme.h"

// A theme taken out of the set; its neighbour is selected, or nothing when
// it was the last one.
class TDeleteThemeCommand : public TEditCommand
{
public:
    TDeleteThemeCommand(TEditHistory &AHistory, int AThemeIndex, const TColorTheme &ATheme);

protected:
    void Store(bool AAfter) override;
    void Show(bool AAfter) override;

private:
    int FThemeIndex;
    TColorTheme FTheme;
    int FId = -1;
};
