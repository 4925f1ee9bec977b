#pragma once

#include "app/history/ThemeFieldCommand.h"

struct TOpacityState
{
    float Opacity;
    // The track's own value, since a stored 0 shows as 50.
    int TrackValue;
    bool operator==(const TOpacityState &) const = default;
};

// The background opacity of a theme changed. A drag of the track, and
// spin presses and wheel turns that follow each other, are one step.
class TOpacityCommand : public TThemeFieldCommand<TOpacityState>
{
public:
    TOpacityCommand(TEditHistory &AHistory, int AThemeIndex, const TOpacityState &ABefore,
                    const TOpacityState &AAfter);

    int id() const override { return OpacityRunId; }

protected:
    void Write(TColorTheme &ATheme, const TOpacityState &AState) const override;
    void SetEditor(const TOpacityState &AState) const override;
};
