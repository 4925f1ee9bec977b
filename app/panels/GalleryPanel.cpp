/*
 * Wires the gallery list view to the document through TGalleryModel and keeps the selection in
 * step both ways: the view's current row becomes the document's current theme, and ShowCurrent
 * moves the view's selection back whenever the current theme or the model's rows change. Buttons,
 * the Ctrl+D action and the key filter call the document's edit methods, each with its own step
 * name. Duplicates and variants are inserted right after the selected theme.
 */
#include "app/panels/GalleryPanel.h"

#include "app/panels/GalleryModel.h"
#include "colour/ThemeVariant.h"
#include "controls/ThemeTileDelegate.h"
#include "document/ThemeSetDocument.h"
#include "model/ThemeNames.h"
#include "platform/ErrorDisplay.h"

#include <QAction>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>

namespace {

// A quarter of the preview note.
constexpr QSize TilePictureSize(84, 69);

} // namespace

// FModel is parented to this panel, and the panel to the list view.
TGalleryPanel::TGalleryPanel(TThemeSetDocument &ADocument, const TControls &AControls)
    : QObject(AControls.lstGallery), FDocument(ADocument), FControls(AControls),
      FModel(new TGalleryModel(ADocument, TilePictureSize, this))
{
    QListView *view = FControls.lstGallery;
    // Tiles flow left to right and wrap; a list (not an icon view) so that
    // a drop moves the theme in the model instead of placing the tile.
    view->setViewMode(QListView::ListMode);
    view->setFlow(QListView::LeftToRight);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // InternalMove with MoveAction lets a drag only reorder rows within this view.
    view->setDragDropMode(QAbstractItemView::InternalMove);
    view->setDefaultDropAction(Qt::MoveAction);
    view->setDropIndicatorShown(true);
    view->setItemDelegate(new TThemeTileDelegate(TilePictureSize, view));
    view->setModel(FModel);
    view->installEventFilter(this);

    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &ACurrent) { FDocument.SetCurrent(ACurrent.row()); });
    connect(&FDocument, &TThemeSetDocument::CurrentChanged, this, &TGalleryPanel::ShowCurrent);
    // Inserts, removals, moves and resets can shift the current theme's row, so the selection is
    // placed again after each.
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &TGalleryPanel::ShowCurrent);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &TGalleryPanel::ShowCurrent);
    connect(FModel, &QAbstractItemModel::rowsMoved, this, &TGalleryPanel::ShowCurrent);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TGalleryPanel::ShowCurrent);

    connect(FControls.btnDuplicate, &QPushButton::clicked, this, &TGalleryPanel::Duplicate);
    connect(FControls.btnImport, &QPushButton::clicked, this, &TGalleryPanel::Import);
    connect(FControls.btnDarkVariant, &QPushButton::clicked, this, &TGalleryPanel::AddDarkVariant);
    connect(FControls.btnLightVariant, &QPushButton::clicked, this, &TGalleryPanel::AddLightVariant);
    connect(FControls.btnFromBody, &QPushButton::clicked, this, &TGalleryPanel::DeriveFromBody);

    // Ctrl+D wherever the focus is within the gallery's page.
    auto *duplicate = new QAction(view->parentWidget());
    duplicate->setShortcut(Qt::CTRL | Qt::Key_D);
    duplicate->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view->parentWidget()->addAction(duplicate);
    connect(duplicate, &QAction::triggered, this, &TGalleryPanel::Duplicate);

    ShowCurrent();
}

void TGalleryPanel::ShowCurrent()
{
    const int current = FDocument.Current();
    QListView *view = FControls.lstGallery;
    const QModelIndex index = FModel->index(current);
    // Setting the index only when it differs ends the round trip through currentChanged and
    // SetCurrent once the two agree.
    if (index != view->currentIndex()) {
        if (index.isValid())
            view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        else
            view->selectionModel()->clear();
    }
    if (index.isValid())
        view->scrollTo(index);
    // Import stays enabled because it needs no selected theme.
    const bool selected = FDocument.IsTheme(current);
    for (QPushButton *button :
         {FControls.btnDuplicate, FControls.btnDarkVariant, FControls.btnLightVariant, FControls.btnFromBody})
        button->setEnabled(selected);
}

bool TGalleryPanel::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::KeyPress)
        return QObject::eventFilter(AWatched, AEvent);
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    // Modifiers must be Alt alone, so Alt with Shift passes on to the view. Returning true keeps
    // the view from also moving its current row.
    if (key->modifiers() == Qt::AltModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        MoveSelected(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Delete) {
        FDocument.DeleteTheme(FDocument.Current());
        return true;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

void TGalleryPanel::MoveSelected(int ADelta)
{
    const int current = FDocument.Current();
    // Alt+Up gives ADelta -1, so theme 2 is asked to move to 1.
    FDocument.MoveTheme(current, current + ADelta);
}

void TGalleryPanel::Duplicate()
{
    const int current = FDocument.Current();
    if (!FDocument.IsTheme(current))
        return;
    TColorTheme copy = FDocument.Theme(current);
    // The copy is named from the source's name and made unique against the names already in the
    // set.
    copy.FName = ThemeNames::Unique(QStringLiteral("%1 のコピー").arg(copy.FName), FDocument.Names());
    // Inserted at current+1, so it lands right after its source.
    FDocument.InsertThemes(current + 1, {copy}, QStringLiteral("テーマの複製"));
}

void TGalleryPanel::Import()
{
    if (!dlgImport.Execute(FControls.lstGallery->window()))
        return;
    // A failed import is shown as a message; cancelling the dialog does nothing.
    try {
        FDocument.ImportThemes(dlgImport.FileName());
    } catch (const std::exception &e) {
        TErrorDisplay::Show(QString::fromUtf8(e.what()));
    }
}

void TGalleryPanel::AddVariant(TMakeVariant AMake, TNameVariant AName, const QString &AText)
{
    const int current = FDocument.Current();
    if (!FDocument.IsTheme(current))
        return;
    const TColorTheme source = FDocument.Theme(current);
    TColorTheme variant = AMake(source);
    // The name is built from the source's name and the set's names, not from the variant's own.
    variant.FName = AName(source.FName, FDocument.Names());
    // Right after its source, so that the gallery shows the two side by side.
    FDocument.InsertThemes(current + 1, {variant}, AText);
}

void TGalleryPanel::AddDarkVariant()
{
    AddVariant(&ThemeVariant::MakeDark, &ThemeNames::DarkVariant, QStringLiteral("ダーク版を作る"));
}

void TGalleryPanel::AddLightVariant()
{
    AddVariant(&ThemeVariant::MakeLight, &ThemeNames::LightVariant, QStringLiteral("ライト版を作る"));
}

void TGalleryPanel::DeriveFromBody()
{
    const int current = FDocument.Current();
    // The whole theme record is replaced as one step, so colours and every other field go through
    // SetTheme together.
    if (FDocument.IsTheme(current))
        FDocument.SetTheme(current, ThemeVariant::DeriveFromBody(FDocument.Theme(current)), QStringLiteral("本体の色から"));
}
