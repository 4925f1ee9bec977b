/*
 * Replaces the whole set from stored JSON text; redo writes the text after the change, undo the
 * text before, and neither changes the selection.
 */
#include "document/ReplaceSetCommand.h"

#include "document/ThemeSetDocument.h"

TReplaceSetCommand::TReplaceSetCommand(TThemeSetDocument &ADocument, const QString &AText, const QString &ABefore,
                                       const QString &AAfter)
    : TEditCommand(ADocument, AText), FBefore(ABefore), FAfter(AAfter)
{
}

void TReplaceSetCommand::redo()
{
    FDocument.WriteSet(FAfter);
}

void TReplaceSetCommand::undo()
{
    FDocument.WriteSet(FBefore);
}
