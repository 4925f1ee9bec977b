/*
 * Gives a colour field a colour through the selected theme's edit history. It compares the field's
 * digit text, so a colour the field already shows adds no step.
 */
#include "app/comfort/FieldColor.h"

#include "app/frmMain.h"
#include "app/history/EditHistory.h"
#include "controls/ColorEdit.h"

void SetFieldColor(TfrmMain &AWindow, TColorEdit &AEdit, TAlphaColor AColor, const QString &AStep)
{
    const QString digits = AlphaColorText(AColor);
    if (AEdit.text() == digits)
        return;
    const int index = AWindow.GetSelectedIndex();
    if (index < 0) {
        AEdit.setText(digits);
        return;
    }
    AWindow.History().SetColor(index, AEdit.Slot(), AColor, AStep);
}
