#pragma once

#include <QList>
#include <QKeySequence>
#include <QObject>

class QToolButton;
class TEditHistory;
class TfrmMain;

// Undo and redo for the whole window: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z
// wherever the focus is (the text fields' own undo stays out of the way),
// and two small buttons between the open and save buttons.
class TUndoControls : public QObject
{
public:
    explicit TUndoControls(TfrmMain &AWindow);

    QToolButton *UndoButton() const { return FUndoButton; }
    QToolButton *RedoButton() const { return FRedoButton; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QToolButton *AddButton(const QString &AText, const QString &AToolTip, int ALeft);

    TfrmMain &FWindow;
    QList<QKeySequence> FKeys;
    QToolButton *FUndoButton;
    QToolButton *FRedoButton;
};
