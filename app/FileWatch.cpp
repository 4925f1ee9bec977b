/*
 * Watches the document's current file and checks it after a single-shot settle delay following
 * each change. A file whose identity no longer matches what the document recorded is reloaded,
 * after a question when edits are unsaved. Watch runs again whenever the document's path changes,
 * so at most one file is watched.
 */
#include "app/FileWatch.h"

#include "app/comfort/StatusLine.h"
#include "document/ThemeSetDocument.h"
#include "platform/Question.h"

#include <QFileInfo>
#include <QWidget>

#include <exception>

TFileWatch::TFileWatch(TThemeSetDocument &ADocument, QWidget &AWindow, TStatusLine &AStatusLine)
    : QObject(&AWindow), FDocument(ADocument), FWindow(AWindow), FStatusLine(AStatusLine)
{
    FSettle.setSingleShot(true);
    FSettle.setInterval(SettleMilliseconds);
    connect(&FSettle, &QTimer::timeout, this, &TFileWatch::CheckFile);
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TFileWatch::FileChanged);
    connect(&FDocument, &TThemeSetDocument::FilePathChanged, this, &TFileWatch::Watch);
    Watch(FDocument.FilePath());
}

void TFileWatch::Watch(const QString &APath)
{
    FSettle.stop();
    // Every old path is removed first; a path that does not exist is not added, since the watcher
    // cannot watch it.
    if (const QStringList watched = FWatcher.files(); !watched.isEmpty())
        FWatcher.removePaths(watched);
    if (!APath.isEmpty() && QFileInfo::exists(APath))
        FWatcher.addPath(APath);
}

void TFileWatch::FileChanged(const QString &APath)
{
    // Restarting the single-shot timer on each change pushes the check back, so a burst of writes
    // is read once, 100 ms after the last.
    if (APath == FDocument.FilePath())
        FSettle.start();
}

void TFileWatch::CheckFile()
{
    const QString path = FDocument.FilePath();
    // FAsking stops a check that fires while the reload question is open from asking a second
    // time.
    if (path.isEmpty() || FAsking)
        return;
    if (!QFileInfo::exists(path)) {
        FStatusLine.Show(QStringLiteral("「%1」は削除されたか移動されました。編集中のテーマはそのままです").arg(path));
        return;
    }
    // A file replaced by renaming another over it is a new file: it is
    // watched anew.
    if (!FWatcher.files().contains(path))
        FWatcher.addPath(path);
    if (FDocument.FileIdentity().Matches(path))
        return;
    if (!FDocument.IsClean()) {
        FAsking = true;
        const bool reload = TQuestion::ReloadChangedFile(&FWindow, path);
        FAsking = false;
        if (!reload)
            return;
    }
    // The current theme index survives the reload only if the reloaded set still has a theme at
    // it.
    const int current = FDocument.Current();
    try {
        FDocument.Open(path);
    } catch (const std::exception &e) {
        // Perhaps written halfway: its next change is looked at again.
        FStatusLine.Show(QString::fromUtf8(e.what()));
        return;
    }
    if (FDocument.IsTheme(current))
        FDocument.SetCurrent(current);
    FStatusLine.Show(QStringLiteral("他のプログラムで変更されたため再読み込みしました"));
}
