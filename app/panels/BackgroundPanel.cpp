#include "app/panels/BackgroundPanel.h"

#include "controls/OpacityTrack.h"
#include "document/ThemeSetDocument.h"
#include "platform/ButtonEdit.h"
#include "store/DataFolder.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// The opacity a track value means: it counts hundredths of a percent.
float TrackOpacity(int AValue)
{
    return float(AValue / double(TOpacityTrack::StepsPerPercent) / 100.0);
}

} // namespace

TBackgroundPanel::TBackgroundPanel(TThemeSetDocument &ADocument, const TControls &AControls)
    : QObject(AControls.edtBackFile), FDocument(ADocument), FControls(AControls)
{
    QToolButton *edtButtonRef = FControls.edtBackFile->AddButton(QStringLiteral("..."));
    connect(edtButtonRef, &QToolButton::clicked, this, &TBackgroundPanel::edtButtonRefClick);
    connect(FControls.edtBackFile, &QLineEdit::textChanged, this, &TBackgroundPanel::edtBackFileChangeTracking);
    connect(FControls.chbxRelative, &QCheckBox::stateChanged, this, &TBackgroundPanel::chbxRelativeChange);
    connect(FControls.trackOpacity, &QSlider::valueChanged, this, &TBackgroundPanel::trackOpacityChange);
    // One drag of the track is one step of the history.
    connect(FControls.trackOpacity, &QSlider::sliderPressed, &FDocument, &TThemeSetDocument::EndRun);
    connect(FControls.trackOpacity, &QSlider::sliderReleased, &FDocument, &TThemeSetDocument::EndRun);
    const TButtonEdit::TSpinButtons opacitySpin = FControls.edtOpacity->AddSpinButtons();
    connect(opacitySpin.Up, &QToolButton::clicked, this, &TBackgroundPanel::edtButtonOpacityUpClick);
    connect(opacitySpin.Down, &QToolButton::clicked, this, &TBackgroundPanel::edtButtonOpacityDownClick);
    FControls.edtOpacity->installEventFilter(this);

    connect(&FDocument, &TThemeSetDocument::CurrentChanged, this, &TBackgroundPanel::ShowTheme);
    connect(&FDocument, &TThemeSetDocument::SetReplaced, this, &TBackgroundPanel::ShowTheme);
    connect(&FDocument, &TThemeSetDocument::RelativePathsChanged, this, &TBackgroundPanel::ShowTheme);
    connect(&FDocument, &TThemeSetDocument::ThemeChanged, this, [this](int AIndex) {
        if (AIndex == FDocument.Current())
            ShowTheme();
    });
    ShowTheme();
}

void TBackgroundPanel::ShowTheme()
{
    ++FShowing;
    const auto done = qScopeGuard([this] { --FShowing; });
    FControls.chbxRelative->setChecked(FDocument.RelativePaths());
    const int index = FDocument.Current();
    // With no theme the controls keep what they show.
    if (!FDocument.IsTheme(index)) {
        ShowOpacityText();
        return;
    }
    const TColorTheme theme = FDocument.Theme(index);
    // A field being typed in keeps its text while it means the stored path.
    if (StoredBackFile() != theme.FBackFile)
        FControls.edtBackFile->setText(TDataFolder::GetAbsolutePath(theme.FBackFile));
    if (TrackOpacity(FControls.trackOpacity->value()) != theme.FBackOpacity) {
        // The nearest hundredth of a percent: a stored 0.29 (0.2899999 as a
        // float) stays 29 instead of losing a percent per load.
        int value = qRound(double(theme.FBackOpacity) * 100 * TOpacityTrack::StepsPerPercent);
        // A theme without a picture shows 50, where a picture given to it
        // starts; it stores 0 until the opacity is changed.
        if (value == 0 && theme.FBackFile.isEmpty())
            value = 50 * TOpacityTrack::StepsPerPercent;
        FControls.trackOpacity->setValue(value);
    }
    ShowOpacityText();
}

void TBackgroundPanel::ShowOpacityText()
{
    FControls.edtOpacity->setText(QString::number(FControls.trackOpacity->value() / TOpacityTrack::StepsPerPercent));
}

QString TBackgroundPanel::StoredBackFile() const
{
    const QString text = FControls.edtBackFile->text();
    return FControls.chbxRelative->isChecked() ? TDataFolder::GetRelativePath(text) : text;
}

void TBackgroundPanel::edtButtonRefClick()
{
    // The dialog opens on a filter that lists the theme's own picture.
    dlgOpenImage.SetSelectedFilter(dlgOpenImage.FilterListing(FControls.edtBackFile->text()));
    if (dlgOpenImage.Execute(FControls.edtBackFile->window()))
        ChooseBackFile(dlgOpenImage.FileName());
}

void TBackgroundPanel::ChooseBackFile(const QString &APath)
{
    // A chosen file is a step of its own, not part of a typing run.
    FDocument.EndRun();
    FControls.edtBackFile->setText(APath);
    FDocument.EndRun();
}

void TBackgroundPanel::edtBackFileChangeTracking()
{
    if (FShowing == 0)
        FDocument.SetBackFile(FDocument.Current(), StoredBackFile());
}

void TBackgroundPanel::chbxRelativeChange()
{
    if (FShowing == 0)
        FDocument.SetRelativePaths(FControls.chbxRelative->isChecked());
}

void TBackgroundPanel::trackOpacityChange()
{
    ShowOpacityText();
    if (FShowing == 0)
        FDocument.SetOpacity(FDocument.Current(), TrackOpacity(FControls.trackOpacity->value()));
}

void TBackgroundPanel::edtButtonOpacityUpClick()
{
    FControls.trackOpacity->setValue(FControls.trackOpacity->value() + TOpacityTrack::StepsPerPercent);
}

void TBackgroundPanel::edtButtonOpacityDownClick()
{
    FControls.trackOpacity->setValue(FControls.trackOpacity->value() - TOpacityTrack::StepsPerPercent);
}

void TBackgroundPanel::edtOpacityMouseWheel(int ADelta)
{
    if (ADelta < 0)
        edtButtonOpacityDownClick();
    else
        edtButtonOpacityUpClick();
}

bool TBackgroundPanel::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FControls.edtOpacity && AEvent->type() == QEvent::Wheel) {
        edtOpacityMouseWheel(static_cast<QWheelEvent *>(AEvent)->angleDelta().y());
        return true;
    }
    return QObject::eventFilter(AWatched, AEvent);
}
