#pragma once

#include "document/EditCommand.h"

#include <QString>

// The whole set, themes and descriptive texts, replaced at once (edits
// brought back after a crash); each side kept as theme-set JSON text.
class TReplaceSetCommand : public TEditCommand
{
public:
    TReplaceSetCommand(TThemeSetDocument &ADocument, const QString &AText, const QString &ABefore,
                       const QString &AAfter);

    void redo() override;
    void undo() override;

private:
    QString FBefore;
    QString FAfter;
};
