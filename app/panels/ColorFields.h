#pragma once

#include "model/ColorSlot.h"

#include <QList>
#include <QObject>

class QString;
class TColorEdit;
class TColorFieldMenu;
class TThemeSetDocument;

// The seven colour fields as a view of the document: they show the selected
// theme's colours, and typing in one stores its colour as a run of typing.
// A field keeps a half-typed text while it still means the stored colour.
class TColorFields : public QObject
{
    Q_OBJECT

public:
    // AEdits in the order of the colour slots.
    TColorFields(TThemeSetDocument &ADocument, const QList<TColorEdit *> &AEdits);

    TColorEdit *Edit(TColorSlot ASlot) const { return FEdits.at(int(ASlot)); }
    const QList<TColorEdit *> &Edits() const { return FEdits; }
    TColorFieldMenu &Menu() const { return *FMenu; }
    TThemeSetDocument &Document() const { return FDocument; }

    // Gives AEdit's colour AColor as one step named AStep; with no theme
    // selected the field alone changes, as when typing. A colour the field
    // already shows makes no step.
    void SetColor(TColorEdit &AEdit, TAlphaColor AColor, const QString &AStep);

Q_SIGNALS:
    // The "..." button of AEdit was pressed.
    void PickerRequested(TColorEdit *AEdit);

private:
    // Shows the selected theme; AKeepTyped leaves a field whose text still
    // means the stored colour as it is.
    void LoadThemeToEditors(bool AKeepTyped);
    void EditChangeTracing(TColorEdit *AEdit);

    TThemeSetDocument &FDocument;
    QList<TColorEdit *> FEdits;
    TColorFieldMenu *FMenu;
    // Above 0 while the fields are filled from the document.
    int FShowing = 0;
};
