/*
 * Keeps the colour fields in step with the document: document signals refill the fields, and edits
 * in a field go back to the document as typing. FShowing tells the two apart, so a refill does not
 * store itself again.
 */
#include "app/panels/ColorFields.h"

#include "app/ColorFieldMenu.h"
#include "controls/ColorEdit.h"
#include "document/ThemeSetDocument.h"

#include <QScopeGuard>
#include <QToolButton>

// AEdits must not be empty, and Edit indexes it by slot number, so it needs one field per slot in
// slot order.
TColorFields::TColorFields(TThemeSetDocument &ADocument, const QList<TColorEdit *> &AEdits)
    : QObject(AEdits.first()->parent()), FDocument(ADocument), FEdits(AEdits)
{
    for (TColorSlot slot : AllColorSlots) {
        TColorEdit *edit = Edit(slot);
        edit->SetSlot(slot);
        QToolButton *button = edit->AddButton(QStringLiteral("..."));
        connect(button, &QToolButton::clicked, this, [this, edit] { Q_EMIT PickerRequested(edit); });
        connect(edit, &TColorEdit::TextChange, this, [this, edit] { EditChangeTracing(edit); });
    }
    FMenu = new TColorFieldMenu(FDocument, *this);
    connect(&FDocument, &TThemeSetDocument::CurrentChanged, this, [this] { LoadThemeToEditors(false); });
    connect(&FDocument, &TThemeSetDocument::SetReplaced, this, [this] { LoadThemeToEditors(false); });
    // A change to the selected theme keeps half-typed text, while a new selection or a replaced
    // set rewrites every field.
    connect(&FDocument, &TThemeSetDocument::ThemeChanged, this, [this](int AIndex) {
        if (AIndex == FDocument.Current())
            LoadThemeToEditors(true);
    });
    LoadThemeToEditors(false);
}

void TColorFields::LoadThemeToEditors(bool AKeepTyped)
{
    // A counter rather than a flag, so nested fills stay guarded; the scope guard lowers it on
    // every return.
    ++FShowing;
    const auto done = qScopeGuard([this] { --FShowing; });
    const int index = FDocument.Current();
    if (!FDocument.IsTheme(index)) {
        for (TColorEdit *edit : std::as_const(FEdits))
            edit->clear();
        return;
    }
    const TColorTheme theme = FDocument.Theme(index);
    for (TColorSlot slot : AllColorSlots) {
        TColorEdit *edit = Edit(slot);
        const TAlphaColor color = ColorOf(theme, slot);
        // A field whose parsed colour already equals the stored one is left alone, so text being
        // typed is not overwritten mid-edit.
        if (AKeepTyped && edit->Color() == color)
            continue;
        edit->setText(AlphaColorText(color));
    }
}

void TColorFields::EditChangeTracing(TColorEdit *AEdit)
{
    if (FShowing == 0)
        FDocument.TypeColor(FDocument.Current(), AEdit->Slot(), AEdit->Color());
}

void TColorFields::SetColor(TColorEdit &AEdit, TAlphaColor AColor, const QString &AStep)
{
    const QString digits = AlphaColorText(AColor);
    if (AEdit.text() == digits)
        return;
    // With no theme, or the colour already stored behind a half-typed text,
    // only the field changes.
    const int index = FDocument.Current();
    if (!FDocument.IsTheme(index) || ColorOf(FDocument.Theme(index), AEdit.Slot()) == AColor) {
        AEdit.setText(digits);
        return;
    }
    FDocument.SetColor(index, AEdit.Slot(), AColor, AStep);
}
