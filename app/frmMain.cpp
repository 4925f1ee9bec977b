#include "app/frmMain.h"

#include "app/ColorFieldMenu.h"
#include "app/CreateDate.h"
#include "app/CreateDateField.h"
#include "app/UndoControls.h"
#include "app/UnsavedChanges.h"
#include "app/comfort/Comfort.h"
#include "app/comfort/PickerExtras.h"
#include "app/frmInputName.h"
#include "app/readability/Readability.h"
#include "app/history/EditHistory.h"

#include "controls/BackgroundImage.h"
#include "controls/ColorEdit.h"
#include "controls/ColorPanel.h"
#include "controls/GlyphPath.h"
#include "controls/HoverEffect.h"
#include "controls/PreviewNote.h"
#include "controls/Rectangle.h"
#include "controls/Splitter.h"
#include "controls/Text.h"
#include "controls/ToolIcons.h"
#include "controls/URLMemo.h"
#include "model/ThemeSetJsonReader.h"
#include "notemodel/DataSerializer.h"
#include "platform/Application.h"
#include "platform/ButtonEdit.h"
#include "platform/ErrorDisplay.h"
#include "platform/ImageControl.h"
#include "platform/StyleRegistry.h"
#include "store/ThemeSetFile.h"
#include "ui_frmMain.h"

#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <QSlider>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

const QString SampleText = QStringLiteral(
    "あのイーハトーヴォのすきとおった風、夏でも底に冷たさをもつ青いそら、うつくしい森で飾られたモリーオ市、郊外のぎらぎらひかる草の波。\n"
    "\n"
    "The quick brown fox jumps over the lazy dog\n"
    "https://notavell2.example.org/themes");

} // namespace

TfrmMain::TfrmMain(QWidget *AParent) : QMainWindow(AParent), ui(std::make_unique<Ui::frmMain>())
{
    ui->setupUi(this);
    FPickerExtras = new TPickerExtras(ui->colorPicker, ui->layoutPickerRightBase, ui->lblColor, ui->btnOK);
    FHistory = new TEditHistory(*this);
    FUnsavedChanges = new TUnsavedChanges(*this);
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
    QToolButton *edtButtonRef = ui->edtBackFile->AddButton(QStringLiteral("..."));
    connect(edtButtonRef, &QToolButton::clicked, this, &TfrmMain::edtButtonRefClick);
    connect(ui->edtBackFile, &QLineEdit::textChanged, this, &TfrmMain::edtBackFileChangeTracking);
    connect(ui->chbxRelative, &QCheckBox::stateChanged, this, &TfrmMain::chbxRelativeChange);
    connect(ui->trackOpacity, &QSlider::valueChanged, this, &TfrmMain::trackOpacityChange);
    // One drag of the track is one step of the history.
    connect(ui->trackOpacity, &QSlider::sliderPressed, FHistory, &TEditHistory::EndRun);
    connect(ui->trackOpacity, &QSlider::sliderReleased, FHistory, &TEditHistory::EndRun);
    FTrackValue = ui->trackOpacity->value();
    const TButtonEdit::TSpinButtons opacitySpin = ui->edtOpacity->AddSpinButtons();
    connect(opacitySpin.Up, &QToolButton::clicked, this, &TfrmMain::edtButtonOpacityUpClick);
    connect(opacitySpin.Down, &QToolButton::clicked, this, &TfrmMain::edtButtonOpacityDownClick);
    ui->edtOpacity->installEventFilter(this);

    connect(ui->btnAdd, &QToolButton::clicked, this, &TfrmMain::btnAddClick);
    connect(ui->btnEditName, &QToolButton::clicked, this, &TfrmMain::btnEditNameClick);
    connect(ui->btnDelete, &QToolButton::clicked, this, &TfrmMain::btnDeleteClick);
    connect(ui->btnLoad, &QPushButton::clicked, this, &TfrmMain::btnLoadClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfrmMain::btnSaveClick);
    // The locale's short date with a four-digit year, whatever format the
    // date editor picked when it was made.
    ui->edtCreated->setDisplayFormat(TCreateDate::DisplayFormat(QLocale()));
    const std::pair<QLineEdit *, TMetadataField> infoFields[] = {
        {ui->edtName, TMetadataField::Name}, {ui->edtAuthor, TMetadataField::Author},
        {ui->edtCopyright, TMetadataField::Copyright}, {ui->edtRemarks, TMetadataField::Remarks}};
    // "field = field": clang before 16 cannot capture a structured binding.
    for (const auto &[edit, field] : infoFields)
        connect(edit, &QLineEdit::textChanged, this, [this, field = field](const QString &AText) { InfoChange(field, AText); });
    FCreateDate = new TCreateDateField(ui->edtCreated);
    connect(ui->edtCreated, &QDateEdit::dateChanged, this,
            [this] { InfoChange(TMetadataField::CreateDate, FCreateDate->Text()); });

    for (TColorSlot slot : AllColorSlots) {
        TColorEdit *edit = ColorEdit(slot);
        edit->SetSlot(slot);
        QToolButton *button = edit->AddButton(QStringLiteral("..."));
        connect(button, &QToolButton::clicked, this, [this, button] { EditButtonHandler(button); });
        connect(edit, &TColorEdit::TextChange, this, [this, edit] { EditChangeTracing(edit); });
    }
    FColorFieldMenu = new TColorFieldMenu(*this);
    new TUndoControls(*this);
    FComfort = new TComfort(*this);

    TPreviewNote *preview = ui->layoutPreviewBase;
    preview->btnClose->OnApplyStyleLookup = [this](TStyledControl *ASender) { btnCloseApplyStyleLookup(ASender); };
    preview->btnFit->OnApplyStyleLookup = [this](TStyledControl *ASender) { btnFitApplyStyleLookup(ASender); };
    preview->btnMinimize->OnApplyStyleLookup = [this](TStyledControl *ASender) { btnMinimizeApplyStyleLookup(ASender); };
    preview->splitterImage->OnApplyStyleLookup = [this](TStyledControl *ASender) { splitterImageApplyStyleLookup(ASender); };

    ui->rectPickerBase->SetFill(0xDD000000);
    ui->rectPickerBase->OnClick = [this] { rectPickerBaseClick(); };
    connect(ui->colorPicker, &TColorPanel::ColorChange, this, &TfrmMain::colorPickerChange);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmMain::btnOKClick);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmMain::btnCancelClick);
    // The cancel button is the overlay's default and cancel button: Enter
    // and Escape press it.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)}) {
        auto *shortcut = new QShortcut(key, ui->rectPickerBase);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, ui->btnCancel, &QPushButton::click);
    }

    connect(ui->btnExpand, &QToolButton::clicked, this, &TfrmMain::btnExpandClick);
    connect(ui->cmbbxThemes, &QComboBox::currentIndexChanged, this, &TfrmMain::cmbbxThemesChange);
    ui->cmbbxThemes->setFocus();

    FormCreate();
    FReadability = std::make_unique<TReadability>(*this);
}

