#pragma once

#include "document/MetadataField.h"
#include "model/ColorSlot.h"
#include "model/ColorTheme.h"
#include "store/FileIdentity.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUndoStack>

#include <optional>

// The theme set being designed: the program-wide theme registry with its
// descriptive texts, the file the set belongs to, which theme is selected,
// and the edit history. It is the one way the designer reads and changes the
// set; every edit is an undoable step, and the signals say what changed so
// that the window and its panels, all views of it, can follow.
class TThemeSetDocument : public QObject
{
    Q_OBJECT

public:
    explicit TThemeSetDocument(QObject *AParent = nullptr);

    // --- Reading ---
    int Count() const;
    bool IsTheme(int AIndex) const { return AIndex >= 0 && AIndex < Count(); }
    TColorTheme Theme(int AIndex) const;
    // The first theme named AName, -1 for none.
    int IndexOf(const QString &AName) const;
    // Every theme's name, in set order.
    QStringList Names() const;
    QString Metadata(TMetadataField AField) const;
    // The theme-set file being edited: last opened or saved, or the data
    // folder's set read at start; empty for a set from no file.
    QString FilePath() const { return FFilePath; }
    // What that file held when the set was last read from or written to it;
    // null for a set from no file.
    const TFileIdentity &FileIdentity() const { return FIdentity; }
    // True when writing APath would overwrite a change made elsewhere: it
    // is the file being edited and no longer holds what the set last read
    // from or wrote to it. A missing file holds nothing to lose.
    bool ChangedOnDisk(const QString &APath) const;
    // The selected theme, -1 for none. Selecting is no edit.
    int Current() const { return FCurrent; }
    void SetCurrent(int AIndex);
    // The theme the window shows: the selected one, or a new theme's
    // colours when none is selected.
    TColorTheme ShownTheme() const;
    // Whether picture paths are stored relative to the data folder.
    bool RelativePaths() const { return FRelativePaths; }
    // The colour ASlot had in the theme at AIndex when the set was last
    // opened or saved; none for a theme added since.
    std::optional<TAlphaColor> SavedColor(int AIndex, TColorSlot ASlot) const;

    QUndoStack &History() { return FHistory; }
    bool IsClean() const { return FHistory.isClean(); }

    // --- Edits: each an undoable step ---
    // A whole colour (picker, paste, fix ...); AText names the step.
    void SetColor(int AIndex, TColorSlot ASlot, TAlphaColor AColor, const QString &AText);
    // A typed colour: a run of typing in one field is one step.
    void TypeColor(int AIndex, TColorSlot ASlot, TAlphaColor AColor);
    // The stored picture path; typing runs merge.
    void SetBackFile(int AIndex, const QString &AStoredPath);
    // The picture's opacity, 0 to 1; one drag or a run of spins is one step.
    void SetOpacity(int AIndex, float AOpacity);
    // The whole theme at AIndex (rename, a readable fix, a proposal ...).
    void SetTheme(int AIndex, const TColorTheme &ATheme, const QString &AText);
    // Inserts AThemes at AIndex and selects the first of them.
    void InsertThemes(int AIndex, const QList<TColorTheme> &AThemes, const QString &AText);
    void DeleteTheme(int AIndex);
    // Moves the theme at AFrom to ATo, selected.
    void MoveTheme(int AFrom, int ATo);
    void SetMetadata(TMetadataField AField, const QString &AText);
    // Switches the path mode, storing the selected theme's picture path in
    // the new form (a step only when that path changes).
    void SetRelativePaths(bool ARelative);
    // The whole set (themes and descriptive texts) replaced by the theme-set
    // JSON AJson in one step; throws with the reason when it is no theme set,
    // and nothing changes then.
    void ReplaceSet(const QString &AJson, const QString &AText);

    // The edit that follows starts a step of its own.
    void EndRun() { ++FRun; }
    int Run() const { return FRun; }
    void Undo();
    void Redo();

    // --- Files ---
    // Reads the theme set in APath and makes it the document, with a new
    // history; throws with the reason when it cannot be read or is no theme
    // set, and nothing changes then.
    void Open(const QString &APath);
    // Adds the themes of the theme-set file APath at the end in one step,
    // each renamed " (2)", " (3)" ... when its name is taken; throws with
    // the reason when the file cannot be read or is no theme set, and
    // nothing changes then.
    void ImportThemes(const QString &APath);
    // Writes the set to APath and makes it the file being edited; throws
    // with the reason, and nothing changes then.
    void SaveAs(const QString &APath);
    // A new history over the registry as it stands, selecting its first
    // theme; APath is the file it came from.
    void Reset(const QString &APath);

    // --- For the edit commands: apply a change without recording it ---
    void WriteTheme(int AIndex, const TColorTheme &ATheme);
    void WriteInsert(int AIndex, const TColorTheme &ATheme, int AId);
    // Removes the theme at AIndex and returns its identity.
    int WriteRemove(int AIndex);
    void WriteMove(int AFrom, int ATo);
    void WriteMetadata(TMetadataField AField, const QString &AText);
    void WriteRelativePaths(bool ARelative);
    // Replaces the whole set with the theme-set JSON AJson, known to parse.
    void WriteSet(const QString &AJson);
    int NewThemeId() { return FNextId++; }

Q_SIGNALS:
    void ThemeChanged(int AIndex);
    void ThemeInserted(int AIndex);
    void ThemeRemoved(int AIndex);
    void ThemeMoved(int AFrom, int ATo);
    void MetadataChanged(TMetadataField AField);
    // The whole set was replaced (opened, or a new history begun).
    void SetReplaced();
    void FilePathChanged(const QString &APath);
    void CurrentChanged(int AIndex);
    void RelativePathsChanged(bool ARelative);
    void CleanChanged(bool AClean);

private:
    void Push(QUndoCommand *ACommand);
    void MarkSaved();

    QUndoStack FHistory;
    QString FFilePath;
    TFileIdentity FIdentity;
    int FCurrent = -1;
    bool FRelativePaths = false;
    int FRun = 0;
    // An identity per theme, index-aligned, and the saved theme of each.
    QList<int> FThemeIds;
    QHash<int, TColorTheme> FSaved;
    int FNextId = 0;
};
