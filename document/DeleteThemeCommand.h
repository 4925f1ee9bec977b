#pragma once

#include "document/EditCommand.h"
#include "model/ColorTheme.h"

// A theme deleted; its neighbour is selected, and undo brings it back
// selected.
class TDeleteThemeCommand : public TEditCommand
{
public:
    TDeleteThemeCommand(TThemeSetDocument &ADocument, int AIndex);

    void redo() override;
    void undo() override;

private:
    int FIndex;
    TColorTheme FTheme;
    int FId = -1;
};