TfrmMain::~TfrmMain() = default;

QList<TColorEdit *> TfrmMain::ColorEdits() const
{
    return {ui->edtTItle, ui->edtBody, ui->edtTitleText, ui->edtText,
            ui->edtButtonNormal, ui->edtButtonHover, ui->edtLink};
}

TColorEdit *TfrmMain::ColorEdit(TColorSlot ASlot) const
{
    return ColorEdits().at(int(ASlot));
}

TColorEdit *TfrmMain::PickerEdit() const
{
    return FPickerEdit;
}

void TfrmMain::FormCreate()
{
    // "[*]" marks unsaved changes in the caption.
    setWindowTitle(windowTitle() + QStringLiteral("\u3000Version ") + TApplication::GetVersion() +
                   QStringLiteral("[*]"));
    CreatePreviewMemo();
    trackOpacityChange();
    HidePicker();
    // The start path must not stop at a theme it cannot show: whatever goes
    // wrong is shown once the window is up, and the window is built all the same.
    try {
        FillThemeList();
    } catch (const std::exception &e) {
        TErrorDisplay::ShowQueued(QString::fromUtf8(e.what()));
    }
    ShowFilePath(TColorThemes::Filename);
    // A set that comes from no file is new: it is created today.
    if (!TColorThemes::Loaded && TColorThemes::CreateDate.isEmpty())
        TColorThemes::CreateDate = QLocale().toString(QDate::currentDate(), TCreateDate::DisplayFormat(QLocale()));
    ShowThemeSetInfo();
    FHistory->Reset();
}

void TfrmMain::WithoutStoring(const std::function<void()> &AAction)
{
    ++FShowing;
    const auto done = qScopeGuard([this] { --FShowing; });
    AAction();
}

void TfrmMain::closeEvent(QCloseEvent *AEvent)
{
    if (FUnsavedChanges->MayDiscard())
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
    ui->rectPickerBase->setGeometry(client);
    PlacePicker();
}

