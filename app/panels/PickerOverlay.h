#pragma once

#include "store/AlphaColor.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QLabel;
class QPushButton;
class QWidget;
class TColorEdit;
class TColorFields;
class TColorPanel;
class TPickerExtras;
class TRectangle;

// The colour picker overlay: it dims the window, opens on a colour field's
// colour, and on OK gives the field the chosen colour as one step. Enter
// takes the colour shown; Escape, Cancel or a click on the dimmed area
// leave the field as it was.
class TPickerOverlay : public QObject
{
    Q_OBJECT

public:
    struct TControls
    {
        TRectangle *rectPickerBase;
        QWidget *layoutPickerCenter;
        TColorPanel *colorPicker;
        QWidget *layoutPickerRightBase;
        QLabel *lblColor;
        QWidget *layoutPickerButtonBase;
        QPushButton *btnOK;
        QPushButton *btnCancel;
    };

    // AUnder: the parts the overlay covers, which take no focus while it is open.
    TPickerOverlay(TColorFields &AFields, const TControls &AControls, const QList<QWidget *> &AUnder);

    void ShowPicker(TColorEdit *AEdit);
    void HidePicker();
    bool IsOpen() const;
    // The field the overlay was last opened for.
    TColorEdit *Edit() const { return FPickerEdit; }
    TPickerExtras &Extras() const { return *FPickerExtras; }
    // Lays the overlay over the whole of its parent.
    void PlacePicker();

private:
    void SetPickerModal(bool AModal);
    void colorPickerChange();
    void btnOKClick();
    void btnCancelClick();
    void rectPickerBaseClick();

    TColorFields &FFields;
    TControls FControls;
    QList<QWidget *> FUnder;
    QPointer<TColorEdit> FPickerEdit;
    TPickerExtras *FPickerExtras;
};
