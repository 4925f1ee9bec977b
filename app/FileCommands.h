#pragma once

#include "platform/FileDialog.h"

#include <QObject>

class QWidget;
class TThemeSetDocument;
class TUnsavedChanges;

// The theme-set file commands of the window: open and save through their
// dialogs, open a given file, and the question before unsaved changes are
// given up. Each keeps its own dialog with its last file name.
class TFileCommands : public QObject
{
    Q_OBJECT

public:
    // AWindow parents the dialogs and questions.
    TFileCommands(TThemeSetDocument &ADocument, QWidget &AWindow);

    // Asks about unsaved changes, then for a file, and opens it.
    void Open();
    // Opens APath, asking nothing; throws with the reason when it cannot be
    // read or is no theme set, and nothing changes then.
    void LoadThemeSet(const QString &APath);
    // Asks about unsaved changes, then opens APath; an error is shown.
    void OpenAsked(const QString &APath);
    // Asks for a file and saves the set (名前を付けて保存); false when
    // cancelled or the write failed (the error is shown).
    bool SaveThemeSet();
    // Saves the set to the file being edited, asking for a name only when
    // there is none; false when cancelled or the write failed.
    bool Save();
    // True when the set being edited may be given up: nothing is unsaved,
    // or the user saved it or chose not to.
    bool MayDiscard();

    TFileDialog &OpenDialog() { return dlgOpen; }
    TFileDialog &SaveDialog() { return dlgSave; }

Q_SIGNALS:
    // A theme-set file was opened or saved.
    void ThemeSetFileUsed(const QString &APath);

private:
    // Writes the set to APath; false when the user did not agree to
    // replace it or the write failed (shown).
    bool WriteTo(const QString &APath);
    // Presets ADialog's file name and folder: its own last name, or the
    // data folder's theme set.
    void PrepareFileDialog(TFileDialog &ADialog);

    TThemeSetDocument &FDocument;
    QWidget &FWindow;
    TUnsavedChanges *FUnsavedChanges;
    TFileDialog dlgOpen{TFileDialog::TKind::Open, QStringLiteral("Json|*.json"), QStringLiteral(".json")};
    TFileDialog dlgSave{TFileDialog::TKind::Save, QStringLiteral("Json|*.json|txt|*.txt"), QStringLiteral(".json")};
};
