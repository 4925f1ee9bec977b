/*
 * Switches the path mode and swaps the selected theme for its rewritten copy in one undo step.
 */
#include "document/RelativePathCommand.h"

#include "document/ThemeSetDocument.h"

TRelativePathCommand::TRelativePathCommand(TThemeSetDocument &ADocument, bool ARelative, int AIndex,
                                           const TColorTheme &ABefore, const TColorTheme &AAfter)
    : TEditCommand(ADocument, QStringLiteral("相対パスで保存の切り替え")), FRelative(ARelative), FIndex(AIndex),
      FBefore(ABefore), FAfter(AAfter)
{
}

void TRelativePathCommand::redo()
{
    FDocument.WriteRelativePaths(FRelative);
    FDocument.WriteTheme(FIndex, FAfter);
    FDocument.SetCurrent(FIndex);
}

void TRelativePathCommand::undo()
{
    // Undo writes the opposite of FRelative, which is the mode before the switch, and then
    // restores the old theme.
    FDocument.WriteRelativePaths(!FRelative);
    FDocument.WriteTheme(FIndex, FBefore);
    FDocument.SetCurrent(FIndex);
}
