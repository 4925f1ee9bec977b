#pragma once

#include "document/EditCommand.h"
#include "model/ColorTheme.h"

// One theme changed, kept whole as it was before and after the edit: a
// colour, the picture path or opacity, the name, or all at once. With a
// merge id, like edits of one run on the same theme and field merge, and a
// run that ends where it began leaves no step.
class TThemeEditCommand : public TEditCommand
{
public:
    // AField tells fields apart within one merge id (a colour's slot).
    TThemeEditCommand(TThemeSetDocument &ADocument, const QString &AText, int AIndex, const TColorTheme &ABefore,
                      const TColorTheme &AAfter, int AMergeId = -1, int AField = 0);

    int id() const override { return FMergeId; }
    bool mergeWith(const QUndoCommand *AOther) override;
    void redo() override;
    void undo() override;

private:
    void Apply(const TColorTheme &ATheme);

    int FIndex;
    TColorTheme FBefore;
    TColorTheme FAfter;
    int FMergeId;
    int FField;
};