int TfrmMain::GetSelectedIndex() const
{
    const int row = ui->cmbbxThemes->currentIndex();
    return row >= 0 && row < TColorThemes::Count() ? row : -1;
}

void TfrmMain::FillThemeList()
{
    ui->cmbbxThemes->clear();
    for (int i = 0; i < TColorThemes::Count(); ++i)
        ui->cmbbxThemes->addItem(TColorThemes::Items(i).FName);
    ui->cmbbxThemes->setCurrentIndex(TColorThemes::Count() > 0 ? 0 : -1);
}

void TfrmMain::cmbbxThemesChange()
{
    FHistory->EndRun();
    LoadThemeToEditors();
    UpdatePreview();
}

void TfrmMain::ShowTheme(int AThemeIndex)
{
    {
        const QSignalBlocker updating(ui->cmbbxThemes);
        QComboBox *rows = ui->cmbbxThemes;
        while (rows->count() > TColorThemes::Count())
            rows->removeItem(rows->count() - 1);
        for (int i = 0; i < TColorThemes::Count(); ++i) {
            const QString name = TColorThemes::Items(i).FName;
            if (i == rows->count())
                rows->addItem(name);
            else if (rows->itemText(i) != name)
                rows->setItemText(i, name);
        }
        rows->setCurrentIndex(AThemeIndex);
    }
    if (GetSelectedIndex() >= 0) {
        LoadThemeToEditors();
        return;
    }
    // No theme: empty fields and the preview in a new theme's colours.
    WithoutStoring([this] {
        for (TColorEdit *edit : ColorEdits())
            edit->clear();
    });
    TColorTheme defaults;
    ApplyThemeToPreview(InitNewTheme(defaults, QString()));
}

void TfrmMain::LoadThemeToEditors()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    const TColorTheme theme = TColorThemes::Items(index);
    WithoutStoring([&] {
        for (TColorSlot slot : AllColorSlots)
            ColorEdit(slot)->setText(AlphaColorText(ColorOf(theme, slot)));
        // A new text shows the picture through the field's change handling;
        // the same text changes nothing there, so the picture is shown here.
        const QString path = TDataSerializer::GetAbsolutePath(theme.FBackFile);
        if (ui->edtBackFile->text() != path)
            ui->edtBackFile->setText(path);
        else
            ShowBackImage(path);
        // Whole percent, truncated; the small allowance keeps a stored 0.29
        // (0.2899999 as a float) at 29 instead of losing a percent per load.
        // A stored 0 shows as 50 and stays 0 until the opacity is changed.
        int percent = int(double(theme.FBackOpacity) * 100 + 1e-4);
        if (percent == 0)
            percent = 50;
        ui->trackOpacity->setValue(percent * 100);
    });
    UpdatePreview();
}

void TfrmMain::ShowFilePath(const QString &APath)
{
    ui->textFilePath->setText(APath);
}

void TfrmMain::ShowThemeSetInfo()
{
    WithoutStoring([this] {
        ui->edtName->setText(TColorThemes::Name);
        ui->edtAuthor->setText(TColorThemes::Author);
        ui->edtCopyright->setText(TColorThemes::Copyright);
        ui->edtRemarks->setText(TColorThemes::Remarks);
        FCreateDate->Show(TColorThemes::CreateDate);
    });
}

// --- Preview ---

void TfrmMain::CreatePreviewMemo()
{
    FMemo = new TURLMemo(this);
    FMemo->setObjectName(QStringLiteral("FMemo"));
    TStyleRegistry::Apply(QStringLiteral("TransMemoStyle"), FMemo);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    FMemo->setPlainText(SampleText);
    ui->layoutPreviewBase->SetClientControl(FMemo);
}

void TfrmMain::btnCloseApplyStyleLookup(TStyledControl *ASender)
{
    pathClose = ASender->FindStyleResource<TGlyphPath>(QStringLiteral("CloseButtonPath"));
}

void TfrmMain::btnFitApplyStyleLookup(TStyledControl *ASender)
{
    pathFit = ASender->FindStyleResource<TGlyphPath>(QStringLiteral("FitButtonPath"));
}

void TfrmMain::btnMinimizeApplyStyleLookup(TStyledControl *ASender)
{
    pathMin = ASender->FindStyleResource<TGlyphPath>(QStringLiteral("MinimizeButtonPath"));
}

