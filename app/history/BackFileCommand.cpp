#include "app/history/BackFileCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "model/ColorThemes.h"
#include "ui_frmMain.h"

TBackFileCommand::TBackFileCommand(TEditHistory &AHistory, int AThemeIndex, const TState &ABefore,
                                   const TState &AAfter)
    : TEditCommand(AHistory, QStringLiteral("背景画像ファイルの変更"), true), FThemeIndex(AThemeIndex),
      FBefore(ABefore), FAfter(AAfter)
{
}

bool TBackFileCommand::mergeWith(const QUndoCommand *AOther)
{
    const auto *other = static_cast<const TBackFileCommand *>(AOther);
    if (!SameRun(AOther) || other->FThemeIndex != FThemeIndex)
        return false;
    FAfter = other->FAfter;
    setObsolete(FAfter.StoredPath == FBefore.StoredPath && FAfter.Text == FBefore.Text);
    return true;
}

void TBackFileCommand::Store(bool AAfter)
{
    TColorTheme theme = TColorThemes::Items(FThemeIndex);
    theme.FBackFile = (AAfter ? FAfter : FBefore).StoredPath;
    TColorThemes::SetItems(FThemeIndex, theme);
}

void TBackFileCommand::Show(bool AAfter)
{
    TfrmMain &window = FHistory.Window();
    window.ShowTheme(FThemeIndex);
    window.WithoutStoring([&] { window.UI().edtBackFile->setText((AAfter ? FAfter : FBefore).Text); });
}
