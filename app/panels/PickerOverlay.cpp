#include "app/panels/PickerOverlay.h"

#include "app/comfort/PickerExtras.h"
#include "app/panels/ColorFields.h"
#include "controls/ColorEdit.h"
#include "controls/ColorPanel.h"
#include "controls/ColorTextEdit.h"
#include "controls/Rectangle.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

TPickerOverlay::TPickerOverlay(TColorFields &AFields, const TControls &AControls, const QList<QWidget *> &AUnder)
    : QObject(AControls.rectPickerBase), FFields(AFields), FControls(AControls), FUnder(AUnder)
{
    FPickerExtras = new TPickerExtras(FControls.colorPicker, FControls.layoutPickerRightBase, FControls.lblColor,
                                      FControls.btnOK);
    FControls.rectPickerBase->SetFill(0xDD000000);
    FControls.rectPickerBase->OnClick = [this] { rectPickerBaseClick(); };
    connect(FControls.colorPicker, &TColorPanel::ColorChange, this, &TPickerOverlay::colorPickerChange);
    connect(FControls.btnOK, &QPushButton::clicked, this, &TPickerOverlay::btnOKClick);
    connect(FControls.btnCancel, &QPushButton::clicked, this, &TPickerOverlay::btnCancelClick);
    // Enter takes the colour shown, from anywhere in the overlay; Escape
    // leaves the field as it was.
    const std::pair<QKeySequence, QPushButton *> keys[] = {{QKeySequence(Qt::Key_Return), FControls.btnOK},
                                                           {QKeySequence(Qt::Key_Enter), FControls.btnOK},
                                                           {QKeySequence(Qt::Key_Escape), FControls.btnCancel}};
    for (const auto &[key, button] : keys) {
        auto *shortcut = new QShortcut(key, FControls.rectPickerBase);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
    FControls.btnOK->setDefault(true);
    connect(&AFields, &TColorFields::PickerRequested, this, &TPickerOverlay::ShowPicker);
    HidePicker();
}

bool TPickerOverlay::IsOpen() const
{
    return FControls.rectPickerBase->isVisible();
}

void TPickerOverlay::ShowPicker(TColorEdit *AEdit)
{
    FControls.rectPickerBase->setGeometry(FControls.rectPickerBase->parentWidget()->rect());
    FControls.colorPicker->SetColor(AEdit->Color());
    // The panel reports no change when it already holds the colour.
    colorPickerChange();
    FPickerExtras->Open(FControls.colorPicker->Color());
    FPickerEdit = AEdit;
    FControls.rectPickerBase->show();
    FControls.rectPickerBase->raise();
    SetPickerModal(true);
    // Typing goes straight into the colour's text, which is selected.
    FPickerExtras->TextField()->setFocus();
    FPickerExtras->TextField()->selectAll();
}

void TPickerOverlay::HidePicker()
{
    const bool wasOpen = IsOpen();
    FControls.rectPickerBase->hide();
    SetPickerModal(false);
    if (wasOpen && FPickerEdit)
        FPickerEdit->setFocus();
}

void TPickerOverlay::SetPickerModal(bool AModal)
{
    // While the overlay is open nothing under it takes the focus or answers
    // a mnemonic: Tab cycles through the overlay only, and Alt+O is its OK,
    // never "開く" beneath it.
    for (QWidget *under : std::as_const(FUnder))
        under->setEnabled(!AModal);
}

void TPickerOverlay::colorPickerChange()
{
    FControls.lblColor->setText(AlphaColorText(FControls.colorPicker->Color()));
}

void TPickerOverlay::btnOKClick()
{
    HidePicker();
    if (FPickerEdit)
        FFields.SetColor(*FPickerEdit, FControls.colorPicker->Color(), QStringLiteral("色の選択"));
}

void TPickerOverlay::btnCancelClick()
{
    HidePicker();
}

void TPickerOverlay::rectPickerBaseClick()
{
    HidePicker();
}

void TPickerOverlay::PlacePicker()
{
    FControls.rectPickerBase->setGeometry(FControls.rectPickerBase->parentWidget()->rect());
    // The panel and its buttons keep their design widths, centred across,
    // 8 pixels from the top and the bottom.
    const QRect overlay = FControls.rectPickerBase->rect();
    const int height = std::max(0, overlay.height() - 16);
    QWidget *centre = FControls.layoutPickerCenter;
    QWidget *right = FControls.layoutPickerRightBase;
    centre->setGeometry((overlay.width() - centre->width()) / 2, 8, centre->width(), height);
    FControls.colorPicker->setGeometry(0, 0, centre->width() - right->width(), height);
    right->setGeometry(centre->width() - right->width(), 0, right->width(), height);
    QLabel *readout = FControls.lblColor;
    readout->setGeometry(0, (height - readout->height()) / 2, right->width(), readout->height());
    FPickerExtras->Place();
    QWidget *buttons = FControls.layoutPickerButtonBase;
    buttons->setGeometry(0, height - 8 - buttons->height(), right->width(), buttons->height());
}
