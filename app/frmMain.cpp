/*
 * The main window. The constructor sets up the designed form, the window flags and the button
 * signals. FormCreate then builds the document's panels and aids in a fixed order, each taking the
 * widgets it drives. Later parts receive earlier ones: the colour fields go to the picker and the
 * aids, the aids' status line to the file watch, and the picker to readability. PlaceChildren
 * keeps the columns at fixed widths and centres them on every resize. The first activation folds
 * the information panel away, and closing asks the file commands whether unsaved changes may be
 * lost.
 */
#include "app/frmMain.h"

#include "app/FileCommands.h"
#include "app/FileWatch.h"
#include "app/Recovery.h"
#include "app/UndoControls.h"
#include "app/comfort/Comfort.h"
#include "app/panels/BackgroundPanel.h"
#include "app/panels/ColorFields.h"
#include "app/panels/GalleryPanel.h"
#include "app/panels/PickerOverlay.h"
#include "app/panels/PreviewPanel.h"
#include "app/panels/ThemeListPanel.h"
#include "app/panels/ThemeSetInfoPanel.h"
#include "app/readability/ContrastBadge.h"
#include "app/readability/Readability.h"
#include "colour/PaintedPair.h"
#include "controls/ColorEdit.h"
#include "controls/ExpandHandle.h"
#include "controls/PreviewNote.h"
#include "controls/SampleMemo.h"
#include "controls/ToolIcons.h"
#include "controls/URLMemo.h"
#include "document/ThemeSetDocument.h"
#include "model/ColorThemes.h"
#include "platform/Application.h"
#include "ui_frmMain.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The height the editing column and the panel are laid out for.
constexpr int DesignHeight = 392;

} // namespace

