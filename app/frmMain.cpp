#include "app/frmMain.h"

#include "app/FileCommands.h"
#include "app/UndoControls.h"
#include "app/comfort/Comfort.h"
#include "app/panels/BackgroundPanel.h"
#include "app/panels/ColorFields.h"
#include "app/panels/PickerOverlay.h"
#include "app/panels/PreviewPanel.h"
#include "app/panels/ThemeListPanel.h"
#include "app/panels/ThemeSetInfoPanel.h"
#include "app/readability/Readability.h"
#include "controls/PreviewNote.h"
#include "controls/SampleMemo.h"
#include "controls/ToolIcons.h"
#include "controls/URLMemo.h"
#include "document/ThemeSetDocument.h"
#include "model/ColorThemes.h"
#include "platform/Application.h"
#include "ui_frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

TfrmMain::TfrmMain(QWidget *AParent)
    : QMainWindow(AParent), ui(std::make_unique<Ui::frmMain>()), FDocument(new TThemeSetDocument(this))
{
    ui->setupUi(this);
    // Only the system menu and the close box; no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(960, 392);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The colour-order hint keeps its own colour whatever the style.
    QPalette hintPalette = ui->lblColorMessage->palette();
    hintPalette.setColor(QPalette::WindowText, Qt::yellow);
    ui->lblColorMessage->setPalette(hintPalette);
    ui->btnEditName->setIcon(TToolIcons::Compose());
    ui->btnAdd->setIcon(TToolIcons::Add());
    ui->btnDelete->setIcon(TToolIcons::Delete());
    connect(ui->btnLoad, &QPushButton::clicked, this, &TfrmMain::btnLoadClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfrmMain::btnSaveClick);
    connect(ui->btnExpand, &QToolButton::clicked, this, &TfrmMain::btnExpandClick);

    // The edit history: the caption's mark follows its clean state, and
    // moving the focus ends a run of typing.
    connect(FDocument, &TThemeSetDocument::CleanChanged, this, [this](bool AClean) { setWindowModified(!AClean); });
    connect(qApp, &QApplication::focusChanged, FDocument, &TThemeSetDocument::EndRun);
    connect(FDocument, &TThemeSetDocument::FilePathChanged, this, &TfrmMain::ShowFilePath);

    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate()
{
    // "[*]" marks unsaved changes in the caption.
    setWindowTitle(windowTitle() + QStringLiteral("\u3000Version ") + TApplication::GetVersion() +
                   QStringLiteral("[*]"));
    CreatePreviewMemo();
    // The views of the document; the preview first, so that the readability
    // figures are worked out over the picture it shows.
    new TPreviewPanel(*FDocument, *ui->layoutPreviewBase);
    FThemeList = new TThemeListPanel(*FDocument, {ui->cmbbxThemes, ui->btnEditName, ui->btnAdd, ui->btnDelete});
    FColorFields = new TColorFields(*FDocument, {ui->edtTItle, ui->edtBody, ui->edtTitleText, ui->edtText,
                                                 ui->edtButtonNormal, ui->edtButtonHover, ui->edtLink});
    FBackground = new TBackgroundPanel(*FDocument, {ui->edtBackFile, ui->chbxRelative, ui->trackOpacity, ui->edtOpacity});
    new TThemeSetInfoPanel(*FDocument, {ui->edtName, ui->edtAuthor, ui->edtCopyright, ui->edtCreated, ui->edtRemarks});
    FPicker = new TPickerOverlay(*FColorFields,
                                 {ui->rectPickerBase, ui->layoutPickerCenter, ui->colorPicker, ui->layoutPickerRightBase,
                                  ui->lblColor, ui->layoutPickerButtonBase, ui->btnOK, ui->btnCancel},
                                 {ui->layoutLeft, ui->layoutRIght});
    FFiles = new TFileCommands(*FDocument, *this);
    new TUndoControls(*FDocument, *this, *ui->btnLoad);
    FComfort = new TComfort(*this, {FColorFields, FFiles, FBackground, ui->layoutPreviewBase, ui->edtBackFile,
                                    ui->rectPickerBase, ui->btnLoad});
    FReadability = std::make_unique<TReadability>(
        *FDocument, *FPicker,
        TReadability::TControls{ui->layoutLeft,
                                {{TPaintedPair::Text, ui->lblText},
                                 {TPaintedPair::Link, ui->lblLink},
                                 {TPaintedPair::TitleText, ui->lblTitleText},
                                 {TPaintedPair::Button, ui->lblButtonNormal},
                                 {TPaintedPair::Hover, ui->lblButtonHover}},
                                ui->lblBackImageOpacity,
                                ui->layoutPreviewBase,
                                ui->rectPickerBase,
                                ui->colorPicker,
                                ui->layoutPickerRightBase,
                                ui->lblColor});
    ShowFilePath(FDocument->FilePath());
    ui->cmbbxThemes->setFocus();
}

void TfrmMain::closeEvent(QCloseEvent *AEvent)
{
    if (FFiles->MayDiscard())
        AEvent->accept();
    else
        AEvent->ignore();
}

bool TfrmMain::event(QEvent *AEvent)
{
    const bool result = QMainWindow::event(AEvent);
    if (AEvent->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TfrmMain::FormActivate()
{
    if (FLayoutRightWidth != 0)
        return;
    FLayoutRightWidth = ui->layoutRIght->width();
    resize(width() - FLayoutRightWidth, height());
}

void TfrmMain::btnExpandClick()
{
    resize(width() + FLayoutRightWidth, height());
    ui->btnExpand->hide();
}

void TfrmMain::resizeEvent(QResizeEvent *AEvent)
{
    QMainWindow::resizeEvent(AEvent);
    PlaceChildren();
}

void TfrmMain::PlaceChildren()
{
    // The editing column keeps its width; the information panel takes the
    // rest, and nothing when the window is collapsed.
    const QRect client = ui->centralwidget->rect();
    ui->layoutLeft->setGeometry(0, 0, ui->layoutLeft->width(), client.height());
    ui->layoutRIght->setGeometry(ui->layoutLeft->width(), 0,
                                 std::max(0, client.width() - ui->layoutLeft->width()), client.height());
    ui->layoutExpandBase->setGeometry(ui->layoutLeft->width() - ui->layoutExpandBase->width(), 0,
                                      ui->layoutExpandBase->width(), client.height());
    ui->btnExpand->move(ui->btnExpand->x(), (client.height() - ui->btnExpand->height()) / 2);
    if (FPicker)
        FPicker->PlacePicker();
}

void TfrmMain::CreatePreviewMemo()
{
    FMemo = CreateSampleMemo(this);
    ui->layoutPreviewBase->SetClientControl(FMemo);
}

void TfrmMain::ShowFilePath(const QString &APath)
{
    // A set from no file shows where it came from: "(default)".
    ui->textFilePath->setText(APath.isEmpty() ? TColorThemes::Filename : APath);
}

void TfrmMain::btnLoadClick()
{
    FFiles->Open();
}

void TfrmMain::btnSaveClick()
{
    FFiles->SaveThemeSet();
}
