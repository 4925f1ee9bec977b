#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class QWidget;
class TStatusLine;
class TThemeSetDocument;

// Watches the theme-set file being edited for changes made by other
// programs. A set without unsaved edits shows the file's new contents; one
// with edits asks whether to give them up for it. A file deleted or moved
// away is said in the status line, and the set stays as it is. The
// designer's own saves leave the file as the set knows it and pass unseen.
class TFileWatch : public QObject
{
public:
    // How long the file is left to settle after a change before it is
    // looked at, so that a program writing it in several steps is read once.
    static constexpr int SettleMilliseconds = 100;

    // AWindow parents the question; AStatusLine says what happened.
    TFileWatch(TThemeSetDocument &ADocument, QWidget &AWindow, TStatusLine &AStatusLine);

private:
    void Watch(const QString &APath);
    void FileChanged(const QString &APath);
    void CheckFile();

    TThemeSetDocument &FDocument;
    QWidget &FWindow;
    TStatusLine &FStatusLine;
    QFileSystemWatcher FWatcher;
    QTimer FSettle;
    bool FAsking = false;
};
