/*
 * Drives the window's readability features: a contrast badge beside each pair's label, a badge for
 * text on the background picture, a colour-vision switch applied to the preview through a graphics
 * effect, contrast readouts inside the picker overlay, one-click fixes and a theme proposed from
 * the picture. Document signals, picture changes and picker colour changes all lead into Refresh
 * and RefreshPicker, which measure the shown theme under the chosen vision. The picture's ratio is
 * worked out on a later pass of the event loop and cached by picture and colours.
 */
#include "app/readability/Readability.h"

#include "app/panels/PickerOverlay.h"
#include "app/readability/ColorVisionEffect.h"
#include "app/readability/ContrastBadge.h"
#include "app/readability/PairTexts.h"
#include "app/readability/PickerContrast.h"
#include "app/readability/PictureThemeDialog.h"
#include "colour/PictureContrast.h"
#include "colour/PictureTheme.h"
#include "colour/ReadableFix.h"
#include "controls/BackgroundImage.h"
#include "controls/ColorEdit.h"
#include "controls/ColorPanel.h"
#include "controls/PreviewNote.h"
#include "controls/Rectangle.h"
#include "document/ThemeSetDocument.h"
#include "store/DesignerSettings.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QToolTip>

#include <utility>

namespace {

// The picture badge's threshold, which its tooltip also states.
constexpr double PictureThreshold = 4.5;
// Between a label's text and its badge.
constexpr int BadgeGap = 3;
// The chosen vision is stored under this key by its name.
const QString VisionKey = QStringLiteral("preview/colorVision");

// Below the picker's colour readout, above its buttons.
constexpr int PickerGap = 6;
// Room for the heading (17 + 4) and 20 for each badge, so three badges need 81.
constexpr int PickerReadoutHeight = 84;

// Places ABadge on the row of ALabel, just after the label's text.
void PlaceAfter(TContrastBadge *ABadge, const QLabel *ALabel)
{
    // The label's origin in the badge's parent, so the two may sit in different widgets.
    const QPoint at = ALabel->mapTo(ABadge->parentWidget(), QPoint(0, 0));
    // A label at x 10 with 48-pixel text puts the badge at 61; y centres the badge on the label's
    // row.
    ABadge->move(at.x() + ALabel->fontMetrics().horizontalAdvance(ALabel->text()) + BadgeGap,
                 at.y() + (ALabel->height() - ABadge->height()) / 2);
}

} // namespace

TReadability::TReadability(TThemeSetDocument &ADocument, TPickerOverlay &APicker, const TControls &AControls)
    : FDocument(ADocument), FPickerOverlay(APicker), FControls(AControls)
{
    const TControls &ui = FControls;
    // Done first, since ShowVision and Refresh at the end use these widgets.
    CreateBadges();
    CreateControls();

    // The preview owns its effect.
    FEffect = new TColorVisionEffect;
    // Off until a vision other than normal is chosen, so normal vision costs no offscreen pass.
    FEffect->setEnabled(false);
    ui.layoutPreviewBase->setGraphicsEffect(FEffect);

    FPicker = new TPickerContrast(ui.layoutPickerRightBase);
    // Hidden until ShowPairs gives it pairs.
    FPicker->hide();
    PlacePicker();
    // The readout label's moves and resizes re-place the picker panel, the overlay base's showing
    // fills it, and the picture's resizes refresh the ratios.
    ui.lblColor->installEventFilter(this);
    ui.rectPickerBase->installEventFilter(this);
    ui.layoutPreviewBase->imgBack->installEventFilter(this);
    // A picture may come after the edit that asked for it.
    connect(ui.layoutPreviewBase->imgBack, &TImageControl::BitmapChange, this, &TReadability::Refresh);

    // The preview is connected first, so its picture is in place when the
    // ratios are worked out.
    connect(&FDocument, &TThemeSetDocument::CurrentChanged, this, &TReadability::Refresh);
    connect(&FDocument, &TThemeSetDocument::SetReplaced, this, &TReadability::Refresh);
    connect(&FDocument, &TThemeSetDocument::ThemeChanged, this, [this](int AIndex) {
        // Edits of other themes do not change what is shown.
        if (AIndex == FDocument.Current())
            Refresh();
    });
    // Each colour the picker shows updates the readout, before OK is pressed.
    connect(ui.colorPicker, &TColorPanel::ColorChange, this, &TReadability::RefreshPicker);

    // The choice of the last session; only a change by the user is written.
    std::optional<TColorVision> stored;
    // stored stays empty when the settings cannot be opened, and normal vision is then used.
    if (const std::unique_ptr<QSettings> settings = TDesignerSettings::Open())
        stored = ColorVision::FromName(settings->value(VisionKey).toString());
    // ShowVision rather than SetVision, so restoring the stored choice writes nothing back.
    ShowVision(stored.value_or(TColorVision::Normal));
}

