/*
 * Records a background path change as a theme field command. The theme's stored path form and the
 * field's visible text are kept apart.
 */
#include "app/history/BackFileCommand.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "ui_frmMain.h"

TBackFileCommand::TBackFileCommand(TEditHistory &AHistory, int AThemeIndex, const TBackFileState &ABefore,
                                   const TBackFileState &AAfter)
    : TThemeFieldCommand(AHistory, QStringLiteral("背景画像ファイルの変更"), true, AThemeIndex, ABefore, AAfter)
{
}

void TBackFileCommand::Write(TColorTheme &ATheme, const TBackFileState &AState) const
{
    // Only StoredPath reaches the theme; Text goes only back into the path field.
    ATheme.FBackFile = AState.StoredPath;
}

void TBackFileCommand::SetEditor(const TBackFileState &AState) const
{
    FHistory.Window().UI().edtBackFile->setText(AState.Text);
}
