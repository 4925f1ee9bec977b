#pragma once

#include "model/ColorSlot.h"
#include "platform/ButtonEdit.h"
#include "store/AlphaColor.h"

// A colour field: at most eight hexadecimal digits, shown in lower case.
// Other characters are dropped and upper-case letters turned to lower case,
// whether typed or assigned. TextChange fires once for every actual change
// of the text, typed or assigned, after filtering.
class TColorEdit : public TButtonEdit
{
    Q_OBJECT

public:
    static constexpr int MaxDigits = 8;

    explicit TColorEdit(QWidget *AParent = nullptr);

    // The theme colour this field edits.
    TColorSlot Slot() const { return FSlot; }
    void SetSlot(TColorSlot ASlot) { FSlot = ASlot; }
    // The field's colour: its digits as an ARGB number (fewer than eight
    // are the low-order digits); opaque black when empty.
    TAlphaColor Color() const { return TextToColor(text()); }
    static TAlphaColor TextToColor(const QString &AText);
    // The text before the latest change, for the edit history.
    QString PreviousText() const { return FPreviousText; }

Q_SIGNALS:
    void TextChange();

private:
    void TextChanged(const QString &AText);

    QString FLastText;
    QString FPreviousText;
    TColorSlot FSlot = TColorSlot::Title;
};
