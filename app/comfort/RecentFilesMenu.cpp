/*
 * Offers the recent theme-set files from a small arrow inside the open button and from the open
 * button's context menu. Each popup builds a fresh menu from the list and deletes itself when
 * closed. Every file the file commands report as used is added to the list. Choosing an entry
 * opens that file through the file commands, or removes it from the list when it is no longer a
 * regular file.
 */
#include "app/comfort/RecentFilesMenu.h"

#include "app/FileCommands.h"
#include "app/comfort/StatusLine.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int ArrowWidth = 16;
// Longest folder shown in a menu entry; the tooltip has it whole.
constexpr int FolderChars = 48;

// A menu shows "&&" as "&"; a lone "&" would mark a shortcut letter.
QString Escaped(QString AText)
{
    return AText.replace(u'&', QStringLiteral("&&"));
}

// "&1  themes.json  (/home/user/sets)", the number as its shortcut.
QString MenuText(int ANumber, const QString &APath)
{
    const QFileInfo info(APath);
    QString folder = info.absolutePath();
    // A long folder keeps both ends: 23 leading characters, an ellipsis and 24 trailing ones, 48
    // in all.
    if (folder.size() > FolderChars)
        folder = folder.left(FolderChars / 2 - 1) + QStringLiteral("…") + folder.right(FolderChars / 2);
    return QStringLiteral("&%1  ").arg(ANumber) + Escaped(info.fileName()) + QStringLiteral("  (") + Escaped(folder) + u')';
}

} // namespace

TRecentFilesMenu::TRecentFilesMenu(TFileCommands &AFiles, TStatusLine &AStatus, QPushButton &AButton,
                                   const QString &ASettingsFile)
    : QObject(&AFiles), FFiles(AFiles), FStatus(AStatus), FRecent(ASettingsFile), FArrow(new QToolButton(&AButton))
{
    FArrow->setObjectName(QStringLiteral("btnRecentFiles"));
    FArrow->setText(QStringLiteral("▾"));
    FArrow->setToolTip(QStringLiteral("最近使ったファイル"));
    FArrow->setFocusPolicy(Qt::NoFocus);
    FArrow->setAutoRaise(true);
    // The arrow sits 2 pixels inside the button's right, top and bottom edges.
    FArrow->setGeometry(AButton.width() - ArrowWidth - 2, 2, ArrowWidth, AButton.height() - 4);
    connect(FArrow, &QToolButton::clicked, this, [this] { Popup(FArrow->mapToGlobal(QPoint(0, FArrow->height()))); });
    AButton.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&AButton, &QWidget::customContextMenuRequested, this,
            [this, button = &AButton](const QPoint &APos) { Popup(button->mapToGlobal(APos)); });
    connect(&FFiles, &TFileCommands::ThemeSetFileUsed, this, &TRecentFilesMenu::Remember);
}

QMenu *TRecentFilesMenu::CreateMenu()
{
    auto *menu = new QMenu(FArrow->window());
    const QStringList files = FRecent.Files();
    for (int i = 0; i < files.size(); ++i) {
        // Each entry captures its own copy of the path, so later changes to the list do not change
        // what an open menu's entries open.
        QAction *action = menu->addAction(MenuText(i + 1, files.at(i)), this, [this, path = files.at(i)] { Open(path); });
        action->setToolTip(files.at(i));
    }
    if (files.isEmpty())
        menu->addAction(QStringLiteral("(最近使ったファイルはありません)"))->setEnabled(false);
    menu->setToolTipsVisible(true);
    return menu;
}

void TRecentFilesMenu::Popup(const QPoint &AGlobalPos)
{
    QMenu *menu = CreateMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(AGlobalPos);
}

void TRecentFilesMenu::Open(const QString &APath)
{
    if (!QFileInfo(APath).isFile()) {
        FRecent.Remove(APath);
        FStatus.Show(QStringLiteral("「%1」が見つからないため、最近使ったファイルの一覧から外しました").arg(APath));
        return;
    }
    FFiles.OpenAsked(APath);
}

void TRecentFilesMenu::Remember(const QString &APath)
{
    if (!FRecent.Add(APath))
        FStatus.Show(QStringLiteral("最近使ったファイルの一覧を設定ファイルに保存できません"));
}
