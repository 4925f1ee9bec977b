#pragma once

#include "store/AlphaColor.h"

#include <QObject>

class QLabel;
class QWidget;
class TColorCompare;
class TColorPanel;
class TColorTextEdit;

// What the picker overlay shows above its readout: the colour it was opened
// on beside the one chosen now, and a field for the colour as text, kept in
// step with the colour panel both ways, with the reason when a typed text
// is no colour.
class TPickerExtras : public QObject
{
    Q_OBJECT

public:
    // The parts go into AColumn, the column that holds the readout AReadout
    // and the buttons; the text field comes before AFirstButton in the tab
    // order.
    TPickerExtras(TColorPanel *APanel, QWidget *AColumn, QLabel *AReadout, QWidget *AFirstButton);

    // The overlay opens on AColor: the old and the new colour are both it.
    void Open(TAlphaColor AColor);
    // Lays the parts out across the top of the column, above the readout.
    void Place();

    TColorCompare *Compare() const { return FCompare; }
    TColorTextEdit *TextField() const { return FTextField; }
    QLabel *Reason() const { return FReason; }

private:
    void PanelChange();

    TColorPanel *FPanel;
    QWidget *FColumn;
    QLabel *FReadout;
    TColorCompare *FCompare;
    TColorTextEdit *FTextField;
    QLabel *FReason;
};
