/*
 * Keeps the program-wide theme registry (TColorThemes) together with its edit history, selection,
 * file path and file identity. Each public edit checks its input, drops a no-op, and pushes an
 * undo command. QUndoStack::push runs the command at once, and the command applies its change
 * through the Write methods, which change the registry and emit the matching signal. FThemeIds
 * gives every theme an identity that follows it through inserts, removals and moves. MarkSaved
 * stores a copy of each theme under that identity in FSaved, so SavedColor can look up a moved
 * theme's saved colours. Reset and Open begin a new history, and EndRun ends a run of merging
 * edits.
 */
#include "document/ThemeSetDocument.h"

#include "document/DeleteThemeCommand.h"
#include "document/InsertThemesCommand.h"
#include "document/MetadataCommand.h"
#include "document/MoveThemeCommand.h"
#include "document/RelativePathCommand.h"
#include "document/ReplaceSetCommand.h"
#include "document/ThemeEditCommand.h"
#include "model/ColorThemes.h"
#include "model/ThemeNames.h"
#include "model/ThemeRules.h"
#include "model/ThemeSetJsonReader.h"
#include "store/CodedError.h"
#include "store/DataFolder.h"
#include "store/RegularFile.h"
#include "store/ThemeSetFile.h"

#include <QFileInfo>

namespace {

// AJson as a theme set; throws the code NotAThemeSet with AWhere and why
// when it is none.
TColorThemesJSON ParsedSet(const QString &AJson, const QString &AWhere)
{
    TColorThemesJSON set;
    // A non-empty result from Parse carries the reason, which goes into the thrown error along
    // with AWhere.
    if (const auto error = TThemeSetJsonReader::Parse(AJson, set))
        throw ECodedError(TThemeSetErrorCode::NotAThemeSet, {AWhere, error->ToString()});
    return set;
}

} // namespace

TThemeSetDocument::TThemeSetDocument(QObject *AParent) : QObject(AParent)
{
    // Forwards the stack's clean state so that views can show whether the set has been saved.
    connect(&FHistory, &QUndoStack::cleanChanged, this, &TThemeSetDocument::CleanChanged);
    // A set that comes from no file is new: it is created today.
    if (!TColorThemes::Loaded && TColorThemes::CreateDate.isEmpty())
        TColorThemes::CreateDate = ThemeRules::TodayCreateDate();
    // The set belongs to the data folder's file only when it came from it:
    // the built-in themes that stand in for a file that cannot be used are
    // saved nowhere unasked.
    const bool fromFile = TColorThemes::Loaded && TColorThemes::StartupError.isEmpty();
    // Reset clears FThemeIds, so MarkSaved gives every loaded theme a new identity and takes it as
    // the saved state.
    Reset(fromFile ? TColorThemes::Filename : QString());
    // Set after Reset, which leaves FIdentity alone; a set from no file has an empty path, and
    // ChangedOnDisk is false for it.
    FIdentity = fromFile ? TColorThemes::FileIdentity : TFileIdentity();
}

int TThemeSetDocument::Count() const
{
    return TColorThemes::Count();
}

TColorTheme TThemeSetDocument::Theme(int AIndex) const
{
    return TColorThemes::Items(AIndex);
}

int TThemeSetDocument::IndexOf(const QString &AName) const
{
    return TColorThemes::IndexOf(AName);
}

QStringList TThemeSetDocument::Names() const
{
    QStringList names;
    for (int i = 0; i < Count(); ++i)
        names << Theme(i).FName;
    return names;
}

QString TThemeSetDocument::Metadata(TMetadataField AField) const
{
    return MetadataText(AField);
}

void TThemeSetDocument::SetCurrent(int AIndex)
{
    // An out-of-range index clears the selection: SetCurrent(7) on a set of 3 themes gives -1.
    if (!IsTheme(AIndex))
        AIndex = -1;
    if (AIndex == FCurrent)
        return;
    FCurrent = AIndex;
    // Edits to the newly selected theme must not merge into a run begun on the old one.
    EndRun();
    Q_EMIT CurrentChanged(FCurrent);
}

TColorTheme TThemeSetDocument::ShownTheme() const
{
    if (IsTheme(FCurrent))
        return Theme(FCurrent);
    TColorTheme defaults;
    // With no selection, the window shows a theme built from the defaults with an empty name.
    return ThemeRules::InitNewTheme(defaults, QString());
}

