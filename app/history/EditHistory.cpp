/*
 * Turns each edit into a command on one undo stack, after checking the theme index and, for
 * whole-value edits, that anything changed. The commands call InsertTheme and RemoveTheme so that
 * the identity list stays index-aligned with the registry. MarkSaved snapshots each theme under
 * its identity, so SavedColor still finds a theme's saved colours after adds and deletes shift its
 * index.
 */
#include "app/history/EditHistory.h"

#include "app/frmMain.h"
#include "app/history/AddThemeCommand.h"
#include "app/history/BackFileCommand.h"
#include "app/history/ColorCommand.h"
#include "app/history/DeleteThemeCommand.h"
#include "app/history/MetadataCommand.h"
#include "app/history/OpacityCommand.h"
#include "app/history/RelativePathCommand.h"
#include "app/history/ThemeCommand.h"
#include "controls/ColorEdit.h"

#include <QApplication>

namespace {

bool IsTheme(int AThemeIndex)
{
    return AThemeIndex >= 0 && AThemeIndex < TColorThemes::Count();
}

} // namespace

TEditHistory::TEditHistory(TfrmMain &AWindow) : QObject(&AWindow), FWindow(AWindow)
{
    connect(&FStack, &QUndoStack::cleanChanged, &FWindow, [this](bool AClean) { FWindow.setWindowModified(!AClean); });
    // Typing in one field is one run; moving the focus ends it.
    connect(qApp, &QApplication::focusChanged, this, &TEditHistory::EndRun);
}

void TEditHistory::Push(QUndoCommand *ACommand)
{
    FStack.push(ACommand);
}

void TEditHistory::SetColor(int AThemeIndex, TColorSlot ASlot, TAlphaColor AColor, const QString &AText)
{
    if (!IsTheme(AThemeIndex))
        return;
    const TAlphaColor before = ColorOf(TColorThemes::Items(AThemeIndex), ASlot);
    // A theme on show may hold a half-typed text in its field.
    const QString beforeText =
        AThemeIndex == FWindow.GetSelectedIndex() ? FWindow.ColorEdit(ASlot)->text() : AlphaColorText(before);
    const TColorState after{AColor, AlphaColorText(AColor)};
    // A step is skipped only when both colour and text already match. A half-typed text over an
    // unchanged colour still makes a step.
    if (before == after.Color && beforeText == after.Text)
        return;
    // Passed as not already shown, so the first redo also shows the theme.
    Push(new TColorCommand(*this, AText, AThemeIndex, ASlot, {before, beforeText}, after, false));
}

void TEditHistory::SetTheme(int AThemeIndex, const TColorTheme &ATheme, const QString &AText)
{
    if (!IsTheme(AThemeIndex) || TColorThemes::Items(AThemeIndex) == ATheme)
        return;
    Push(new TThemeCommand(*this, AText, AThemeIndex, TColorThemes::Items(AThemeIndex), ATheme));
}

void TEditHistory::TypeColor(int AThemeIndex, TColorSlot ASlot, const QString &ABefore, const QString &AAfter)
{
    if (!IsTheme(AThemeIndex))
        return;
    const TAlphaColor before = ColorOf(TColorThemes::Items(AThemeIndex), ASlot);
    // The after colour is parsed from AAfter; the before colour is the registry's.
    Push(new TColorCommand(*this, QStringLiteral("色の入力"), AThemeIndex, ASlot, {before, ABefore},
                           {TColorEdit::TextToColor(AAfter), AAfter}, true));
}

void TEditHistory::EditBackFile(int AThemeIndex, const QString &AStoredPath, const QString &ABefore,
                                const QString &AAfter)
{
    if (!IsTheme(AThemeIndex))
        return;
    Push(new TBackFileCommand(*this, AThemeIndex, {TColorThemes::Items(AThemeIndex).FBackFile, ABefore},
                              {AStoredPath, AAfter}));
}

