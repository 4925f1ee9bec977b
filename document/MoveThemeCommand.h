#pragma once

#include "document/EditCommand.h"

// A theme moved to another place in the set, selected there.
class TMoveThemeCommand : public TEditCommand
{
public:
    TMoveThemeCommand(TThemeSetDocument &ADocument, int AFrom, int ATo);

    void redo() override;
    void undo() override;

private:
    int FFrom;
    int FTo;
};