TfrmMain::TfrmMain(QWidget *AParent)
    : QMainWindow(AParent), ui(std::make_unique<Ui::frmMain>()), FDocument(new TThemeSetDocument(this))
{
    ui->setupUi(this);
    // This width is read before anything hides the panel; ShowInfoPanel and PlaceChildren use it
    // while the panel is hidden too.
    FLayoutRightWidth = ui->layoutRIght->width();
    // Only the system menu and the close box; no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The window opens at the design size, centred on the primary screen's free area; with no
    // screen it stays wherever the system puts it.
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
    // 名前を付けて保存 on the save button's right click.
    ui->btnSave->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu deletes itself when closed, so each right click builds a new one that does not
    // linger.
    connect(ui->btnSave, &QWidget::customContextMenuRequested, this, [this](const QPoint &APos) {
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(QStringLiteral("名前を付けて保存(&A)…"), FFiles, &TFileCommands::SaveThemeSet);
        menu->popup(ui->btnSave->mapToGlobal(APos));
    });
    connect(ui->btnExpand, &QToolButton::clicked, this, &TfrmMain::btnExpandClick);

    // The edit history: the caption's mark follows its clean state, and
    // moving the focus ends a run of typing.
    connect(FDocument, &TThemeSetDocument::CleanChanged, this, [this](bool AClean) { setWindowModified(!AClean); });
    connect(qApp, &QApplication::focusChanged, FDocument, &TThemeSetDocument::EndRun);
    connect(FDocument, &TThemeSetDocument::FilePathChanged, this, &TfrmMain::ShowFilePath);
    connect(FDocument, &TThemeSetDocument::FilePathChanged, this, &TfrmMain::ShowCaption);

    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::FormCreate()
{
    // The caption is built once from the form's title, so ShowCaption can put the file name in
    // front of it each time without repeating it.
    FCaption = windowTitle() + QStringLiteral("\u3000Version ") + TApplication::GetVersion();
    ShowCaption();
    CreatePreviewMemo();
    // The views of the document; the preview first, so that the readability
    // figures are worked out over the picture it shows.
    new TPreviewPanel(*FDocument, *ui->layoutPreviewBase);
    FThemeList = new TThemeListPanel(*FDocument, {ui->cmbbxThemes, ui->btnEditName, ui->btnAdd, ui->btnDelete});
    FColorFields = new TColorFields(*FDocument, {ui->edtTItle, ui->edtBody, ui->edtTitleText, ui->edtText,
                                                 ui->edtButtonNormal, ui->edtButtonHover, ui->edtLink});
    FBackground = new TBackgroundPanel(*FDocument, {ui->edtBackFile, ui->chbxRelative, ui->trackOpacity, ui->edtOpacity});
    new TThemeSetInfoPanel(*FDocument, {ui->edtName, ui->edtAuthor, ui->edtCopyright, ui->edtCreated, ui->edtRemarks});
    new TGalleryPanel(*FDocument, {ui->lstGallery, ui->btnDuplicate, ui->btnImport, ui->btnDarkVariant,
                                   ui->btnLightVariant, ui->btnFromBody});
    // The picker overlay is handed the colour fields, so the fields are created first.
    FPicker = new TPickerOverlay(*FColorFields,
                                 {ui->rectPickerBase, ui->layoutPickerCenter, ui->colorPicker, ui->layoutPickerRightBase,
                                  ui->lblColor, ui->layoutPickerButtonBase, ui->btnOK, ui->btnCancel},
                                 {ui->layoutLeft, ui->layoutRIght});
    FFiles = new TFileCommands(*FDocument, *this);
    FUndoControls = new TUndoControls(*FDocument, *this, *ui->btnLoad);
    // The preview base and the picture path field take dropped pictures; the picker's base blocks
    // drops while it is shown.
    FComfort = new TComfort(*this, {FColorFields, FFiles, FBackground, ui->layoutPreviewBase, ui->edtBackFile,
                                    ui->rectPickerBase, ui->btnLoad});
    // The file watch reports on the aids' status line, so it is created after the aids.
    new TFileWatch(*FDocument, *this, FComfort->StatusLine());
    FRecovery = new TRecovery(*FDocument, *this);
    // Readability comes after the picker, which it is given, and takes the label beside each
    // painted pair's field.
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
    // This fills the path field for the document's path at start; later changes arrive through
    // FilePathChanged.
    ShowFilePath(FDocument->FilePath());
    CreateShortcuts();
    // The tab order is set last, when the badges, undo buttons and other created widgets exist.
    SetTabOrder();
    ui->cmbbxThemes->setFocus();
}

void TfrmMain::ShowCaption()
{
    // "[*]" marks unsaved changes beside the file's name; the caption ends
    // with the program's name, which the desktop would otherwise add again.
    const QString path = FDocument->FilePath();
    // For example, a path ending in sets.json gives "sets.json[*] – " followed by the caption,
    // while no path gives only "[*]" in front; Qt shows the mark only while the window is
    // modified.
    setWindowTitle(path.isEmpty() ? QStringLiteral("[*]") + FCaption
                                  : QFileInfo(path).fileName() + QStringLiteral("[*] – ") + FCaption);
}

void TfrmMain::CreateShortcuts()
{
    // Each entry holds a key, the button whose tooltip shows that key (none for save-as), the
    // action, and a tooltip text, which is left empty to keep the button's own.
    const struct
    {
        QKeySequence Key;
        QAbstractButton *Button;
        std::function<void()> Action;
        QString Tip;
    } keys[] = {
        {QKeySequence::Open, ui->btnLoad, [this] { btnLoadClick(); }, QStringLiteral("テーマセットを開く")},
        {QKeySequence::Save, ui->btnSave, [this] { btnSaveClick(); },
         QStringLiteral("上書き保存（右クリックで名前を付けて保存）")},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), nullptr, [this] { FFiles->SaveThemeSet(); }, QString()},
        {QKeySequence(Qt::Key_F2), ui->btnEditName, [this] { ui->btnEditName->click(); }, QString()},
    };
    for (const auto &key : keys) {
        auto *action = new QAction(this);
        // Actions added to the window fire wherever the focus is inside it.
        action->setShortcut(key.Key);
        connect(action, &QAction::triggered, this, key.Action);
        addAction(action);
        if (!key.Button)
            continue;
        // For example, the save button's tooltip becomes its text followed by the key in
        // parentheses, with the key written the way the platform writes it.
        const QString tip = key.Tip.isEmpty() ? key.Button->toolTip() : key.Tip;
        key.Button->setToolTip(
            QStringLiteral("%1 (%2)").arg(tip, key.Key.toString(QKeySequence::NativeText)));
    }
}

