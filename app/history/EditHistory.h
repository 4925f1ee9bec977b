#pragma once

#include "model/ColorSlot.h"
#include "app/history/MetadataField.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUndoStack>

#include <optional>

class TfrmMain;

// The designer's edit history: one undo stack over every edit of the theme
// set. Each edit is a command that stores its change in the registry and
// shows it in the window; undo and redo store and show without the editors'
// change handling storing anything again. The stack's clean state is the
// last opened or saved set, and the window's modified mark follows it.
class TEditHistory : public QObject
{
    Q_OBJECT

public:
    explicit TEditHistory(TfrmMain &AWindow);

    QUndoStack &Stack() { return FStack; }
    TfrmMain &Window() { return FWindow; }

    // One step that stores AColor as ASlot's colour of the theme at
    // AThemeIndex (as a typed colour is stored), then shows that theme in
    // the window. AText names the step. Never merged with typing.
    void SetColor(int AThemeIndex, TColorSlot ASlot, TAlphaColor AColor, const QString &AText);
    // One step that replaces the whole theme at AThemeIndex (colours, name,
    // background path and opacity), then shows it.
    void SetTheme(int AThemeIndex, const TColorTheme &ATheme, const QString &AText);

    // Edits made in the window's editors, which show them already. A run of
    // like edits (typing in one field, one drag of the opacity track, spin
    // presses and wheel turns) is one step.
    void TypeColor(int AThemeIndex, TColorSlot ASlot, const QString &ABefore, const QString &AAfter);
    void EditBackFile(int AThemeIndex, const QString &AStoredPath, const QString &ABefore, const QString &AAfter);
    void SetRelative(int AThemeIndex, bool AChecked, const QString &AStoredPath);
    void SetOpacity(int AThemeIndex, int ABeforeTrack, int AAfterTrack);
    void EditMetadata(TMetadataField AField, const QString &AText);
    void AddTheme(const TColorTheme &ATheme);
    void DeleteTheme(int AThemeIndex);

    // The edit that follows starts a step of its own.
    void EndRun() { ++FRun; }
    int Run() const { return FRun; }

    void Undo();
    void Redo();
    bool IsClean() const { return FStack.isClean(); }
    // The set as it is now was saved: the clean state, and the colours
    // that "revert" goes back to.
    void MarkSaved();
    // A new history for a set just opened (or the one at start).
    void Reset();
    // The colour ASlot had in the theme at AThemeIndex when the set was last
    // opened or saved; none for a theme added since.
    std::optional<TAlphaColor> SavedColor(int AThemeIndex, TColorSlot ASlot) const;

    // For the commands: put a theme into the registry or take it out,
    // keeping its identity for SavedColor.
    void InsertTheme(int AIndex, const TColorTheme &ATheme, int AId);
    int RemoveTheme(int AIndex);
    int NewThemeId() { return FNextId++; }

private:
    void Push(QUndoCommand *ACommand);

    TfrmMain &FWindow;
    QUndoStack FStack;
    int FRun = 0;
    // An identity per registry entry, index-aligned, and the saved theme of
    // each identity.
    QList<int> FThemeIds;
    QHash<int, TColorTheme> FSaved;
    int FNextId = 0;
};