void TReadability::CreateBadges()
{
    const TControls &ui = FControls;
    // One badge per label in PairLabels, placed after that label's text; clicking it tries to fix
    // that pair.
    for (const auto &[pair, label] : ui.PairLabels) {
        auto *badge = new TContrastBadge(ui.layoutLeft);
        badge->setObjectName(QStringLiteral("badge_") + PaintedPair::Name(pair));
        PlaceAfter(badge, label);
        connect(badge, &QAbstractButton::clicked, this, [this, pair = pair] { Fix(pair); });
        // Keyed by pair, which Refresh and Fix look up.
        FBadges[pair] = badge;
    }
    FPictureBadge = new TContrastBadge(ui.layoutLeft);
    FPictureBadge->setObjectName(QStringLiteral("badge_picture"));
    FPictureBadge->SetCaption(QStringLiteral("画像"));
    // The picture badge sits after the opacity label and has no click handler.
    PlaceAfter(FPictureBadge, ui.lblBackImageOpacity);
}

void TReadability::CreateControls()
{
    const TControls &ui = FControls;
    // On the free row between the link field and the picture controls.
    FVisionChoice = new QComboBox(ui.layoutLeft);
    FVisionChoice->setObjectName(QStringLiteral("cmbbxColorVision"));
    for (TColorVision vision : ColorVision::All())
        FVisionChoice->addItem(PairTexts::VisionName(vision), QVariant::fromValue(int(vision)));
    FVisionChoice->setToolTip(QStringLiteral("プレビューとコントラスト比を、色覚の異なる人の見え方で表示します（テーマには保存されません）"));
    FVisionChoice->setGeometry(391, 254, 112, 22);
    // Fires only on a user's choice, since ShowVision blocks the box's signals while it sets the
    // index.
    connect(FVisionChoice, &QComboBox::currentIndexChanged, this,
            [this](int AIndex) { SetVision(TColorVision(FVisionChoice->itemData(AIndex).toInt())); });

    FPictureTheme = new QPushButton(QStringLiteral("画像から配色…"), ui.layoutLeft);
    FPictureTheme->setObjectName(QStringLiteral("btnPictureTheme"));
    FPictureTheme->setToolTip(QStringLiteral("背景画像の主な色から、どの組み合わせも読みやすい配色を作ります"));
    FPictureTheme->setGeometry(509, 254, 110, 22);
    connect(FPictureTheme, &QPushButton::clicked, this, &TReadability::ProposeFromPicture);
}

void TReadability::SetVision(TColorVision AVision)
{
    ShowVision(AVision);
    const std::unique_ptr<QSettings> settings = TDesignerSettings::Open();
    // Written only when it differs from the stored name, so choosing the same vision again
    // rewrites nothing.
    if (settings && settings->value(VisionKey).toString() != ColorVision::Name(AVision))
        settings->setValue(VisionKey, ColorVision::Name(AVision));
}

