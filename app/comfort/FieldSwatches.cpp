/*
 * Puts a swatch beside each colour field and drives the eyedropper for those fields. A swatch
 * click or the context-menu entry stores the field in FTarget and starts picking. The eyedropper's
 * signals then set that field's colour as one history step, clear the status line when picking
 * ends, or report a screen that cannot be read. Each swatch repaints whenever its field's text
 * changes.
 */
#include "app/comfort/FieldSwatches.h"

#include "app/ColorFieldMenu.h"
#include "app/comfort/Eyedropper.h"
#include "app/comfort/StatusLine.h"
#include "app/panels/ColorFields.h"
#include "controls/ColorEdit.h"
#include "controls/ColorSwatch.h"

#include <QMenu>

namespace {

// Between a field and whatever lies left of it.
constexpr int SwatchGap = 4;

} // namespace

TFieldSwatches::TFieldSwatches(TColorFields &AFields, TStatusLine &AStatus, QWidget &AWindow, QWidget &ANote)
    : QObject(&AFields), FFields(AFields), FStatus(AStatus), FEyedropper(new TEyedropper(AWindow, ANote))
{
    for (TColorSlot slot : AllColorSlots) {
        TColorEdit *edit = FFields.Edit(slot);
        auto *swatch = new TColorSwatch(edit->parentWidget());
        swatch->setObjectName(edit->objectName() + QStringLiteral("Swatch"));
        swatch->setToolTip(QStringLiteral("クリック: スポイトでプレビューや画面から色を取ります (Esc で取り消し)\n"
                                          "ドラッグ: この色を別の色の欄へ"));
        // The swatch ends SwatchGap pixels left of the field and is centred on the field's height;
        // for example, a field at x 120 and a 16-wide swatch put the swatch at x 100.
        swatch->move(edit->x() - SwatchGap - swatch->width(), edit->y() + (edit->height() - swatch->height()) / 2);
        swatch->SetColor(edit->Color());
        FSwatches.insert(edit, swatch);
        connect(edit, &TColorEdit::TextChange, swatch, [swatch, edit] { swatch->SetColor(edit->Color()); });
        connect(swatch, &TColorSwatch::clicked, this, [this, edit] { StartPicking(edit); });
    }
    FFields.Menu().AddEntry([this](QMenu &AMenu, TColorEdit &AEdit) {
        AMenu.addAction(QStringLiteral("スポイトで色を取る"), &AEdit, [this, edit = &AEdit] { StartPicking(edit); });
    });
    connect(FEyedropper, &TEyedropper::Finished, this, [this] { FStatus.Clear(); });
    connect(FEyedropper, &TEyedropper::Picked, this, [this](TAlphaColor AColor) {
        // FTarget is a QPointer, so if the field is deleted while picking, FTarget becomes null
        // and the picked colour goes nowhere.
        if (FTarget)
            FFields.SetColor(*FTarget, AColor, QStringLiteral("スポイト"));
    });
    connect(FEyedropper, &TEyedropper::Unavailable, this, [this] {
        FStatus.Show(QStringLiteral("この場所の色は読み取れません (ウィンドウシステムが画面の読み取りを許していません)"));
    });
}

TColorSwatch *TFieldSwatches::Swatch(const TColorEdit *AEdit) const
{
    return FSwatches.value(AEdit);
}

void TFieldSwatches::StartPicking(TColorEdit *AEdit)
{
    FTarget = AEdit;
    FStatus.Show(QStringLiteral("色を取る場所をクリックしてください (Esc で取り消し)"));
    FEyedropper->Start();
}