void TfrmMain::SetTabOrder()
{
    QList<QWidget *> order{ui->cmbbxThemes, ui->btnEditName, ui->btnAdd, ui->btnDelete};
    // The colour fields row by row, each after its contrast badge (a badge
    // takes the focus only while it can fix its pair) and before its "...".
    const std::map<TColorEdit *, TPaintedPair> badges{
        {ui->edtTitleText, TPaintedPair::TitleText}, {ui->edtText, TPaintedPair::Text},
        {ui->edtButtonNormal, TPaintedPair::Button}, {ui->edtButtonHover, TPaintedPair::Hover},
        {ui->edtLink, TPaintedPair::Link}};
    // Fields that have no entry in the badge map, such as the title and body colours, get nothing
    // placed before them.
    for (TColorEdit *edit : FColorFields->Edits()) {
        if (const auto badge = badges.find(edit); badge != badges.end())
            order << FReadability->Badge(badge->second);
        // The field's "..." button is taken as the first QToolButton child found in the field.
        order << edit << edit->findChild<QToolButton *>();
    }
    order << FReadability->VisionChoice() << FReadability->PictureThemeButton() << ui->edtBackFile
          << ui->edtBackFile->findChild<QToolButton *>() << ui->chbxRelative << ui->trackOpacity << ui->edtOpacity
          << ui->btnLoad << FUndoControls->UndoButton() << FUndoControls->RedoButton() << ui->btnSave << ui->btnExpand
          << ui->tabsRight << ui->edtName << ui->edtAuthor << ui->edtCopyright << ui->edtCreated << ui->edtRemarks
          << ui->lstGallery << ui->btnDuplicate << ui->btnImport << ui->btnDarkVariant << ui->btnLightVariant
          << ui->btnFromBody;
    // Every listed widget is made reachable by Tab; widgets that already take focus keep their
    // policy.
    for (QWidget *widget : std::as_const(order))
        if (widget->focusPolicy() == Qt::NoFocus)
            widget->setFocusPolicy(Qt::TabFocus);
    // The widgets are chained in pairs, so each one's successor is the next widget in the list.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void TfrmMain::closeEvent(QCloseEvent *AEvent)
{
    // The window closes only when the file commands allow its changes to be discarded.
    if (FFiles->MayDiscard())
        AEvent->accept();
    else
        AEvent->ignore();
}

bool TfrmMain::event(QEvent *AEvent)
{
    // The base class handles the event first, and only then does FormActivate run.
    const bool result = QMainWindow::event(AEvent);
    if (AEvent->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TfrmMain::FormActivate()
{
    // The first activation collapses the panel; later ones leave it.
    if (FActivated)
        return;
    FActivated = true;
    ShowInfoPanel(false);
}

void TfrmMain::btnExpandClick()
{
    ShowInfoPanel(!ui->btnExpand->IsOpen());
}

void TfrmMain::ShowInfoPanel(bool AOpen)
{
    // isHidden reads the panel's own hidden flag, which is meaningful even before the window is
    // first shown.
    const bool wasOpen = !ui->layoutRIght->isHidden();
    ui->layoutRIght->setVisible(AOpen);
    ui->btnExpand->SetOpen(AOpen);
    ui->btnExpand->setToolTip(AOpen ? QStringLiteral("テーマの情報を閉じる") : QStringLiteral("テーマの情報"));
    // For example, a 600-wide editing column and a 360-wide panel give 960 when the panel is open
    // and 600 when it is closed; the minimum width keeps either layout from being cut.
    const int content = ui->layoutLeft->width() + (AOpen ? FLayoutRightWidth : 0);
    setMinimumWidth(content);
    // A maximised or full-screen window keeps its size, and a call that leaves the panel's state
    // unchanged keeps the user's width.
    if (!isMaximized() && !isFullScreen() && wasOpen != AOpen)
        resize(content, height());
}

void TfrmMain::resizeEvent(QResizeEvent *AEvent)
{
    QMainWindow::resizeEvent(AEvent);
    PlaceChildren();
}

void TfrmMain::PlaceChildren()
{
    // The editing column and the information panel keep their widths and
    // stay together, centred in a window larger than they need.
    const QRect client = ui->centralwidget->rect();
    const int left = ui->layoutLeft->width();
    const int panel = ui->layoutRIght->isHidden() ? 0 : FLayoutRightWidth;
    // The columns never grow past DesignHeight; a taller window centres them vertically.
    const int height = std::min(client.height(), DesignHeight);
    // For example, a 1200×500 client with columns of 600 and 360 and a height of 392 gives an
    // origin of (120, 54); a window narrower than the columns pins them at 0 and cuts off their
    // right side.
    const QPoint origin(std::max(0, (client.width() - left - panel) / 2), std::max(0, (client.height() - height) / 2));
    ui->layoutLeft->setGeometry(origin.x(), origin.y(), left, height);
    ui->layoutRIght->setGeometry(origin.x() + left, origin.y(), panel, height);
    // The expand strip spans the column's height at its right end, and the button is centred
    // within that height.
    ui->layoutExpandBase->setGeometry(left - ui->layoutExpandBase->width(), 0, ui->layoutExpandBase->width(), height);
    ui->btnExpand->move(ui->btnExpand->x(), (height - ui->btnExpand->height()) / 2);
    // FPicker is checked because a resize can come before FormCreate has created the picker.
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
    FFiles->Save();
}
