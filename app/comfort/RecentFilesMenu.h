#pragma once

#include "store/RecentFiles.h"

#include <QObject>

class QMenu;
class QPushButton;
class QToolButton;
class TFileCommands;
class TStatusLine;

// The theme-set files opened or saved last, offered on the open button: by
// a right click on it or by the small arrow at its right end. Choosing one
// opens it as the open button would (asking first about unsaved changes);
// a file that has gone is taken off the list and the status line says so.
class TRecentFilesMenu : public QObject
{
public:
    TRecentFilesMenu(TFileCommands &AFiles, TStatusLine &AStatus, QPushButton &AButton,
                     const QString &ASettingsFile = TDesignerSettings::FileName());

    TRecentFiles &Files() { return FRecent; }
    QToolButton *Arrow() const { return FArrow; }
    // A menu of the files as listed now; the caller owns it.
    QMenu *CreateMenu();
    void Open(const QString &APath);

private:
    void Popup(const QPoint &AGlobalPos);
    void Remember(const QString &APath);

    TFileCommands &FFiles;
    TStatusLine &FStatus;
    TRecentFiles FRecent;
    QToolButton *FArrow;
};