void TEditHistory::SetRelative(int AThemeIndex, bool AChecked, const QString &AStoredPath)
{
    // A missing theme becomes -1 instead of returning, so the checkbox change still makes a step.
    if (!IsTheme(AThemeIndex))
        AThemeIndex = -1;
    const QString before = AThemeIndex < 0 ? QString() : TColorThemes::Items(AThemeIndex).FBackFile;
    Push(new TRelativePathCommand(*this, AThemeIndex, AChecked, before, AStoredPath));
}

void TEditHistory::SetOpacity(int AThemeIndex, int ABeforeTrack, int AAfterTrack)
{
    if (!IsTheme(AThemeIndex))
        return;
    // The track counts hundredths of a percent.
    const float after = float(AAfterTrack / 100.0 / 100.0);
    // For example, a track value of 5000 gives 0.5f.
    Push(new TOpacityCommand(*this, AThemeIndex, {TColorThemes::Items(AThemeIndex).FBackOpacity, ABeforeTrack},
                             {after, AAfterTrack}));
}

void TEditHistory::EditMetadata(TMetadataField AField, const QString &AText)
{
    if (MetadataText(AField) != AText)
        Push(new TMetadataCommand(*this, AField, MetadataText(AField), AText));
}

void TEditHistory::AddTheme(const TColorTheme &ATheme)
{
    // The current selection is kept so that undo can select it again.
    Push(new TAddThemeCommand(*this, ATheme, FWindow.GetSelectedIndex()));
}

void TEditHistory::DeleteTheme(int AThemeIndex)
{
    if (IsTheme(AThemeIndex))
        Push(new TDeleteThemeCommand(*this, AThemeIndex, TColorThemes::Items(AThemeIndex)));
}

void TEditHistory::Undo()
{
    FStack.undo();
    // Ending the run stops the next edit from merging into a command just undone or redone.
    EndRun();
}

void TEditHistory::Redo()
{
    FStack.redo();
    EndRun();
}

void TEditHistory::MarkSaved()
{
    FStack.setClean();
    // Identities are rebuilt only when their count no longer matches the registry, as after Reset
    // clears them. Otherwise they are kept, so undone deletes still match saved themes.
    if (FThemeIds.size() != TColorThemes::Count()) {
        FThemeIds.clear();
        for (int i = 0; i < TColorThemes::Count(); ++i)
            FThemeIds.append(NewThemeId());
    }
    // The snapshot starts empty, so themes deleted before this save leave no entry.
    FSaved.clear();
    for (int i = 0; i < FThemeIds.size(); ++i)
        FSaved.insert(FThemeIds.at(i), TColorThemes::Items(i));
    EndRun();
}

void TEditHistory::Reset()
{
    FStack.clear();
    FThemeIds.clear();
    MarkSaved();
}

std::optional<TAlphaColor> TEditHistory::SavedColor(int AThemeIndex, TColorSlot ASlot) const
{
    // If the identities and the registry differ in count, no saved colour is given.
    if (!IsTheme(AThemeIndex) || FThemeIds.size() != TColorThemes::Count())
        return std::nullopt;
    const auto saved = FSaved.constFind(FThemeIds.at(AThemeIndex));
    // A theme added since the last save has an identity missing from the snapshot.
    if (saved == FSaved.constEnd())
        return std::nullopt;
    return ColorOf(*saved, ASlot);
}

void TEditHistory::InsertTheme(int AIndex, const TColorTheme &ATheme, int AId)
{
    TColorThemes::Insert(AIndex, ATheme);
    // Clamped so that an index past the list's end appends the identity.
    FThemeIds.insert(std::clamp<qsizetype>(AIndex, 0, FThemeIds.size()), AId);
}

int TEditHistory::RemoveTheme(int AIndex)
{
    TColorThemes::Delete(AIndex);
    // An index outside the identity list gives -1.
    return AIndex >= 0 && AIndex < FThemeIds.size() ? FThemeIds.takeAt(AIndex) : -1;
}