void TReadability::ShowVision(TColorVision AVision)
{
    FVision = AVision;
    FEffect->SetVision(AVision);
    // Normal vision turns the effect off altogether.
    FEffect->setEnabled(AVision != TColorVision::Normal);
    // The effect repaints only what changed below it; the whole note, picture
    // included, must be drawn through it again.
    for (QWidget *part : FControls.layoutPreviewBase->findChildren<QWidget *>())
        part->update();
    {
        // Blocked so that setting the index does not call SetVision and store the value.
        const QSignalBlocker quiet(FVisionChoice);
        FVisionChoice->setCurrentIndex(FVisionChoice->findData(int(AVision)));
    }
    // Both the pair badges and an open picker readout are measured again under the new vision.
    Refresh();
    RefreshPicker();
}

void TReadability::SetActive(bool AActive)
{
    FActive = AActive;
    for (const auto &[pair, badge] : FBadges)
        badge->setVisible(AActive);
    if (!AActive)
        FPictureBadge->hide();
    Refresh();
}

void TReadability::Refresh()
{
    if (!FActive)
        return;
    // Measured even when no theme is selected; editable is then false, so no failing badge can be
    // pressed.
    const TColorTheme theme = FDocument.ShownTheme();
    const bool editable = FDocument.IsTheme(FDocument.Current());
    for (const auto &[pair, badge] : FBadges) {
        const TPairContrast contrast = PaintedPair::Measure(theme, pair, FVision);
        badge->SetContrast(contrast.Ratio, contrast.Threshold, editable);
        const QString tip = PairTexts::ToolTip(pair, contrast.Ratio, FVision, editable);
        // Compared first, so the tooltip is not set again on every edit.
        if (tip != badge->toolTip())
            badge->setToolTip(tip);
    }
    RefreshPicture();
    // Proposing needs a selected theme and a loaded picture.
    FPictureTheme->setEnabled(editable && !FControls.layoutPreviewBase->imgBack->Bitmap().isNull());
}

void TReadability::RefreshPicture()
{
    // Worked out once per pass of the event loop, however many edits (a
    // theme shown fills every field) or pictures came in it.
    if (std::exchange(FPicturePending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first so that the next Refresh queues a fresh pass; the theme is read when
            // the pass runs, so it includes every edit made before it.
            FPicturePending = false;
            // The features may have been switched off between queueing and running.
            if (FActive)
                ShowPicture(FDocument.ShownTheme());
        },
        Qt::QueuedConnection);
}

void TReadability::ShowPicture(const TColorTheme &ATheme)
{
    const QImage &fitted = FControls.layoutPreviewBase->imgBack->FittedBitmap();
    if (fitted.isNull()) {
        FPictureBadge->hide();
        return;
    }
    // Only the picture, the body and text colours, the opacity and the
    // vision matter: other edits reuse the last result.
    if (!FPictureContrast || FSampledPicture != fitted.cacheKey()) {
        FPictureContrast.emplace(fitted);
        FSampledPicture = fitted.cacheKey();
    }
    const TPictureKey key{fitted.cacheKey(), ATheme.FBody, ATheme.FText, ATheme.FBackOpacity, FVision};
    // Any difference in these inputs measures the ratio again.
    if (FPictureKey != key) {
        FPictureRatio = FPictureContrast->BodyText(ATheme, FVision);
        FPictureKey = key;
    }
    // Never pressable: the picture badge offers no fix.
    FPictureBadge->SetContrast(*FPictureRatio, PictureThreshold, false);
    FPictureBadge->setToolTip(
        QStringLiteral("背景画像の上の文字のコントラスト比: 本文の 90 % がこの値に達します（基準 4.5 : 1 以上）"));
    FPictureBadge->show();
}

void TReadability::RefreshPicker()
{
    // Skipped while inactive, while the overlay is closed, or once the edited field is gone, since
    // Edit() then returns null.
    if (!FActive || !FPickerOverlay.IsOpen() || !FPickerOverlay.Edit())
        return;
    const TColorSlot slot = FPickerOverlay.Edit()->Slot();
    TColorTheme theme = FDocument.ShownTheme();
    // The picker's colour goes into a copy of the shown theme, so the ratios show what OK would
    // give without touching the document.
    SetColorOf(theme, slot, FControls.colorPicker->Color());
    QList<TPairContrast> pairs;
    // A slot that is in no pair gives an empty list, which hides the panel.
    for (TPaintedPair pair : PaintedPair::All())
        if (PaintedPair::Foreground(pair) == slot || PaintedPair::Surface(pair) == slot)
            pairs << PaintedPair::Measure(theme, pair, FVision);
    FPicker->ShowPairs(pairs);
}

