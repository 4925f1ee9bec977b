#pragma once

#include "colour/ColorVision.h"
#include "colour/PaintedPair.h"
#include "colour/PictureContrast.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class TColorPanel;
class TPickerOverlay;
class TPreviewNote;
class TRectangle;
class TThemeSetDocument;
class TColorVisionEffect;
class TContrastBadge;
class TPickerContrast;
class TPictureThemeDialog;

// The designer's readability aids, a view of the document added to the
// window's editing column from code:
// - beside the label of each colour that is painted on top (text, link,
//   title text, glyphs, hover), the contrast ratio of its pair, updated
//   with every edit; a failing one is marked and fixed by a click (the
//   nearest readable lightness, one undoable edit);
// - beside the opacity label, the contrast of body text over the picture,
//   worked out once per pass of the event loop and when the picture comes;
// - inside the picker overlay, the ratios of the colour being chosen;
// - a colour-vision switch for the preview (kept in the designer's own
//   settings, never in a theme); the preview, the picture and the ratios
//   show what that viewer sees;
// - "画像から配色": a whole theme from the background picture, shown first,
//   applied as one undoable edit.
class TReadability : public QObject
{
    Q_OBJECT

public:
    struct TControls
    {
        // Where the badges and the controls go.
        QWidget *layoutLeft;
        // The label of each pair's foreground colour, and of the opacity.
        std::map<TPaintedPair, QLabel *> PairLabels;
        QLabel *lblBackImageOpacity;
        TPreviewNote *layoutPreviewBase;
        TRectangle *rectPickerBase;
        TColorPanel *colorPicker;
        QWidget *layoutPickerRightBase;
        QLabel *lblColor;
    };

    TReadability(TThemeSetDocument &ADocument, TPickerOverlay &APicker, const TControls &AControls);

    TColorVision Vision() const { return FVision; }
    void SetVision(TColorVision AVision);

    // Off: the readout is neither worked out nor shown (for measuring what
    // it costs).
    void SetActive(bool AActive);

    // Works out and shows every ratio again.
    void Refresh();
    // Applies the readable fix of APair; false when no lightness reaches it.
    bool Fix(TPaintedPair APair);
    // Opens the proposal from the picture; null when there is no picture.
    TPictureThemeDialog *ProposeFromPicture();

    TContrastBadge *Badge(TPaintedPair APair) const { return FBadges.at(APair); }
    TContrastBadge *PictureBadge() const { return FPictureBadge; }
    TPickerContrast *PickerReadout() const { return FPicker; }
    QComboBox *VisionChoice() const { return FVisionChoice; }
    QPushButton *PictureThemeButton() const { return FPictureTheme; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // Shows AVision without storing the choice.
    void ShowVision(TColorVision AVision);
    void CreateBadges();
    void CreateControls();
    void PlacePicker();
    // Has the picture's ratio worked out for the theme shown, once the
    // event loop comes round.
    void RefreshPicture();
    void ShowPicture(const TColorTheme &ATheme);
    void RefreshPicker();
    void ApplyProposal(const TColorTheme &AProposal);

    TThemeSetDocument &FDocument;
    TPickerOverlay &FPickerOverlay;
    TControls FControls;
    TColorVision FVision = TColorVision::Normal;
    bool FActive = true;
    std::map<TPaintedPair, TContrastBadge *> FBadges;
    TContrastBadge *FPictureBadge = nullptr;
    TPickerContrast *FPicker = nullptr;
    QComboBox *FVisionChoice = nullptr;
    QPushButton *FPictureTheme = nullptr;
    TColorVisionEffect *FEffect = nullptr;
    QPointer<TPictureThemeDialog> FDialog;
    // The fitted picture's pixels, taken again only when it changes.
    qint64 FSampledPicture = 0;
    std::optional<TPictureContrast> FPictureContrast;
    // What the picture's ratio was last worked out for.
    struct TPictureKey
    {
        qint64 Picture = 0;
        TAlphaColor Body = 0;
        TAlphaColor Text = 0;
        float Opacity = 0;
        TColorVision Vision = TColorVision::Normal;
        bool operator==(const TPictureKey &) const = default;
    };
    std::optional<TPictureKey> FPictureKey;
    std::optional<double> FPictureRatio;
    bool FPicturePending = false;
};
