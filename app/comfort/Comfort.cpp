/*
 * Builds the window's editing aids and ties them to the window's parts. The status line comes
 * first, because every other aid is handed it.
 */
#include "app/comfort/Comfort.h"

#include "app/comfort/ColorClipboard.h"
#include "app/comfort/ColorDragDrop.h"
#include "app/comfort/FieldSwatches.h"
#include "app/comfort/FileDrop.h"
#include "app/comfort/RecentFilesMenu.h"
#include "app/comfort/StatusLine.h"
#include "controls/PreviewNote.h"
#include "controls/Rectangle.h"

#include <QMainWindow>

TComfort::TComfort(QMainWindow &AWindow, const TParts &AParts)
    : QObject(&AWindow), FStatusLine(new TStatusLine(AWindow)),
      FClipboard(new TColorClipboard(*AParts.Fields, *FStatusLine)),
      FSwatches(new TFieldSwatches(*AParts.Fields, *FStatusLine, AWindow, *AParts.Preview->rectBase)),
      FRecentFiles(new TRecentFilesMenu(*AParts.Files, *FStatusLine, *AParts.OpenButton))
{
    // Neither object is kept here. Each sets its parent in its own constructor (the colour fields
    // and the window), which keeps it alive.
    new TColorDragDrop(*AParts.Fields, *FStatusLine);
    new TFileDrop(AWindow, *FStatusLine, *AParts.Files, *AParts.Background, {AParts.Preview, AParts.BackFileEdit},
                  *AParts.PickerOverlay);
}