bool TReadability::Fix(TPaintedPair APair)
{
    const int index = FDocument.Current();
    if (!FDocument.IsTheme(index))
        return false;
    const TColorTheme theme = FDocument.Theme(index);
    // The search uses the chosen vision, so the fix is measured as that viewer sees the colours.
    const std::optional<TAlphaColor> fixed = ReadableFix::Find(theme, APair, FVision);
    if (!fixed) {
        TContrastBadge *badge = FBadges.at(APair);
        // The explanation appears at the badge's bottom-left corner.
        QToolTip::showText(badge->mapToGlobal(QPoint(0, badge->height())),
                           QStringLiteral("明るさを変えるだけでは基準に届きません。色の不透明度か%1を見直してください。")
                               .arg(PairTexts::SurfaceName(APair)),
                           badge);
        return false;
    }
    const TColorSlot slot = PaintedPair::Foreground(APair);
    // An unchanged colour makes no edit, though the fix still counts as a success.
    if (*fixed != ColorOf(theme, slot))
        FDocument.SetColor(index, slot, *fixed, QStringLiteral("%1を読みやすく").arg(PairTexts::ForegroundName(APair)));
    return true;
}

TPictureThemeDialog *TReadability::ProposeFromPicture()
{
    TPreviewNote *preview = FControls.layoutPreviewBase;
    const QImage picture = preview->imgBack->Bitmap();
    // Nothing is proposed without a picture or a selected theme, or while FDialog is set.
    if (picture.isNull() || !FDocument.IsTheme(FDocument.Current()) || FDialog)
        return nullptr;
    const TColorTheme shown = FDocument.Theme(FDocument.Current());
    const TColorTheme proposal = PictureTheme::Propose(shown, picture);
    // The preview painted in the proposal as the chosen vision sees it; then
    // the theme's own colours again.
    FEffect->setEnabled(false);
    preview->ApplyTheme(proposal);
    QImage shot = preview->grab().toImage();
    // The theme's own colours are painted back before the dialog opens, so the preview keeps
    // showing the document.
    preview->ApplyTheme(shown);
    FEffect->setEnabled(FVision != TColorVision::Normal);
    ColorVision::Simulate(shot, FVision);

    FDialog = new TPictureThemeDialog(shot, proposal, FControls.layoutLeft->window());
    FDialog->setAttribute(Qt::WA_DeleteOnClose);
    // The proposal is captured by value; accepting applies it to whichever theme is current at
    // that moment.
    connect(FDialog, &QDialog::accepted, this, [this, proposal] { ApplyProposal(proposal); });
    // open() returns at once; the caller gets the dialog that is now showing.
    FDialog->open();
    return FDialog;
}

void TReadability::ApplyProposal(const TColorTheme &AProposal)
{
    // The whole theme is replaced in one edit.
    FDocument.SetTheme(FDocument.Current(), AProposal, QStringLiteral("画像から配色"));
}

void TReadability::PlacePicker()
{
    const QLabel *readout = FControls.lblColor;
    // Full width of the readout's parent, starting PickerGap below the readout's bottom edge.
    FPicker->setGeometry(0, readout->geometry().bottom() + PickerGap, readout->parentWidget()->width(),
                         PickerReadoutHeight);
}

bool TReadability::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const TControls &ui = FControls;
    // The overlay base showing fills the readout for the field it opened on.
    if (AWatched == ui.rectPickerBase && AEvent->type() == QEvent::Show)
        RefreshPicker();
    else if (AWatched == ui.lblColor && (AEvent->type() == QEvent::Move || AEvent->type() == QEvent::Resize))
        PlacePicker();
    else if (AWatched == ui.layoutPreviewBase->imgBack && AEvent->type() == QEvent::Resize)
        Refresh();
    // Events are always passed on; the filter only watches.
    return QObject::eventFilter(AWatched, AEvent);
}
