#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class TColorEdit;
class TColorSwatch;
class TEyedropper;
class TStatusLine;
class TColorFields;
class QWidget;

// A swatch left of each colour field, showing the field's colour: a click
// (or "スポイトで色を取る" in the field's context menu) takes a colour with
// the eyedropper for that field, one step of the edit history; a drag
// carries the colour onto another field.
class TFieldSwatches : public QObject
{
public:
    // AWindow takes the pointer while the eyedropper picks; ANote is the
    // painted preview note.
    TFieldSwatches(TColorFields &AFields, TStatusLine &AStatus, QWidget &AWindow, QWidget &ANote);

    TColorSwatch *Swatch(const TColorEdit *AEdit) const;
    TEyedropper &Eyedropper() const { return *FEyedropper; }

private:
    void StartPicking(TColorEdit *AEdit);

    TColorFields &FFields;
    TStatusLine &FStatus;
    TEyedropper *FEyedropper;
    QHash<const TColorEdit *, TColorSwatch *> FSwatches;
    // The field the eyedropper is picking for.
    QPointer<TColorEdit> FTarget;
};
