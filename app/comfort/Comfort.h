#pragma once

#include <QObject>

class TColorClipboard;
class TFieldSwatches;
class TRecentFilesMenu;
class QMainWindow;
class QPushButton;
class QWidget;
class TBackgroundPanel;
class TColorFields;
class TFileCommands;
class TPreviewNote;
class TStatusLine;

// The window's editing aids, each a part of its own: the status line,
// colours through the clipboard and by drag and drop, a swatch with an
// eyedropper beside each colour field, the recent theme-set files and
// files dropped on the window.
class TComfort : public QObject
{
public:
    struct TParts
    {
        TColorFields *Fields;
        TFileCommands *Files;
        TBackgroundPanel *Background;
        // The painted preview note, where pictures are dropped and the
        // eyedropper picks; the picture path field, where pictures are dropped too.
        TPreviewNote *Preview;
        QWidget *BackFileEdit;
        // The picker overlay, which takes no drop while it shows.
        QWidget *PickerOverlay;
        QPushButton *OpenButton;
    };

    TComfort(QMainWindow &AWindow, const TParts &AParts);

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
