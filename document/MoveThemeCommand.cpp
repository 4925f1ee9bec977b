/*
 * Moves one theme as an undo step; undo moves it back from FTo to FFrom, and both directions
 * select the moved theme.
 */
#include "document/MoveThemeCommand.h"

#include "document/ThemeSetDocument.h"

TMoveThemeCommand::TMoveThemeCommand(TThemeSetDocument &ADocument, int AFrom, int ATo)
    : TEditCommand(ADocument, QStringLiteral("テーマの移動")), FFrom(AFrom), FTo(ATo)
{
}

void TMoveThemeCommand::redo()
{
    FDocument.WriteMove(FFrom, FTo);
    FDocument.SetCurrent(FTo);
}

void TMoveThemeCommand::undo()
{
    FDocument.WriteMove(FTo, FFrom);
    FDocument.SetCurrent(FFrom);
}
