/*
 * Adds three parts to the picker overlay's column: a comparison of the opening and current
 * colours, a colour text field and a reason label. The panel's ColorChange updates both the
 * comparison and the text field, a typed colour goes back to the panel, and a click on the old
 * colour restores it. Open must run each time the overlay opens, so the old colour and the text
 * start over.
 */
#include "app/comfort/PickerExtras.h"

#include "controls/ColorCompare.h"
#include "controls/ColorPanel.h"
#include "controls/ColorTextEdit.h"

#include <QLabel>

TPickerExtras::TPickerExtras(TColorPanel *APanel, QWidget *AColumn, QLabel *AReadout, QWidget *AFirstButton)
    : QObject(AColumn), FPanel(APanel), FColumn(AColumn), FReadout(AReadout), FCompare(new TColorCompare(AColumn)),
      FTextField(new TColorTextEdit(AColumn)), FReason(new QLabel(AColumn))
{
    // The column is opaque: the window beneath the dimmed overlay must not
    // show through behind the colours, their text and the contrast badges.
    FColumn->setAutoFillBackground(true);
    FCompare->setObjectName(QStringLiteral("pickerCompare"));
    FTextField->setObjectName(QStringLiteral("edtPickerText"));
    FReason->setObjectName(QStringLiteral("lblPickerReason"));
    FReason->setWordWrap(true);
    FReason->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette hint = FReason->palette();
    hint.setColor(QPalette::WindowText, Qt::yellow);
    FReason->setPalette(hint);
    QWidget::setTabOrder(FTextField, AFirstButton);

    connect(FPanel, &TColorPanel::ColorChange, this, &TPickerExtras::PanelChange);
    connect(FTextField, &TColorTextEdit::ColorTyped, FPanel, &TColorPanel::SetColor);
    connect(FTextField, &TColorTextEdit::ReasonChange, this, [this](const QString &AReason) {
        FReason->setText(AReason);
        FReason->setToolTip(AReason);
    });
    connect(FCompare, &TColorCompare::OldColorClick, this, [this] { FPanel->SetColor(FCompare->OldColor()); });
}

void TPickerExtras::Open(TAlphaColor AColor)
{
    FCompare->SetColors(AColor, AColor);
    FTextField->clear();
    FTextField->SetColor(AColor);
}

void TPickerExtras::PanelChange()
{
    FCompare->SetNewColor(FPanel->Color());
    FTextField->SetColor(FPanel->Color());
}

void TPickerExtras::Place()
{
    const int width = FColumn->width();
    FCompare->setGeometry(0, 0, width, 56);
    FTextField->setGeometry(0, 64, width, 24);
    // The reason label runs from y 92 to 4 pixels above the readout; a readout at y 200 gives a
    // height of 104, and a readout above y 96 gives 0 rather than a negative height.
    FReason->setGeometry(0, 92, width, std::max(0, FReadout->y() - 96));
}
