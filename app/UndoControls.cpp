/*
 * Wires window-wide undo and redo. Two window actions carry the shortcuts, and two tool buttons
 * sit in ABeside's row. All four call the document's Undo and Redo, and the history's canUndo and
 * canRedo signals keep each one's enabled state. An application-wide event filter stops any widget
 * of this window from claiming those keys, so they reach the window actions.
 */
#include "app/UndoControls.h"

#include "document/ThemeSetDocument.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

TUndoControls::TUndoControls(TThemeSetDocument &ADocument, QWidget &AWindow, QWidget &ABeside)
    : QObject(&AWindow), FWindow(AWindow), FBeside(ABeside),
      FUndoButton(AddButton(QStringLiteral("↶"), QStringLiteral("元に戻す (Ctrl+Z)"), 158)),
      FRedoButton(AddButton(QStringLiteral("↷"), QStringLiteral("やり直し (Ctrl+Y)"), 186))
{
    FUndoButton->setObjectName(QStringLiteral("btnUndo"));
    FRedoButton->setObjectName(QStringLiteral("btnRedo"));
    auto *undo = new QAction(QStringLiteral("元に戻す"), &FWindow);
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    auto *redo = new QAction(QStringLiteral("やり直し"), &FWindow);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction *action : {undo, redo}) {
        // FKeys collects every shortcut of both actions (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z), which the
        // event filter looks up.
        FKeys << action->shortcuts();
        FWindow.addAction(action);
    }
    connect(undo, &QAction::triggered, &ADocument, &TThemeSetDocument::Undo);
    connect(redo, &QAction::triggered, &ADocument, &TThemeSetDocument::Redo);
    connect(FUndoButton, &QToolButton::clicked, &ADocument, &TThemeSetDocument::Undo);
    connect(FRedoButton, &QToolButton::clicked, &ADocument, &TThemeSetDocument::Redo);
    QUndoStack &stack = ADocument.History();
    connect(&stack, &QUndoStack::canUndoChanged, FUndoButton, &QWidget::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, FRedoButton, &QWidget::setEnabled);
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // The change signals fire only on later changes, so the buttons take the history's present
    // state here.
    FUndoButton->setEnabled(stack.canUndo());
    FRedoButton->setEnabled(stack.canRedo());
    // Installed on the application, because ShortcutOverride goes to the focused widget, which may
    // be any child of the window.
    qApp->installEventFilter(this);
}

QToolButton *TUndoControls::AddButton(const QString &AText, const QString &AToolTip, int ALeft)
{
    // In the gap between "開く" and "保存", level with them.
    auto *button = new QToolButton(FBeside.parentWidget());
    button->setText(AText);
    button->setToolTip(AToolTip);
    // Same top and height as ABeside in the same parent, so the buttons line up with that row.
    button->setGeometry(ALeft, FBeside.y(), 24, FBeside.height());
    return button;
}

bool TUndoControls::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // A text field claims Ctrl+Z for its own undo; in this window the edit
    // history takes it instead.
    if (AEvent->type() == QEvent::ShortcutOverride && AWatched->isWidgetType()
        && static_cast<QWidget *>(AWatched)->window() == &FWindow) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        if (FKeys.contains(QKeySequence(key->keyCombination()))) {
            // Ignoring the override while consuming it tells Qt the widget does not want the key,
            // so it is dispatched as the window's shortcut instead.
            AEvent->ignore();
            return true;
        }
    }
    return QObject::eventFilter(AWatched, AEvent);
}
