#include "app/history/OpacityCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "model/ColorThemes.h"
#include "ui_frmMain.h"

TOpacityCommand::TOpacityCommand(TEditHistory &AHistory, int AThemeIndex, const TState &ABefore,
                                 const TState &AAfter)
    : TEditCommand(AHistory, QStringLiteral("背景画像不透明度の変更"), true), FThemeIndex(AThemeIndex),
      FBefore(ABefore), FAfter(AAfter)
{
}

bool TOpacityCommand::mergeWith(const QUndoCommand *AOther)
{
    const auto *other = static_cast<const TOpacityCommand *>(AOther);
    if (!SameRun(AOther) || other->FThemeIndex != FThemeIndex)
        return false;
    FAfter = other->FAfter;
    setObsolete(FAfter.Opacity == FBefore.Opacity && FAfter.TrackValue == FBefore.TrackValue);
    return true;
}

void TOpacityCommand::Store(bool AAfter)
{
    TColorTheme theme = TColorThemes::Items(FThemeIndex);
    theme.FBackOpacity = (AAfter ? FAfter : FBefore).Opacity;
    TColorThemes::SetItems(FThemeIndex, theme);
}

void TOpacityCommand::Show(bool AAfter)
{
    TfrmMain &window = FHistory.Window();
    window.ShowTheme(FThemeIndex);
    window.WithoutStoring([&] { window.UI().trackOpacity->setValue((AAfter ? FAfter : FBefore).TrackValue); });
}
