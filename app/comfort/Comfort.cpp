#include "app/comfort/Comfort.h"

#include "app/comfort/ColorClipboard.h"
#include "app/comfort/ColorDragDrop.h"
#include "app/comfort/FieldSwatches.h"
#include "app/comfort/FileDrop.h"
#include "app/comfort/RecentFilesMenu.h"
#include "app/comfort/StatusLine.h"
#include "app/frmMain.h"
#include "ui_frmMain.h"

TComfort::TComfort(TfrmMain &AWindow)
    : QObject(&AWindow), FStatusLine(new TStatusLine(AWindow)), FClipboard(new TColorClipboard(AWindow, *FStatusLine)),
      FSwatches(new TFieldSwatches(AWindow, *FStatusLine)),
      FRecentFiles(new TRecentFilesMenu(AWindow, *FStatusLine, *AWindow.UI().btnLoad))
{
    new TColorDragDrop(AWindow, *FStatusLine);
    new TFileDrop(AWindow, *FStatusLine);
}
