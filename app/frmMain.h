#pragma once

#include "app/history/MetadataField.h"
#include "model/ColorSlot.h"
#include "model/ColorThemes.h"
#include "platform/FileDialog.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

namespace Ui {
class frmMain;
}
class QToolButton;
class TColorEdit;
class TColorFieldMenu;
class TCreateDateField;
class TEditHistory;
class TUnsavedChanges;
class TComfort;
class TGlyphPath;
class TPickerExtras;
class TReadability;
class TRectangle;
class TStyledControl;
class TURLMemo;

// The designer's main window: the note preview, the seven colour fields,
// the theme list, the file commands, the background picture controls and
// the theme-set information panel.
class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *AParent = nullptr);
    ~TfrmMain() override;

    // The window's composition, for the program's own code and for tests.
    Ui::frmMain &UI() { return *ui; }
    TURLMemo *Memo() const { return FMemo; }
    TPickerExtras &PickerExtras() { return *FPickerExtras; }
    TFileDialog &OpenDialog() { return dlgOpen; }
    TFileDialog &SaveDialog() { return dlgSave; }
    TEditHistory &History() { return *FHistory; }
    TColorFieldMenu &ColorFieldMenu() { return *FColorFieldMenu; }
    TUnsavedChanges &UnsavedChanges() { return *FUnsavedChanges; }
    TComfort &Comfort() { return *FComfort; }
    TColorEdit *ColorEdit(TColorSlot ASlot) const;
    // The field the picker overlay was last opened for.
    TColorEdit *PickerEdit() const;
    TReadability &Readability() { return *FReadability; }

    int GetSelectedIndex() const;
    // Selects the theme at AThemeIndex (-1: none) and shows it in every
    // editor and the preview, storing nothing; the rows follow the registry.
    void ShowTheme(int AThemeIndex);
    // Runs AAction, in which editors change without their change handling
    // storing anything: the window shows, it does not edit.
    void WithoutStoring(const std::function<void()> &AAction);
    void ShowThemeSetInfo();
    // Asks for a file and saves the theme set; false when cancelled or the
    // write failed (the error is shown).
    bool SaveThemeSet();
    // Opens the theme set in APath, asking nothing; throws with the reason
    // when it cannot be read or is no theme set, and nothing changes then.
    void LoadThemeSet(const QString &APath);
    // Makes APath the background picture as a step of its own, as if it
    // were chosen with "...".
    void ChooseBackFile(const QString &APath);

Q_SIGNALS:
    // A theme-set file was opened or saved.
    void ThemeSetFileUsed(const QString &APath);

public:

    // A theme record with the colours of a new theme and AName; its
    // background file and opacity stay as they are.
    static TColorTheme &InitNewTheme(TColorTheme &ATheme, const QString &AName);

    // Paints the preview in ATheme's colours; the editors stay as they are.
    void ApplyThemeToPreview(const TColorTheme &ATheme);

protected:
    bool event(QEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void FormCreate();
    void FormActivate();
    void btnExpandClick();
    void cmbbxThemesChange();

    // Preview.
    void btnCloseApplyStyleLookup(TStyledControl *ASender);
    void btnFitApplyStyleLookup(TStyledControl *ASender);
    void btnMinimizeApplyStyleLookup(TStyledControl *ASender);
    void splitterImageApplyStyleLookup(TStyledControl *ASender);
    void CreatePreviewMemo();
    TAlphaColor EditToColor(const TColorEdit *AEdit) const;
    void UpdatePreview();
    void SetHoverEffect(TGlyphPath *APath, TAlphaColor AColor);

    // Colour fields and the picker overlay.
    void EditChangeTracing(TColorEdit *AEdit);
    void EditButtonHandler(QToolButton *ASender);
    void ShowPicker(TColorEdit *AEdit);
    void HidePicker();
    void SetPickerModal(bool AModal);
    void colorPickerChange();
    void btnOKClick();
    void btnCancelClick();
    void rectPickerBaseClick();
    void PlacePicker();

    // Theme list.
    void btnAddClick();
    void btnEditNameClick();
    void btnDeleteClick();

    // Theme-set files.
    void PrepareFileDialog(TFileDialog &ADialog);
    void btnLoadClick();
    void btnSaveClick();

    // Background image and opacity.
    void edtButtonRefClick();
    void edtBackFileChangeTracking();
    void chbxRelativeChange();
    void trackOpacityChange();
    void edtButtonOpacityUpClick();
    void edtButtonOpacityDownClick();
    void edtOpacityMouseWheel(int ADelta);
    void ShowBackImage(const QString &APath);
    // The path field's text in the form the relative-path box says.
    QString StoredBackFile() const;
    // The track's value in percent, 0 to 100 with two decimals.
    double OpacityPercent() const;

    void FillThemeList();
    void LoadThemeToEditors();
    void ShowFilePath(const QString &APath);
    void InfoChange(TMetadataField AField, const QString &AText);

    // The seven colour fields, in the order of the tab sequence.
    QList<TColorEdit *> ColorEdits() const;
    void PlaceChildren();

    std::unique_ptr<Ui::frmMain> ui;
    TColorThemes FThemes;
    int FLayoutRightWidth = 0;
    TURLMemo *FMemo = nullptr;
    // The objects of the applied styles; null until a style is applied.
    QPointer<TGlyphPath> pathClose;
    QPointer<TGlyphPath> pathFit;
    QPointer<TGlyphPath> pathMin;
    QPointer<TRectangle> FSplitterBackground;
    QPointer<TRectangle> FSplitterGrip;
    TEditHistory *FHistory = nullptr;
    TUnsavedChanges *FUnsavedChanges = nullptr;
    TComfort *FComfort = nullptr;
    TColorFieldMenu *FColorFieldMenu = nullptr;
    TCreateDateField *FCreateDate = nullptr;
    // Above 0 while the window fills its editors (WithoutStoring).
    int FShowing = 0;
    // What the path field and the track showed before their latest change.
    QString FBackFileText;
    int FTrackValue = 0;
    // The field the picker overlay was opened for.
    QPointer<TColorEdit> FPickerEdit;
    TPickerExtras *FPickerExtras = nullptr;
    // Owned here rather than by the widget tree, so that it goes before the
    // widgets it watches.
    std::unique_ptr<TReadability> FReadability;
    TFileDialog dlgOpen{TFileDialog::TKind::Open, QStringLiteral("Json|*.json"), QStringLiteral(".json")};
    TFileDialog dlgSave{TFileDialog::TKind::Save, QStringLiteral("Json|*.json|txt|*.txt"), QStringLiteral(".json")};
    TFileDialog dlgOpenImage{TFileDialog::TKind::Open,
                             QStringLiteral("PNG (*.png)|*.png|Jpeg (*.jpg)|*.jpg|All (*.*)|*.*"), QStringLiteral(".png")};
};
