#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QMenu;
class TColorEdit;
class TColorFields;
class TThemeSetDocument;

// The context menu of the seven colour fields: Qt's standard edit menu
// (its undo and redo working on the document's edit history), then the
// entries added here, each built afresh for the field it opens on.
class TColorFieldMenu : public QObject
{
public:
    // Adds its actions for AEdit to AMenu.
    using TEntry = std::function<void(QMenu &AMenu, TColorEdit &AEdit)>;

    TColorFieldMenu(TThemeSetDocument &ADocument, TColorFields &AFields);

    // Entries appear in the order they were added, after a separator.
    void AddEntry(TEntry AEntry) { FEntries.append(std::move(AEntry)); }
    // The menu for AEdit; the caller owns it.
    QMenu *CreateMenu(TColorEdit &AEdit);

private:
    // "保存時の色に戻す": the colour the field's theme had when last opened
    // or saved, as one undoable step.
    void AddRevert(QMenu &AMenu, TColorEdit &AEdit);

    TThemeSetDocument &FDocument;
    QList<TEntry> FEntries;
};
