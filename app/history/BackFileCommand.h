#pragma once

#include "app/history/ThemeFieldCommand.h"

struct TBackFileState
{
    // What the theme stores, which may be the relative form of the text.
    QString StoredPath;
    QString Text;
    bool operator==(const TBackFileState &) const = default;
};

// The background picture path of a theme typed or chosen; a run of typing
// in the path field is one step.
class TBackFileCommand : public TThemeFieldCommand<TBackFileState>
{
public:
    TBackFileCommand(TEditHistory &AHistory, int AThemeIndex, const TBackFileState &ABefore,
                     const TBackFileState &AAfter);

    int id() const override { return BackFileTypingId; }

protected:
    void Write(TColorTheme &ATheme, const TBackFileState &AState) const override;
    void SetEditor(const TBackFileState &AState) const override;
};
