#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class frmMain;
}
class TBackgroundPanel;
class TColorFields;
class TComfort;
class TFileCommands;
class TPickerOverlay;
class TReadability;
class TRecovery;
class TThemeSetDocument;
class TThemeListPanel;
class TUndoControls;
class TURLMemo;

// The designer's main window: the note preview, the seven colour fields,
// the theme list, the file commands, the background picture controls and
// the theme-set information panel, each a view of the theme-set document.
// The window composes them and lays them out.
class TfrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmMain(QWidget *AParent = nullptr);
    ~TfrmMain() override;

    TThemeSetDocument &Document() const { return *FDocument; }
    TURLMemo *Memo() const { return FMemo; }
    TFileCommands &Files() const { return *FFiles; }
    TColorFields &ColorFields() const { return *FColorFields; }
    TBackgroundPanel &Background() const { return *FBackground; }
    TThemeListPanel &ThemeList() const { return *FThemeList; }
    TPickerOverlay &Picker() const { return *FPicker; }
    TComfort &Comfort() const { return *FComfort; }
    TReadability &Readability() const { return *FReadability; }
    TRecovery &Recovery() const { return *FRecovery; }

protected:
    bool event(QEvent *AEvent) override;
    void closeEvent(QCloseEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void FormCreate();
    void FormActivate();
    void btnExpandClick();
    // Opens or closes the information panel; the window widens or narrows
    // by its width, and a closed panel's fields take no focus.
    void ShowInfoPanel(bool AOpen);
    void CreateShortcuts();
    // One Tab order through every control in reading order.
    void SetTabOrder();
    // "FILE – Notavell2 Color Designer　Version …[*]".
    void ShowCaption();
    void CreatePreviewMemo();
    void ShowFilePath(const QString &APath);
    void btnLoadClick();
    void btnSaveClick();
    void PlaceChildren();

    std::unique_ptr<Ui::frmMain> ui;
    TThemeSetDocument *FDocument;
    // The information panel's width as designed.
    int FLayoutRightWidth = 0;
    bool FActivated = false;
    TURLMemo *FMemo = nullptr;
    TFileCommands *FFiles = nullptr;
    TColorFields *FColorFields = nullptr;
    TBackgroundPanel *FBackground = nullptr;
    TThemeListPanel *FThemeList = nullptr;
    TPickerOverlay *FPicker = nullptr;
    TUndoControls *FUndoControls = nullptr;
    // The caption the form gives, without the file.
    QString FCaption;
    TComfort *FComfort = nullptr;
    TRecovery *FRecovery = nullptr;
    // Owned here rather than by the widget tree, so that it goes before the
    // widgets it watches.
    std::unique_ptr<TReadability> FReadability;
};