void TfrmMain::splitterImageApplyStyleLookup(TStyledControl *ASender)
{
    FSplitterBackground = ASender->FindStyleResource<TRectangle>(QStringLiteral("background"));
    FSplitterGrip = ASender->FindStyleResource<TRectangle>(QStringLiteral("grip"));
    UpdatePreview();
}

TAlphaColor TfrmMain::EditToColor(const TColorEdit *AEdit) const
{
    return AEdit->Color();
}

void TfrmMain::UpdatePreview()
{
    TColorTheme theme;
    theme.Create(QString(), EditToColor(ui->edtBody), EditToColor(ui->edtTItle), EditToColor(ui->edtButtonNormal),
                 EditToColor(ui->edtButtonHover), EditToColor(ui->edtText), EditToColor(ui->edtTitleText),
                 EditToColor(ui->edtLink));
    ApplyThemeToPreview(theme);
}

void TfrmMain::ApplyThemeToPreview(const TColorTheme &ATheme)
{
    TPreviewNote *preview = ui->layoutPreviewBase;
    preview->rectTitle->SetFill(ATheme.FBorder);
    for (TRectangle *strip : {preview->rectFrameLeft, preview->rectFrameTop, preview->rectFrameRight, preview->rectFrameBottom})
        strip->SetFill(ATheme.FBorder);
    preview->rectBodyBack->SetFill(ATheme.FBody);
    // A new palette lays the memo's text out again: only when it changes.
    const QColor textColor = QColor::fromRgba(ATheme.FText);
    if (FMemo->palette().color(QPalette::Text) != textColor) {
        QPalette memoPalette = FMemo->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            memoPalette.setColor(group, QPalette::Text, textColor);
        FMemo->setPalette(memoPalette);
    }
    preview->textTitle->SetFontColor(ATheme.FTitleText);
    FMemo->SetURLColor(ATheme.FLink);
    for (TGlyphPath *path : {pathClose.data(), pathFit.data(), pathMin.data()}) {
        if (!path)
            continue;
        path->SetFill(ATheme.FButton);
        SetHoverEffect(path, ATheme.FHover);
    }
    if (FSplitterBackground)
        FSplitterBackground->SetFill(ATheme.FBorder);
    if (FSplitterGrip)
        FSplitterGrip->SetFill(ATheme.FButton);
}

void TfrmMain::SetHoverEffect(TGlyphPath *APath, TAlphaColor AColor)
{
    if (auto *effect = qobject_cast<THoverEffect *>(APath->graphicsEffect())) {
        effect->SetColor(AColor);
        return;
    }
    // The effect follows the pointer over the button that shows the glyph.
    QWidget *button = APath->parentWidget();
    while (button && !qobject_cast<TStyledControl *>(button))
        button = button->parentWidget();
    auto *effect = new THoverEffect(button, APath);
    effect->SetColor(AColor);
    APath->setGraphicsEffect(effect);
}

// --- Colour fields and the picker overlay ---

void TfrmMain::EditChangeTracing(TColorEdit *AEdit)
{
    if (FShowing == 0)
        FHistory->TypeColor(GetSelectedIndex(), AEdit->Slot(), AEdit->PreviousText(), AEdit->text());
    UpdatePreview();
}

void TfrmMain::EditButtonHandler(QToolButton *ASender)
{
    if (auto *edit = qobject_cast<TColorEdit *>(ASender->parentWidget()))
        ShowPicker(edit);
}

void TfrmMain::ShowPicker(TColorEdit *AEdit)
{
    ui->rectPickerBase->setGeometry(ui->centralwidget->rect());
    ui->colorPicker->SetColor(EditToColor(AEdit));
    // The panel reports no change when it already holds the colour.
    colorPickerChange();
    FPickerExtras->Open(ui->colorPicker->Color());
    FPickerEdit = AEdit;
    ui->rectPickerBase->show();
    ui->rectPickerBase->raise();
    SetPickerModal(true);
    ui->btnCancel->setFocus();
}

void TfrmMain::HidePicker()
{
    const bool wasOpen = ui->rectPickerBase->isVisible();
    ui->rectPickerBase->hide();
    SetPickerModal(false);
    if (wasOpen && FPickerEdit)
        FPickerEdit->setFocus();
}

void TfrmMain::SetPickerModal(bool AModal)
{
    // While the overlay is open nothing under it takes the focus or answers
    // a mnemonic: Tab cycles through the overlay only, and Alt+O is its OK,
    // never "開く" beneath it.
    ui->layoutLeft->setEnabled(!AModal);
    ui->layoutRIght->setEnabled(!AModal);
}

