#pragma once

#include "document/EditCommand.h"
#include "model/ColorTheme.h"

#include <QList>

// Themes inserted one after another at an index (a new theme, a copy, a
// variant, themes brought over from another set); the first is selected,
// and undo selects what was selected before.
class TInsertThemesCommand : public TEditCommand
{
public:
    TInsertThemesCommand(TThemeSetDocument &ADocument, const QString &AText, int AIndex,
                         const QList<TColorTheme> &AThemes);

    void redo() override;
    void undo() override;

private:
    int FIndex;
    QList<TColorTheme> FThemes;
    // Identities kept across undo and redo, for the saved colours.
    QList<int> FIds;
    int FSelectedBefore;
};