std::optional<TAlphaColor> TThemeSetDocument::SavedColor(int AIndex, TColorSlot ASlot) const
{
    // When the identities are out of step with the registry, no saved colour is known, so none is
    // returned rather than a wrong one.
    if (!IsTheme(AIndex) || FThemeIds.size() != Count())
        return std::nullopt;
    // Looks up by identity, not index. A theme moved from 0 to 2 still finds its saved colours,
    // and a theme inserted since the save has an identity missing from FSaved.
    const auto saved = FSaved.constFind(FThemeIds.at(AIndex));
    if (saved == FSaved.constEnd())
        return std::nullopt;
    return ColorOf(*saved, ASlot);
}

// --- Edits ---

void TThemeSetDocument::Push(QUndoCommand *ACommand)
{
    // The stack owns the command and calls its redo at once, which is what applies the change.
    FHistory.push(ACommand);
}

void TThemeSetDocument::SetColor(int AIndex, TColorSlot ASlot, TAlphaColor AColor, const QString &AText)
{
    if (!IsTheme(AIndex))
        return;
    TColorTheme theme = Theme(AIndex);
    SetColorOf(theme, ASlot, AColor);
    SetTheme(AIndex, theme, AText);
}

void TThemeSetDocument::TypeColor(int AIndex, TColorSlot ASlot, TAlphaColor AColor)
{
    if (!IsTheme(AIndex))
        return;
    const TColorTheme before = Theme(AIndex);
    TColorTheme after = before;
    SetColorOf(after, ASlot, AColor);
    // Equal colours push nothing. ColorTypingId and the slot go to the command so that a run of
    // typing in one field can become one step.
    if (after != before)
        Push(new TThemeEditCommand(*this, QStringLiteral("色の入力"), AIndex, before, after,
                                   TEditCommand::ColorTypingId, int(ASlot)));
}

void TThemeSetDocument::SetBackFile(int AIndex, const QString &AStoredPath)
{
    if (!IsTheme(AIndex))
        return;
    const TColorTheme before = Theme(AIndex);
    TColorTheme after = before;
    after.FBackFile = AStoredPath;
    // The opacity may change along with the path, so before and after are compared only after both
    // are set.
    ThemeRules::StartPictureOpacity(before, after);
    if (after != before)
        Push(new TThemeEditCommand(*this, QStringLiteral("背景画像ファイルの変更"), AIndex, before, after,
                                   TEditCommand::BackFileTypingId));
}

void TThemeSetDocument::SetOpacity(int AIndex, float AOpacity)
{
    if (!IsTheme(AIndex))
        return;
    const TColorTheme before = Theme(AIndex);
    TColorTheme after = before;
    after.FBackOpacity = AOpacity;
    if (after != before)
        Push(new TThemeEditCommand(*this, QStringLiteral("背景画像不透明度の変更"), AIndex, before, after,
                                   TEditCommand::OpacityRunId));
}

void TThemeSetDocument::SetTheme(int AIndex, const TColorTheme &ATheme, const QString &AText)
{
    if (IsTheme(AIndex) && Theme(AIndex) != ATheme)
        Push(new TThemeEditCommand(*this, AText, AIndex, Theme(AIndex), ATheme));
}

void TThemeSetDocument::InsertThemes(int AIndex, const QList<TColorTheme> &AThemes, const QString &AText)
{
    if (AThemes.isEmpty())
        return;
    // Clamped so that a negative index inserts at the front and one past the end appends.
    Push(new TInsertThemesCommand(*this, AText, std::clamp(AIndex, 0, Count()), AThemes));
}

void TThemeSetDocument::DeleteTheme(int AIndex)
{
    if (IsTheme(AIndex))
        Push(new TDeleteThemeCommand(*this, AIndex));
}

void TThemeSetDocument::MoveTheme(int AFrom, int ATo)
{
    // Both ends must be existing themes, and a move onto itself is no step.
    if (IsTheme(AFrom) && IsTheme(ATo) && AFrom != ATo)
        Push(new TMoveThemeCommand(*this, AFrom, ATo));
}

void TThemeSetDocument::SetMetadata(TMetadataField AField, const QString &AText)
{
    if (Metadata(AField) != AText)
        Push(new TMetadataCommand(*this, AField, Metadata(AField), AText));
}