void TfrmMain::colorPickerChange()
{
    ui->lblColor->setText(AlphaColorText(ui->colorPicker->Color()));
}

void TfrmMain::btnOKClick()
{
    HidePicker();
    // The same text again is no edit: nothing is stored.
    if (FPickerEdit && FPickerEdit->text() != AlphaColorText(ui->colorPicker->Color())) {
        const TAlphaColor color = ui->colorPicker->Color();
        if (GetSelectedIndex() >= 0)
            FHistory->SetColor(GetSelectedIndex(), FPickerEdit->Slot(), color, QStringLiteral("色の選択"));
        else
            FPickerEdit->setText(AlphaColorText(color));
    }
    UpdatePreview();
}

void TfrmMain::btnCancelClick()
{
    HidePicker();
}

void TfrmMain::rectPickerBaseClick()
{
    HidePicker();
}

void TfrmMain::PlacePicker()
{
    // The panel and its buttons keep their design widths, centred across,
    // 8 pixels from the top and the bottom.
    const QRect overlay = ui->rectPickerBase->rect();
    const int height = std::max(0, overlay.height() - 16);
    QWidget *centre = ui->layoutPickerCenter;
    centre->setGeometry((overlay.width() - centre->width()) / 2, 8, centre->width(), height);
    ui->colorPicker->setGeometry(0, 0, centre->width() - ui->layoutPickerRightBase->width(), height);
    QWidget *right = ui->layoutPickerRightBase;
    right->setGeometry(centre->width() - right->width(), 0, right->width(), height);
    ui->lblColor->setGeometry(0, (height - ui->lblColor->height()) / 2, right->width(), ui->lblColor->height());
    FPickerExtras->Place();
    QWidget *buttons = ui->layoutPickerButtonBase;
    buttons->setGeometry(0, height - 8 - buttons->height(), right->width(), buttons->height());
}

// --- Theme list ---

TColorTheme &TfrmMain::InitNewTheme(TColorTheme &ATheme, const QString &AName)
{
    ATheme.FName = AName;
    ATheme.FBody = 0xFF808080;
    ATheme.FBorder = 0xFF404040;
    ATheme.FButton = 0xFF808080;
    ATheme.FHover = 0xFFFFFFFF;
    ATheme.FText = 0xFF000000;
    ATheme.FTitleText = 0xFFFFFFFF;
    ATheme.FLink = 0xFF0F83FD;
    return ATheme;
}

void TfrmMain::btnAddClick()
{
    // The registry replaces a theme of the same name instead of adding one;
    // a new theme therefore takes the first free name "未設定", "未設定 (2)", ...
    const QString base = QStringLiteral("未設定");
    QString name = base;
    for (int number = 2; TColorThemes::IndexOf(name) >= 0; ++number)
        name = QStringLiteral("%1 (%2)").arg(base).arg(number);
    TColorTheme theme;
    FHistory->AddTheme(InitNewTheme(theme, name));
}

void TfrmMain::btnEditNameClick()
{
    const int index = GetSelectedIndex();
    if (index < 0)
        return;
    QString name = TColorThemes::Items(index).FName;
    if (!InputThemeName(name, this))
        return;
    TColorTheme theme = TColorThemes::Items(index);
    theme.FName = name;
    FHistory->SetTheme(index, theme, QStringLiteral("テーマ名の変更"));
}

void TfrmMain::btnDeleteClick()
{
    FHistory->DeleteTheme(GetSelectedIndex());
}

// --- Theme-set files ---

void TfrmMain::PrepareFileDialog(TFileDialog &ADialog)
{
    QString name = ADialog.FileName();
    if (name.isEmpty())
        name = TDataSerializer::GetThemesFile();
    ADialog.SetFileName(name);
    ADialog.SetInitialDir(name.isEmpty() ? QStringLiteral("/") : QFileInfo(name).absolutePath() + u'/');
}

void TfrmMain::btnLoadClick()
{
    if (!FUnsavedChanges->MayDiscard())
        return;
    PrepareFileDialog(dlgOpen);
    if (dlgOpen.Execute(this))
        LoadThemeSet(dlgOpen.FileName());
}

void TfrmMain::LoadThemeSet(const QString &APath)
{
    const QString text = TThemeSetFile::ReadText(APath);
    // A file that is no theme set is refused before the registry is touched:
    // the themes being edited stay.
    TColorThemesJSON checked;
    if (const auto error = TThemeSetJsonReader::Parse(text, checked))
        throw std::runtime_error(QStringLiteral("%1: テーマセットとして読めません (%2)").arg(APath, error->ToString()).toStdString());
    TColorThemes::ReadFromJSON(text);
    FillThemeList();
    ShowFilePath(APath);
    ShowThemeSetInfo();
    FHistory->Reset();
    Q_EMIT ThemeSetFileUsed(APath);
}

