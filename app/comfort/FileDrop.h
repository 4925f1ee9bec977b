#pragma once

#include <QObject>

class QDropEvent;
class TBackgroundPanel;
class TFileCommands;
class TStatusLine;

// Files dropped on the window: a picture dropped on the preview (or on the
// picture path field) becomes the theme's background as if chosen with
// "...", any other file is opened as a theme set as the open button would
// (asking first about unsaved changes). Drops are taken before the fields
// and the preview's text could take a file's name as text.
class TFileDrop : public QObject
{
public:
    // What a drop may reach in AWindow: pictures land on APictureTargets;
    // nothing is dropped while ABlocker (the picker overlay) shows.
    TFileDrop(QWidget &AWindow, TStatusLine &AStatus, TFileCommands &AFiles, TBackgroundPanel &ABackground,
              const QList<QWidget *> &APictureTargets, QWidget &ABlocker);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    enum class TKind { None, Picture, ThemeSet };

    // What a drop of AEvent's files at its place would do.
    TKind KindOf(QWidget *ATarget, const QDropEvent *AEvent, QString &AFile) const;
    void Drop(TKind AKind, const QString &AFile);

    QWidget &FWindow;
    TStatusLine &FStatus;
    TFileCommands &FFiles;
    TBackgroundPanel &FBackground;
    QList<QWidget *> FPictureTargets;
    QWidget &FBlocker;
};