void TThemeSetDocument::SetRelativePaths(bool ARelative)
{
    if (ARelative == FRelativePaths)
        return;
    // The mode is a setting of the window; a step only where it rewrites
    // the selected theme's stored path.
    if (IsTheme(FCurrent)) {
        const TColorTheme before = Theme(FCurrent);
        TColorTheme after = before;
        // The stored path is made absolute first, so either mode starts from the same full path.
        const QString full = TDataFolder::GetAbsolutePath(before.FBackFile);
        after.FBackFile = ARelative ? TDataFolder::GetRelativePath(full) : full;
        if (after != before) {
            // One command carries both the mode and the path, so undo restores them together.
            Push(new TRelativePathCommand(*this, ARelative, FCurrent, before, after));
            return;
        }
    }
    // With no selection, or a path that reads the same in both forms, the mode changes without a
    // history entry.
    WriteRelativePaths(ARelative);
}

void TThemeSetDocument::ReplaceSet(const QString &AJson, const QString &AText)
{
    // Parsing only checks the text and throws before anything changes; the command keeps the JSON
    // text, not the parsed set.
    ParsedSet(AJson, AText);
    const QString before = TColorThemes::AsJSON();
    // A set whose JSON text matches the current text exactly adds no step.
    if (before != AJson)
        Push(new TReplaceSetCommand(*this, AText, before, AJson));
}

void TThemeSetDocument::Undo()
{
    // Ends the run so that the next edit does not merge into the step just undone or redone.
    FHistory.undo();
    EndRun();
}

void TThemeSetDocument::Redo()
{
    FHistory.redo();
    EndRun();
}

// --- Files ---

bool TThemeSetDocument::ChangedOnDisk(const QString &APath) const
{
    // False for a set from no file, for another file, or for a file that no longer exists.
    return !FFilePath.isEmpty() && TRegularFile::SameFile(APath, FFilePath) && QFileInfo::exists(APath)
           && !FIdentity.Matches(APath);
}

void TThemeSetDocument::Open(const QString &APath)
{
    TFileIdentity identity;
    const QString text = TThemeSetFile::ReadText(APath, &identity);
    // A file that is no theme set is refused before the registry is touched:
    // the themes being edited stay.
    TColorThemes::AssignSet(ParsedSet(text, APath));
    // The identity and path are taken only after AssignSet succeeds, so a failed open leaves both
    // as they were.
    FIdentity = identity;
    Reset(QFileInfo(APath).absoluteFilePath());
}

void TThemeSetDocument::ImportThemes(const QString &APath)
{
    // Throws before any name is checked if the file cannot be read or holds no theme set.
    QList<TColorTheme> themes = TColorThemes::ThemesOf(ParsedSet(TThemeSetFile::ReadText(APath), APath));
    // The registry finds themes by name: each imported one gets a name that
    // neither the set nor an earlier imported theme has.
    QStringList taken = Names();
    for (TColorTheme &theme : themes) {
        theme.FName = ThemeNames::Unique(theme.FName, taken);
        // Each new name is added to the taken list, so two imported themes named alike also get
        // different names.
        taken.append(theme.FName);
    }
    InsertThemes(Count(), themes, QStringLiteral("テーマの取り込み"));
}

void TThemeSetDocument::SaveAs(const QString &APath)
{
    // If Write throws, MarkSaved and the path change are skipped, and the history stays dirty.
    // Write updates FIdentity through the pointer.
    TThemeSetFile::Write(APath, TColorThemes::AsJSON(), &FIdentity);
    MarkSaved();
    const QString path = QFileInfo(APath).absoluteFilePath();
    // The signal fires only when the absolute path really changes.
    if (path != FFilePath) {
        FFilePath = path;
        Q_EMIT FilePathChanged(FFilePath);
    }
}

void TThemeSetDocument::Reset(const QString &APath)
{
    FHistory.clear();
    FThemeIds.clear();
    MarkSaved();
    FFilePath = APath;
    // The first theme is selected, or none in an empty set.
    FCurrent = Count() > 0 ? 0 : -1;
    Q_EMIT SetReplaced();
    Q_EMIT FilePathChanged(FFilePath);
    Q_EMIT CurrentChanged(FCurrent);
}

void TThemeSetDocument::MarkSaved()
{
    FHistory.setClean();
    // Identities are kept while they match the theme count, so a save keeps each theme's identity;
    // they are made anew only when out of step.
    if (FThemeIds.size() != Count()) {
        FThemeIds.clear();
        for (int i = 0; i < Count(); ++i)
            FThemeIds.append(NewThemeId());
    }
    // Saved copies are taken again from scratch, so themes deleted since the last save leave no
    // stale entries.
    FSaved.clear();
    for (int i = 0; i < FThemeIds.size(); ++i)
        FSaved.insert(FThemeIds.at(i), Theme(i));
    EndRun();
}

