/*
 * Builds each colour field's right-click menu when it is asked for. The constructor registers the
 * revert entry first and hooks every field's context-menu signal. Each request calls CreateMenu,
 * which reroutes the standard undo and redo to the document and then runs every registered entry
 * in order.
 */
#include "app/ColorFieldMenu.h"

#include "app/panels/ColorFields.h"
#include "controls/ColorEdit.h"
#include "document/ThemeSetDocument.h"

#include <QMenu>

TColorFieldMenu::TColorFieldMenu(TThemeSetDocument &ADocument, TColorFields &AFields)
    : QObject(&AFields), FDocument(ADocument)
{
    // Registered before the loop and before any other object can call AddEntry, so revert always
    // comes first among the added entries.
    AddEntry([this](QMenu &AMenu, TColorEdit &AEdit) { AddRevert(AMenu, AEdit); });
    for (TColorEdit *edit : AFields.Edits()) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint &APos) {
            QMenu *menu = CreateMenu(*edit);
            // The menu is popped up rather than executed, so nothing else deletes it; deleting on
            // close keeps each right-click from leaving a menu behind.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(edit->mapToGlobal(APos));
        });
    }
}

QMenu *TColorFieldMenu::CreateMenu(TColorEdit &AEdit)
{
    QMenu *menu = AEdit.createStandardContextMenu();
    // The field's own undo would undo behind the history's back.
    QUndoStack &history = FDocument.History();
    for (QAction *action : menu->actions()) {
        const bool undo = action->objectName() == QLatin1String("edit-undo");
        if (!undo && action->objectName() != QLatin1String("edit-redo"))
            continue;
        // Cutting the action's own connections stops the field's text undo; enabled state is taken
        // from the history once, when the menu is built.
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setEnabled(undo ? history.canUndo() : history.canRedo());
        connect(action, &QAction::triggered, &FDocument, undo ? &TThemeSetDocument::Undo : &TThemeSetDocument::Redo);
    }
    menu->addSeparator();
    for (const TEntry &entry : std::as_const(FEntries))
        entry(*menu, AEdit);
    return menu;
}

void TColorFieldMenu::AddRevert(QMenu &AMenu, TColorEdit &AEdit)
{
    QAction *revert = AMenu.addAction(QStringLiteral("保存時の色に戻す"));
    const int index = FDocument.Current();
    const TColorSlot slot = AEdit.Slot();
    const std::optional<TAlphaColor> saved = FDocument.SavedColor(index, slot);
    // Enabled only when a saved colour exists and either the theme's stored colour or the field's
    // shown colour differs from it.
    revert->setEnabled(saved && (*saved != ColorOf(FDocument.Theme(index), slot) || *saved != AEdit.Color()));
    if (!saved)
        return;
    // index and slot are fixed now, so the revert targets the theme that was current when the menu
    // opened.
    connect(revert, &QAction::triggered, &FDocument, [this, index, slot, color = *saved] {
        FDocument.SetColor(index, slot, color, QStringLiteral("保存時の色に戻す"));
    });
}
