/*
 * Inserts a list of themes as one undo step. The ids are drawn once in the constructor, so each
 * redo inserts the themes under the same ids.
 */
#include "document/InsertThemesCommand.h"

#include "document/ThemeSetDocument.h"

TInsertThemesCommand::TInsertThemesCommand(TThemeSetDocument &ADocument, const QString &AText, int AIndex,
                                           const QList<TColorTheme> &AThemes)
    : TEditCommand(ADocument, AText), FIndex(AIndex), FThemes(AThemes), FSelectedBefore(ADocument.Current())
{
    for (qsizetype i = 0; i < FThemes.size(); ++i)
        FIds.append(ADocument.NewThemeId());
}

void TInsertThemesCommand::redo()
{
    for (qsizetype i = 0; i < FThemes.size(); ++i)
        FDocument.WriteInsert(FIndex + int(i), FThemes.at(i), FIds.at(i));
    FDocument.SetCurrent(FIndex);
}

void TInsertThemesCommand::undo()
{
    // Removes from the last theme down so that each index still holds its own theme; two themes
    // inserted at 5 are removed at 6, then at 5.
    for (qsizetype i = FThemes.size(); i-- > 0;)
        FDocument.WriteRemove(FIndex + int(i));
    FDocument.SetCurrent(FSelectedBefore);
}
