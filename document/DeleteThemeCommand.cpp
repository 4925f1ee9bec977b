/*
 * Removes one theme as an undo step, keeping its copy and its id so that undo can put it back.
 */
#include "document/DeleteThemeCommand.h"

#include "document/ThemeSetDocument.h"

#include <algorithm>

TDeleteThemeCommand::TDeleteThemeCommand(TThemeSetDocument &ADocument, int AIndex)
    : TEditCommand(ADocument, QStringLiteral("テーマの削除")), FIndex(AIndex), FTheme(ADocument.Theme(AIndex))
{
}

void TDeleteThemeCommand::redo()
{
    FId = FDocument.WriteRemove(FIndex);
    // After deleting index 2 of three themes, Count is 2, so index 1 is selected.
    FDocument.SetCurrent(std::min(FIndex, FDocument.Count() - 1));
}

void TDeleteThemeCommand::undo()
{
    FDocument.WriteInsert(FIndex, FTheme, FId);
    FDocument.SetCurrent(FIndex);
}
