#pragma once

#include <QObject>

class TColorClipboard;
class TFieldSwatches;
class TRecentFilesMenu;
class TStatusLine;
class TfrmMain;

// The window's editing aids, each a part of its own: the status line,
// colours through the clipboard and by drag and drop, a swatch with an
// eyedropper beside each colour field, the recent theme-set files and
// files dropped on the window.
class TComfort : public QObject
{
public:
    explicit TComfort(TfrmMain &AWindow);

    TStatusLine &StatusLine() const { return *FStatusLine; }
    TColorClipboard &Clipboard() const { return *FClipboard; }
    TFieldSwatches &Swatches() const { return *FSwatches; }
    TRecentFilesMenu &RecentFiles() const { return *FRecentFiles; }

private:
    TStatusLine *FStatusLine;
    TColorClipboard *FClipboard;
    TFieldSwatches *FSwatches;
    TRecentFilesMenu *FRecentFiles;
};
