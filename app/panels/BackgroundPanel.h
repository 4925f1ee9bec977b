#pragma once

#include "platform/FileDialog.h"

#include <QObject>

class QCheckBox;
class TButtonEdit;
class TOpacityTrack;
class TThemeSetDocument;

// The background picture's path, the path mode and the opacity of the
// selected theme, as a view of the document: each control shows the theme,
// and what the user does there is stored through the document.
class TBackgroundPanel : public QObject
{
public:
    struct TControls
    {
        TButtonEdit *edtBackFile;
        QCheckBox *chbxRelative;
        TOpacityTrack *trackOpacity;
        TButtonEdit *edtOpacity;
    };

    TBackgroundPanel(TThemeSetDocument &ADocument, const TControls &AControls);

    // Makes APath the selected theme's picture as a step of its own, as if
    // it were chosen with "...".
    void ChooseBackFile(const QString &APath);
    TFileDialog &ImageDialog() { return dlgOpenImage; }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ShowTheme();
    void edtButtonRefClick();
    void edtBackFileChangeTracking();
    void chbxRelativeChange();
    void trackOpacityChange();
    // The opacity field shows the track's whole percent.
    void ShowOpacityText();
    void edtButtonOpacityUpClick();
    void edtButtonOpacityDownClick();
    void edtOpacityMouseWheel(int ADelta);
    // The path field's text in the form the path mode says.
    QString StoredBackFile() const;

    TThemeSetDocument &FDocument;
    TControls FControls;
    // Above 0 while the controls are filled from the document.
    int FShowing = 0;
    TFileDialog dlgOpenImage{TFileDialog::TKind::Open, TFileDialog::ImageFilter(), QStringLiteral(".png")};
};
