#pragma once

#include "document/EditCommand.h"
#include "model/ColorTheme.h"

// The path mode switched where it rewrites the selected theme's stored
// picture path in the form the mode now says.
class TRelativePathCommand : public TEditCommand
{
public:
    TRelativePathCommand(TThemeSetDocument &ADocument, bool ARelative, int AIndex, const TColorTheme &ABefore,
                         const TColorTheme &AAfter);

    void redo() override;
    void undo() override;

private:
    bool FRelative;
    int FIndex;
    TColorTheme FBefore;
    TColorTheme FAfter;
};
