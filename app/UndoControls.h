#pragma once

#include <QList>
#include <QKeySequence>
#include <QObject>

class QToolButton;
class TThemeSetDocument;

// Undo and redo for the whole window: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z
// wherever the focus is (the text fields' own undo stays out of the way),
// and two small buttons between the open and save buttons.
class TUndoControls : public QObject
{
public:
    // The keys work anywhere in AWindow; the buttons go into the row of
    // ABeside, within its parent.
    TUndoControls(TThemeSetDocument &ADocument, QWidget &AWindow, QWidget &ABeside);

    QToolButton *UndoButton() const { return FUndoButton; }
    QToolButton *RedoButton() const { return FRedoButton; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QToolButton *AddButton(const QString &AText, const QString &AToolTip, int ALeft);

    QWidget &FWindow;
    QWidget &FBeside;
    QList<QKeySequence> FKeys;
    QToolButton *FUndoButton;
    QToolButton *FRedoButton;
};
