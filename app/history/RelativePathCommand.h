#pragma once

#include "app/history/EditCommand.h"

// The relative-path box switched: a window setting that also rewrites the
// selected theme's stored path in the form the box now says.
class TRelativePathCommand : public TEditCommand
{
public:
    // AThemeIndex -1: no theme selected, only the box changes.
    TRelativePathCommand(TEditHistory &AHistory, int AThemeIndex, bool AChecked, const QString &ABeforePath,
                         const QString &AAfterPath);

protected:
    void Store(bool AAfter) override;
    void Show(bool AAfter) override;

private:
    int FThemeIndex;
    bool FChecked;
    QString FBeforePath;
    QString FAfterPath;
};
