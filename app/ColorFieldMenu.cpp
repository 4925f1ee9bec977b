#include "app/ColorFieldMenu.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "controls/ColorEdit.h"

#include <QMenu>

TColorFieldMenu::TColorFieldMenu(TfrmMain &AWindow) : QObject(&AWindow), FWindow(AWindow)
{
    AddEntry([this](QMenu &AMenu, TColorEdit &AEdit) { AddRevert(AMenu, AEdit); });
    for (TColorSlot slot : AllColorSlots) {
        TColorEdit *edit = FWindow.ColorEdit(slot);
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint &APos) {
            QMenu *menu = CreateMenu(*edit);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(edit->mapToGlobal(APos));
        });
    }
}

QMenu *TColorFieldMenu::CreateMenu(TColorEdit &AEdit)
{
    QMenu *menu = AEdit.createStandardContextMenu();
    // The field's own undo would undo behind the history's back.
    TEditHistory &history = FWindow.History();
    for (QAction *action : menu->actions()) {
        const bool undo = action->objectName() == QLatin1String("edit-undo");
        if (!undo && action->objectName() != QLatin1String("edit-redo"))
            continue;
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        action->setEnabled(undo ? history.Stack().canUndo() : history.Stack().canRedo());
        connect(action, &QAction::triggered, &history, undo ? &TEditHistory::Undo : &TEditHistory::Redo);
    }
    menu->addSeparator();
    for (const TEntry &entry : std::as_const(FEntries))
        entry(*menu, AEdit);
    return menu;
}

void TColorFieldMenu::AddRevert(QMenu &AMenu, TColorEdit &AEdit)
{
    QAction *revert = AMenu.addAction(QStringLiteral("保存時の色に戻す"));
    const int index = FWindow.GetSelectedIndex();
    const TColorSlot slot = AEdit.Slot();
    const std::optional<TAlphaColor> saved = FWindow.History().SavedColor(index, slot);
    revert->setEnabled(saved && (*saved != ColorOf(TColorThemes::Items(index), slot) || *saved != AEdit.Color()));
    if (!saved)
        return;
    connect(revert, &QAction::triggered, &FWindow, [this, index, slot, color = *saved] {
        FWindow.History().SetColor(index, slot, color, QStringLiteral("保存時の色に戻す"));
    });
}