void TfrmMain::btnSaveClick()
{
    SaveThemeSet();
}

bool TfrmMain::SaveThemeSet()
{
    PrepareFileDialog(dlgSave);
    if (!dlgSave.Execute(this))
        return false;
    const QString path = dlgSave.FileName();
    if (!FUnsavedChanges->MayReplace(path))
        return false;
    // The descriptive texts are stored as they are edited.
    try {
        TThemeSetFile::Write(path, TColorThemes::AsJSON());
    } catch (const std::exception &e) {
        TErrorDisplay::Show(QString::fromUtf8(e.what()));
        return false;
    }
    ShowFilePath(path);
    FHistory->MarkSaved();
    Q_EMIT ThemeSetFileUsed(path);
    return true;
}

// --- Background image and opacity ---

void TfrmMain::ShowBackImage(const QString &APath)
{
    TImageControl *image = ui->layoutPreviewBase->imgBack;
    if (APath.isEmpty() || !QFileInfo(APath).isFile()) {
        if (!image->Bitmap().isNull())
            image->ClearBitmap();
        return;
    }
    // A file that is no picture shows as none; the path stays as it is.
    if (!image->LoadFromFile(APath))
        TErrorDisplay::ShowQueued(QStringLiteral("%1: 画像として読み込めません").arg(APath));
}

QString TfrmMain::StoredBackFile() const
{
    const QString text = ui->edtBackFile->text();
    return ui->chbxRelative->isChecked() ? TDataSerializer::GetRelativePath(text) : text;
}

double TfrmMain::OpacityPercent() const
{
    return ui->trackOpacity->value() / 100.0;
}

void TfrmMain::edtButtonRefClick()
{
    if (dlgOpenImage.Execute(this))
        ChooseBackFile(dlgOpenImage.FileName());
}

void TfrmMain::ChooseBackFile(const QString &APath)
{
    // A chosen file is a step of its own, not part of a typing run.
    FHistory->EndRun();
    ui->edtBackFile->setText(APath);
    FHistory->EndRun();
}

void TfrmMain::edtBackFileChangeTracking()
{
    const QString text = ui->edtBackFile->text();
    ShowBackImage(text);
    const QString before = std::exchange(FBackFileText, text);
    if (FShowing == 0)
        FHistory->EditBackFile(GetSelectedIndex(), StoredBackFile(), before, text);
}

void TfrmMain::chbxRelativeChange()
{
    const int index = GetSelectedIndex();
    // The box is a setting of the window: a step only where it rewrites the
    // stored path.
    if (FShowing == 0 && index >= 0 && TColorThemes::Items(index).FBackFile != StoredBackFile())
        FHistory->SetRelative(index, ui->chbxRelative->isChecked(), StoredBackFile());
}

void TfrmMain::trackOpacityChange()
{
    const double percent = OpacityPercent();
    ui->edtOpacity->setText(QString::number(int(percent)));
    ui->layoutPreviewBase->imgBack->SetOpacity(percent / 100.0);
    const int before = std::exchange(FTrackValue, ui->trackOpacity->value());
    if (FShowing == 0)
        FHistory->SetOpacity(GetSelectedIndex(), before, FTrackValue);
}

void TfrmMain::InfoChange(TMetadataField AField, const QString &AText)
{
    if (FShowing == 0)
        FHistory->EditMetadata(AField, AText);
}

void TfrmMain::edtButtonOpacityUpClick()
{
    ui->trackOpacity->setValue(ui->trackOpacity->value() + 100);
}

void TfrmMain::edtButtonOpacityDownClick()
{
    ui->trackOpacity->setValue(ui->trackOpacity->value() - 100);
}

void TfrmMain::edtOpacityMouseWheel(int ADelta)
{
    if (ADelta < 0)
        edtButtonOpacityDownClick();
    else
        edtButtonOpacityUpClick();
}

bool TfrmMain::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == ui->edtOpacity && AEvent->type() == QEvent::Wheel) {
        edtOpacityMouseWheel(static_cast<QWheelEvent *>(AEvent)->angleDelta().y());
        return true;
    }
    return QMainWindow::eventFilter(AWatched, AEvent);
}
