/*
 * Takes files dragged onto the window. An application-wide filter sees each drag and drop over the
 * window's widgets before they do. KindOf decides whether the one local regular file is a picture
 * for a picture target, a theme set, or refused. An accepted drop runs Drop later from the event
 * loop. Refused drags are ignored but still consumed, so no field takes the file's name as text.
 */
#include "app/comfort/FileDrop.h"

#include "app/FileCommands.h"
#include "app/panels/BackgroundPanel.h"
#include "app/comfort/StatusLine.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QWidget>

namespace {

bool Contains(const QWidget *AWidget, const QPoint &AGlobalPos)
{
    // A hidden widget takes nothing, even when the point lies inside its rectangle.
    return AWidget->isVisible() && AWidget->rect().contains(AWidget->mapFromGlobal(AGlobalPos));
}

} // namespace

TFileDrop::TFileDrop(QWidget &AWindow, TStatusLine &AStatus, TFileCommands &AFiles, TBackgroundPanel &ABackground,
                     const QList<QWidget *> &APictureTargets, QWidget &ABlocker)
    : QObject(&AWindow), FWindow(AWindow), FStatus(AStatus), FFiles(AFiles), FBackground(ABackground),
      FPictureTargets(APictureTargets), FBlocker(ABlocker)
{
    // Drops over parts that take none reach the window.
    FWindow.setAcceptDrops(true);
    qApp->installEventFilter(this);
}

TFileDrop::TKind TFileDrop::KindOf(QWidget *ATarget, const QDropEvent *AEvent, QString &AFile) const
{
    const QList<QUrl> urls = AEvent->mimeData()->urls();
    // Several files, a non-local URL, or the overlay being shown each refuse the drop.
    if (urls.size() != 1 || !urls.first().isLocalFile() || FBlocker.isVisible())
        return TKind::None;
    AFile = urls.first().toLocalFile();
    // Only a regular file: reading a FIFO or a device would never end.
    if (!QFileInfo(AFile).isFile())
        return TKind::None;
    const QPoint at = ATarget->mapToGlobal(AEvent->position().toPoint());
    // A file Qt recognises as an image goes only to a picture target; dropped anywhere else it is
    // refused rather than opened as a theme set.
    if (!QImageReader::imageFormat(AFile).isEmpty())
        return std::any_of(FPictureTargets.begin(), FPictureTargets.end(),
                           [&](const QWidget *ATarget) { return Contains(ATarget, at); })
                   ? TKind::Picture
                   : TKind::None;
    return TKind::ThemeSet;
}

bool TFileDrop::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(AWatched, AEvent);
    auto *target = qobject_cast<QWidget *>(AWatched);
    auto *drop = static_cast<QDropEvent *>(AEvent);
    // Drags in other windows, or drags without URLs such as colour text, are left to the widgets,
    // so the fields' own colour drops still reach their filters.
    if (!target || target->window() != &FWindow || !drop->mimeData()->hasUrls())
        return QObject::eventFilter(AWatched, AEvent);

    QString file;
    const TKind kind = KindOf(target, drop, file);
    if (kind == TKind::None) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    // Opening may ask a question: not inside the drag and drop itself.
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(this, [this, kind, file] { Drop(kind, file); }, Qt::QueuedConnection);
    return true;
}

void TFileDrop::Drop(TKind AKind, const QString &AFile)
{
    if (AKind == TKind::Picture) {
        FBackground.ChooseBackFile(AFile);
        FStatus.Show(QStringLiteral("背景画像にしました: %1").arg(AFile));
    } else {
        FFiles.OpenAsked(AFile);
    }
}
