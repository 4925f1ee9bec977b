/*
 * Supplies the opacity write and the track update for the theme field command.
 */
#include "app/history/OpacityCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "ui_frmMain.h"

TOpacityCommand::TOpacityCommand(TEditHistory &AHistory, int AThemeIndex, const TOpacityState &ABefore,
                                 const TOpacityState &AAfter)
    : TThemeFieldCommand(AHistory, QStringLiteral("背景画像不透明度の変更"), true, AThemeIndex, ABefore, AAfter)
{
}

void TOpacityCommand::Write(TColorTheme &ATheme, const TOpacityState &AState) const
{
    // The track value is kept beside the float, so the slider returns to its exact position.
    ATheme.FBackOpacity = AState.Opacity;
}

void TOpacityCommand::SetEditor(const TOpacityState &AState) const
{
    FHistory.Window().UI().trackOpacity->setValue(AState.TrackValue);
}
