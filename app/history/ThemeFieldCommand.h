#pragma once

#include "app/history/EditCommand.h"
#include "model/ColorTheme.h"

#include <functional>

// The part of every one-field edit of a theme that does not depend on the
// field: store the field into the theme, then show the theme with the
// field's editor set without storing again.
class TThemeFieldEdit : public TEditCommand
{
protected:
    TThemeFieldEdit(TEditHistory &AHistory, const QString &AText, bool AAlreadyShown, int AThemeIndex);

    void StoreField(const std::function<void(TColorTheme &)> &AWrite) const;
    void ShowField(const std::function<void()> &ASetEditor) const;

    int FThemeIndex;
};

// One field of one theme changed, kept as its state before and after the
// edit: what the theme stores and what the editor showed (a half-typed
// text, the track's own value). Like edits that follow each other in the
// same field merge into one step; a run that ends where it began leaves no
// step at all.
template <typename TState>
class TThemeFieldCommand : public TThemeFieldEdit
{
public:
    bool mergeWith(const QUndoCommand *AOther) override
    {
        const auto *other = static_cast<const TThemeFieldCommand *>(AOther);
        if (!SameRun(AOther) || other->FThemeIndex != FThemeIndex || !SameField(*other))
            return false;
        FAfter = other->FAfter;
        setObsolete(FAfter == FBefore);
        return true;
    }

protected:
    TThemeFieldCommand(TEditHistory &AHistory, const QString &AText, bool AAlreadyShown, int AThemeIndex,
                       const TState &ABefore, const TState &AAfter)
        : TThemeFieldEdit(AHistory, AText, AAlreadyShown, AThemeIndex), FBefore(ABefore), FAfter(AAfter)
    {
    }

    // Writes AState into the theme.
    virtual void Write(TColorTheme &ATheme, const TState &AState) const = 0;
    // Sets the field's editor to AState.
    virtual void SetEditor(const TState &AState) const = 0;
    // Whether AOther edits the same field, for a command that serves several.
    virtual bool SameField(const TThemeFieldCommand &) const { return true; }

private:
    void Store(bool AAfter) override
    {
        StoreField([&](TColorTheme &ATheme) { Write(ATheme, AAfter ? FAfter : FBefore); });
    }
    void Show(bool AAfter) override
    {
        ShowField([&] { SetEditor(AAfter ? FAfter : FBefore); });
    }

    TState FBefore;
    TState FAfter;
};
