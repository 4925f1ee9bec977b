/*
 * Keeps the theme combo box in step with the document and turns its buttons into document edits.
 * Document signals patch the rows in place under a signal blocker, so that a programmatic change
 * never echoes back as a selection; only a row chosen by the user reaches SetCurrent. Adds,
 * renames and deletes go through the document, whose signals then update the list.
 */
#include "app/panels/ThemeListPanel.h"

#include "app/frmInputName.h"
#include "document/ThemeSetDocument.h"
#include "model/ThemeNames.h"
#include "model/ThemeRules.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QToolButton>

TThemeListPanel::TThemeListPanel(TThemeSetDocument &ADocument, const TControls &AControls)
    : QObject(AControls.cmbbxThemes), FDocument(ADocument), FControls(AControls)
{
    connect(FControls.btnAdd, &QToolButton::clicked, this, &TThemeListPanel::btnAddClick);
    connect(FControls.btnEditName, &QToolButton::clicked, this, &TThemeListPanel::btnEditNameClick);
    connect(FControls.btnDelete, &QToolButton::clicked, this, &TThemeListPanel::btnDeleteClick);
    connect(FControls.cmbbxThemes, &QComboBox::currentIndexChanged, this, &TThemeListPanel::cmbbxThemesChange);

    QComboBox *rows = FControls.cmbbxThemes;
    connect(&FDocument, &TThemeSetDocument::SetReplaced, this, &TThemeListPanel::FillThemeList);
    connect(&FDocument, &TThemeSetDocument::ThemeChanged, this, [this, rows](int AIndex) {
        const QString name = FDocument.Theme(AIndex).FName;
        // Compared first, so an edit that keeps the name, such as a colour change, leaves the row
        // alone.
        if (rows->itemText(AIndex) != name)
            rows->setItemText(AIndex, name);
    });
    connect(&FDocument, &TThemeSetDocument::ThemeInserted, this, [this, rows](int AIndex) {
        const QSignalBlocker quiet(rows);
        rows->insertItem(AIndex, FDocument.Theme(AIndex).FName);
        // The current row is read back from the document, because inserting a row before the
        // current one shifts the box's index.
        rows->setCurrentIndex(FDocument.Current());
    });
    connect(&FDocument, &TThemeSetDocument::ThemeRemoved, this, [this, rows](int AIndex) {
        const QSignalBlocker quiet(rows);
        rows->removeItem(AIndex);
        rows->setCurrentIndex(FDocument.Current());
    });
    connect(&FDocument, &TThemeSetDocument::ThemeMoved, this, [this, rows](int AFrom, int ATo) {
        const QSignalBlocker quiet(rows);
        // The name is read before removal, since row AFrom is gone afterwards; inserting after the
        // removal puts it at index ATo of the final order.
        const QString name = rows->itemText(AFrom);
        rows->removeItem(AFrom);
        rows->insertItem(ATo, name);
        rows->setCurrentIndex(FDocument.Current());
    });
    connect(&FDocument, &TThemeSetDocument::CurrentChanged, this, [rows](int AIndex) {
        const QSignalBlocker quiet(rows);
        rows->setCurrentIndex(AIndex);
    });
    FillThemeList();
}

void TThemeListPanel::FillThemeList()
{
    QComboBox *rows = FControls.cmbbxThemes;
    const QSignalBlocker quiet(rows);
    rows->clear();
    for (int i = 0; i < FDocument.Count(); ++i)
        rows->addItem(FDocument.Theme(i).FName);
    // An index of -1 leaves no row current.
    rows->setCurrentIndex(FDocument.Current());
}

void TThemeListPanel::cmbbxThemesChange()
{
    // Reached only by the user's choice, since every programmatic change blocks the box's signals.
    FDocument.SetCurrent(FControls.cmbbxThemes->currentIndex());
}

void TThemeListPanel::btnAddClick()
{
    TColorTheme theme;
    // The new name is chosen against the existing names, and the theme is appended after the last
    // one.
    ThemeRules::InitNewTheme(theme, ThemeNames::NewTheme(FDocument.Names()));
    FDocument.InsertThemes(FDocument.Count(), {theme}, QStringLiteral("テーマの追加"));
}

void TThemeListPanel::btnEditNameClick()
{
    const int index = FDocument.Current();
    // Nothing happens when no theme is selected.
    if (!FDocument.IsTheme(index))
        return;
    TColorTheme theme = FDocument.Theme(index);
    // The name is edited on a copy, so a cancelled dialog leaves the document untouched.
    if (!InputThemeName(theme.FName, FControls.cmbbxThemes->window()))
        return;
    FDocument.SetTheme(index, theme, QStringLiteral("テーマ名の変更"));
}

void TThemeListPanel::btnDeleteClick()
{
    FDocument.DeleteTheme(FDocument.Current());
}
