#pragma once

#include "app/history/EditCommand.h"
#include "model/ColorTheme.h"

// A whole theme record replaced: colours, name, background path and
// opacity (a rename, or a theme set as a whole).
class TThemeCommand : public TEditCommand
{
public:
    TThemeCommand(TEditHistory &AHistory, const QString &AText, int AThemeIndex, const TColorTheme &ABefore,
                  const TColorTheme &AAfter);

protected:
    void Store(bool AAfter) override;
    void Show(bool AAfter) override;

private:
    int FThemeIndex;
    TColorTheme FBefore;
    TColorTheme FAfter;
};