// --- Applying changes for the commands ---

void TThemeSetDocument::WriteTheme(int AIndex, const TColorTheme &ATheme)
{
    if (!IsTheme(AIndex))
        return;
    // Writes the theme into the registry slot, then tells the views which index changed.
    TColorThemes::SetItems(AIndex, ATheme);
    Q_EMIT ThemeChanged(AIndex);
}

void TThemeSetDocument::WriteInsert(int AIndex, const TColorTheme &ATheme, int AId)
{
    // Clamped again because an undo may replay an index that no longer fits.
    AIndex = std::clamp(AIndex, 0, Count());
    TColorThemes::Insert(AIndex, ATheme);
    // Clamped on its own because FThemeIds can be shorter than the registry.
    FThemeIds.insert(std::clamp<qsizetype>(AIndex, 0, FThemeIds.size()), AId);
    // A selection at or after the insertion point moves down one: with theme 2 selected, inserting
    // at 1 selects 3.
    const bool selectionMoved = FCurrent >= AIndex;
    if (selectionMoved)
        ++FCurrent;
    Q_EMIT ThemeInserted(AIndex);
    if (selectionMoved)
        Q_EMIT CurrentChanged(FCurrent);
}

int TThemeSetDocument::WriteRemove(int AIndex)
{
    if (!IsTheme(AIndex))
        return -1;
    TColorThemes::Delete(AIndex);
    // -1 when the identities were out of step and none exists for this index.
    const int id = AIndex < FThemeIds.size() ? FThemeIds.takeAt(AIndex) : -1;
    // The selection stays on its theme, or moves to the neighbour of the
    // removed one.
    const bool selectionMoved = FCurrent >= AIndex;
    if (selectionMoved)
        FCurrent = FCurrent == AIndex ? std::min(AIndex, Count() - 1) : FCurrent - 1;
    Q_EMIT ThemeRemoved(AIndex);
    if (selectionMoved)
        Q_EMIT CurrentChanged(FCurrent);
    return id;
}

void TThemeSetDocument::WriteMove(int AFrom, int ATo)
{
    if (!IsTheme(AFrom) || !IsTheme(ATo) || AFrom == ATo)
        return;
    const TColorTheme theme = Theme(AFrom);
    TColorThemes::Delete(AFrom);
    // ATo is an index in the list after the removal, so the theme ends up exactly at ATo.
    TColorThemes::Insert(ATo, theme);
    // Identities move only while they are aligned, so that they keep matching their themes.
    if (FThemeIds.size() == Count())
        FThemeIds.move(AFrom, ATo);
    int current = FCurrent;
    // The selection follows the moved theme; others shift. Moving 1 to 3 turns a selected 2 into
    // 1, and moving 3 to 1 turns a selected 1 into 2.
    if (current == AFrom)
        current = ATo;
    else if (AFrom < current && current <= ATo)
        --current;
    else if (ATo <= current && current < AFrom)
        ++current;
    const bool selectionMoved = current != FCurrent;
    FCurrent = current;
    Q_EMIT ThemeMoved(AFrom, ATo);
    if (selectionMoved)
        Q_EMIT CurrentChanged(FCurrent);
}

void TThemeSetDocument::WriteMetadata(TMetadataField AField, const QString &AText)
{
    // Unchanged text emits nothing.
    if (MetadataText(AField) == AText)
        return;
    // MetadataText returns a writable reference, and this assignment changes the stored field.
    MetadataText(AField) = AText;
    Q_EMIT MetadataChanged(AField);
}

void TThemeSetDocument::WriteRelativePaths(bool ARelative)
{
    // Unchanged mode emits nothing.
    if (ARelative == FRelativePaths)
        return;
    FRelativePaths = ARelative;
    Q_EMIT RelativePathsChanged(FRelativePaths);
}

void TThemeSetDocument::WriteSet(const QString &AJson)
{
    TColorThemes::ReadFromJSON(AJson);
    // Themes keep the identity of the one that stood at their place, so
    // that a colour can still be returned to its saved value.
    while (FThemeIds.size() > Count())
        FThemeIds.removeLast();
    while (FThemeIds.size() < Count())
        FThemeIds.append(NewThemeId());
    // The selection stays if its index still exists, or falls back to the first theme, or to none.
    FCurrent = IsTheme(FCurrent) ? FCurrent : (Count() > 0 ? 0 : -1);
    Q_EMIT SetReplaced();
    Q_EMIT CurrentChanged(FCurrent);
}
