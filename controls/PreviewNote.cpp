/*
 * Builds a small note out of nested widgets. Frame strips surround a title bar with three glyph
 * buttons, and a body holds a background picture, an image strip, a draggable splitter and an
 * optional client control. PlaceChildren lays all of them out from the widget's size and the image
 * strip height; it runs after construction, resizes, a new client and splitter drags. ApplyTheme
 * stores the theme, recolours through ApplyColors and shows the back picture. The picture is read
 * at once, or through a loader after ReadPicturesInBackground, whose result reaches PictureLoaded.
 * The style lookup callbacks capture glyph paths and splitter parts so ApplyColors can recolour
 * them once they exist.
 */
#include "controls/PreviewNote.h"

#include "controls/BackgroundImage.h"
#include "controls/BackgroundLoader.h"
#include "controls/GlyphPath.h"
#include "controls/HoverEffect.h"
#include "controls/PreviewStyles.h"
#include "controls/Rectangle.h"
#include "controls/Splitter.h"
#include "controls/Text.h"
#include "controls/URLMemo.h"
#include "platform/ImageControl.h"
#include "store/DataFolder.h"

#include <QFileInfo>
#include <QFrame>

namespace {

// Frame strip thickness. BodySize subtracts it on each side, and the title height once.
constexpr int FrameWidth = 4;
constexpr int TitleHeight = 16;
constexpr int SplitterHeight = 6;
constexpr int GlyphButtonSize = 12;
constexpr int GlyphButtonMargin = 2;

// Returns its argument, so a control can be created, named and stored in one expression.
template<typename T>
T *Named(T *AControl, const char *AName)
{
    AControl->setObjectName(QString::fromLatin1(AName));
    return AControl;
}

// The style lookup name selects the style whose resources hold the glyph path, which is found
// later in the button's callback.
TStyledControl *GlyphButton(QWidget *AParent, const char *AName, const char *AStyle)
{
    auto *button = Named(new TStyledControl(AParent), AName);
    button->SetStyleLookup(QString::fromLatin1(AStyle));
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAttribute(Qt::WA_Hover);
    return button;
}

// The glyph's hover colour, through an effect that follows the pointer over
// the button that shows the glyph.
void SetHoverEffect(TGlyphPath *APath, TAlphaColor AColor)
{
    // An effect already on the glyph only takes the new colour, so applying colours again adds no
    // second effect.
    if (auto *effect = qobject_cast<THoverEffect *>(APath->graphicsEffect())) {
        effect->SetColor(AColor);
        return;
    }
    QWidget *button = APath->parentWidget();
    // The effect's trigger is the nearest TStyledControl ancestor of the glyph, which is the
    // button under the pointer.
    while (button && !qobject_cast<TStyledControl *>(button))
        button = button->parentWidget();
    auto *effect = new THoverEffect(button, APath);
    effect->SetColor(AColor);
    APath->setGraphicsEffect(effect);
}

TRectangle *FrameStrip(QWidget *AParent, const char *AName)
{
    auto *strip = Named(new TRectangle(AParent, 0xFFF0C0C0), AName);
    // The strips let clicks through to what lies beneath them.
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    return strip;
}

} // namespace

TPreviewNote::TPreviewNote(QWidget *AParent) : QWidget(AParent)
{
    // Styles are registered before the buttons and the splitter below name their style lookups.
    TPreviewStyles::Register();

    pnlBackDummy = Named(new QFrame(this), "pnlBackDummy");
    pnlBackDummy->setFrameShape(QFrame::StyledPanel);
    pnlBackDummy->setAutoFillBackground(true);
    pnlBackDummy->setAttribute(Qt::WA_TransparentForMouseEvents);

    rectBase = Named(new TRectangle(this, 0x00000000), "rectBase");

    rectTitle = Named(new TRectangle(rectBase, 0xFFFFD7DC), "rectTitle");
    rectTitle->setCursor(Qt::PointingHandCursor);
    textTitle = Named(new TText(rectTitle), "textTitle");
    textTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    textTitle->SetText(QStringLiteral("あのイーハトーヴォの Brown Fox"));
    layoutButtonBase = Named(new QWidget(rectTitle), "layoutButtonBase");
    btnMinimize = GlyphButton(layoutButtonBase, "btnMinimize", "MinimizeButtonStyle");
    btnFit = GlyphButton(layoutButtonBase, "btnFit", "FitButtonStyle");
    btnClose = GlyphButton(layoutButtonBase, "btnClose", "CloseButtonStyle");

    rectBodyBack = Named(new TRectangle(rectBase, 0xFFFFF0F0), "rectBodyBack");
    imgBack = Named(new TBackgroundImage(rectBodyBack), "imgBack");
    imgBack->setAttribute(Qt::WA_TransparentForMouseEvents);
    layoutImageBack = Named(new QWidget(rectBodyBack), "layoutImageBack");
    layoutImageBack->setCursor(Qt::ArrowCursor);
    imgSample = Named(new TImageControl(layoutImageBack), "imgSample");
    imgSample->setGeometry(7, 4, 97, 97);
    imgSample->SetBitmap(QImage(QStringLiteral(":/sample.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    splitterImage = Named(new TSplitter(rectBodyBack), "splitterImage");
    splitterImage->SetStyleLookup(QStringLiteral("SplitterImageStyle"));
    splitterImage->SetMinSize(20);
    // A drag on the splitter reports its movement, which changes the image strip height.
    splitterImage->OnDrag = [this](int ADelta) { ResizeImageStrip(ADelta); };

    rectFrameTop = FrameStrip(rectBase, "rectFrameTop");
    rectFrameBottom = FrameStrip(rectBase, "rectFrameBottom");
    rectFrameLeft = FrameStrip(rectBase, "rectFrameLeft");
    rectFrameRight = FrameStrip(rectBase, "rectFrameRight");

    // These callbacks run when a control's style is applied, which is the moment its glyph path or
    // splitter parts can be found.
    btnClose->OnApplyStyleLookup = [this](TStyledControl *ASender) { btnCloseApplyStyleLookup(ASender); };
    btnFit->OnApplyStyleLookup = [this](TStyledControl *ASender) { btnFitApplyStyleLookup(ASender); };
    btnMinimize->OnApplyStyleLookup = [this](TStyledControl *ASender) { btnMinimizeApplyStyleLookup(ASender); };
    splitterImage->OnApplyStyleLookup = [this](TStyledControl *ASender) { splitterImageApplyStyleLookup(ASender); };

    PlaceChildren();
}

void TPreviewNote::btnCloseApplyStyleLookup(TStyledControl *ASender)
{
    // The path stays null until this callback runs, and ApplyColors skips null paths.
    pathClose = ASender->FindStyleResource<TGlyphPath>(QStringLiteral("CloseButtonPath"));
    ApplyColors();
}

void TPreviewNote::btnFitApplyStyleLookup(TStyledControl *ASender)
{
    pathFit = ASender->FindStyleResource<TGlyphPath>(QStringLiteral("FitButtonPath"));
    ApplyColors();
}

void TPreviewNote::btnMinimizeApplyStyleLookup(TStyledControl *ASender)
{
    pathMin = ASender->FindStyleResource<TGlyphPath>(QStringLiteral("MinimizeButtonPath"));
    ApplyColors();
}

void TPreviewNote::splitterImageApplyStyleLookup(TStyledControl *ASender)
{
    FSplitterBackground = ASender->FindStyleResource<TRectangle>(QStringLiteral("background"));
    FSplitterGrip = ASender->FindStyleResource<TRectangle>(QStringLiteral("grip"));
    ApplyColors();
}

void TPreviewNote::ApplyTheme(const TColorTheme &ATheme)
{
    // The theme is kept so that parts found by later style lookups get its colours.
    FTheme = ATheme;
    ApplyColors();
    ShowBackImage(TDataFolder::GetAbsolutePath(ATheme.FBackFile));
    // The stored opacity as the notes application paints it: 0 shows no
    // picture.
    imgBack->SetOpacity(ATheme.FBackOpacity);
}

void TPreviewNote::ApplyColors()
{
    const TColorTheme &theme = FTheme;
    rectTitle->SetFill(theme.FBorder);
    for (TRectangle *strip : {rectFrameLeft, rectFrameTop, rectFrameRight, rectFrameBottom})
        strip->SetFill(theme.FBorder);
    rectBodyBack->SetFill(theme.FBody);
    textTitle->SetFontColor(theme.FTitleText);
    // Text and link colours apply only when the client is a TURLMemo.
    if (auto *memo = qobject_cast<TURLMemo *>(FClient)) {
        // A new palette lays the memo's text out again: only when it changes.
        const QColor textColor = QColor::fromRgba(theme.FText);
        if (memo->palette().color(QPalette::Text) != textColor) {
            QPalette memoPalette = memo->palette();
            // All three colour groups are set, so the text keeps its colour while the window is
            // inactive or the memo is disabled.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                memoPalette.setColor(group, QPalette::Text, textColor);
            memo->setPalette(memoPalette);
        }
        memo->SetURLColor(theme.FLink);
    }
    for (TGlyphPath *path : {pathClose.data(), pathFit.data(), pathMin.data()}) {
        if (!path)
            continue;
        path->SetFill(theme.FButton);
        SetHoverEffect(path, theme.FHover);
    }
    if (FSplitterBackground)
        FSplitterBackground->SetFill(theme.FBorder);
    if (FSplitterGrip)
        FSplitterGrip->SetFill(theme.FButton);
}

void TPreviewNote::ReadPicturesInBackground()
{
    // There is only ever one loader. Once it exists, every later picture goes through it.
    if (FLoader)
        return;
    FLoader = new TBackgroundLoader(this);
    connect(FLoader, &TBackgroundLoader::Loaded, this, &TPreviewNote::PictureLoaded);
}

void TPreviewNote::ShowBackImage(const QString &APath)
{
    // An unchanged path does nothing, so applying a theme with the same back file reads nothing
    // again.
    if (APath == FShownPicture)
        return;
    FShownPicture = APath;
    const bool file = !APath.isEmpty() && QFileInfo(APath).isFile();
    if (FLoader) {
        // The last theme's picture never shows under this theme's colours,
        // also not while this one's is being read.
        FLoader->Cancel();
        // Clearing the requested size keeps RequestPicture from skipping a body size it saw
        // before.
        FRequestedBody.reset();
        FPictureRequested = false;
        if (!imgBack->Bitmap().isNull())
            imgBack->ClearBitmap();
        if (file)
            RequestPicture();
        return;
    }
    if (!file) {
        if (!imgBack->Bitmap().isNull())
            imgBack->ClearBitmap();
        return;
    }
    // A file that is no picture shows as none; the path stays as it is.
    if (!imgBack->LoadFromFile(APath))
        Q_EMIT PictureUnreadable(APath);
}

void TPreviewNote::RequestPicture()
{
    const QSize body = BodySize();
    // The same path fitted to the same body size is not requested twice.
    if (FRequestedBody == body)
        return;
    FRequestedBody = body;
    FPictureRequested = true;
    FLoader->Request(FShownPicture, body);
}

void TPreviewNote::PictureLoaded(const QString &APath, QSize, const QImage &AFitted)
{
    FPictureRequested = false;
    // A file that is no picture shows as none; the path stays as it is, and
    // a resize does not read it again.
    if (AFitted.isNull()) {
        // With no requested size left, resizeEvent no longer calls RequestPicture.
        FRequestedBody.reset();
        if (!imgBack->Bitmap().isNull())
            imgBack->ClearBitmap();
        Q_EMIT PictureUnreadable(APath);
        return;
    }
    imgBack->SetBitmap(AFitted);
}

void TPreviewNote::SetClientControl(QWidget *AControl)
{
    FClient = AControl;
    // The client moves into the body, where PlaceChildren puts it below the splitter.
    AControl->setParent(rectBodyBack);
    AControl->show();
    PlaceChildren();
}

void TPreviewNote::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlaceChildren();
    // Meanwhile the picture read for the old size is fitted to the new one.
    if (FRequestedBody)
        RequestPicture();
}

void TPreviewNote::ResizeImageStrip(int ADelta)
{
    const int bodyRoom = rectBodyBack->height() - SplitterHeight;
    // With a body 200 high there are 194 pixels of room: a strip of 100 dragged by 150 stops at
    // 194 and never goes below the minimum of 20. If the body has less room than that, the strip
    // height stays at the minimum.
    FImageStripHeight = std::clamp(FImageStripHeight + ADelta, splitterImage->MinSize(), std::max(splitterImage->MinSize(), bodyRoom));
    PlaceChildren();
}

QSize TPreviewNote::BodySize() const
{
    // A widget 300 by 200 gives a body 292 by 176.
    return QSize(width() - 2 * FrameWidth, height() - 2 * FrameWidth - TitleHeight);
}

void TPreviewNote::PlaceChildren()
{
    const QRect all = rect();
    pnlBackDummy->setGeometry(all);
    rectBase->setGeometry(all);

    const int w = all.width();
    const int h = all.height();
    rectFrameTop->setGeometry(0, 0, w, FrameWidth);
    rectFrameBottom->setGeometry(0, h - FrameWidth, w, FrameWidth);
    // The side strips run between the top and bottom strips, so the corners are covered once.
    rectFrameLeft->setGeometry(0, FrameWidth, FrameWidth, h - 2 * FrameWidth);
    rectFrameRight->setGeometry(w - FrameWidth, FrameWidth, FrameWidth, h - 2 * FrameWidth);

    const QRect inner(FrameWidth, FrameWidth, w - 2 * FrameWidth, h - 2 * FrameWidth);
    rectTitle->setGeometry(inner.x(), inner.y(), inner.width(), TitleHeight);
    // The title bar's content sits 2 in from the sides and 2 higher than
    // the bar, so the 12-pixel buttons touch its top edge.
    const QRect titleContent(2, -2, inner.width() - 4, TitleHeight);
    // The buttons at 2, 18 and 38, each 12 wide, fit in 52 pixels.
    const int buttonBaseWidth = 52;
    layoutButtonBase->setGeometry(titleContent.right() + 1 - buttonBaseWidth, titleContent.y(), buttonBaseWidth, titleContent.height());
    textTitle->setGeometry(titleContent.x(), titleContent.y(), titleContent.width() - buttonBaseWidth, titleContent.height());
    const int buttonStep = GlyphButtonSize + 2 * GlyphButtonMargin;
    const int buttonTop = GlyphButtonMargin;
    // 16 minus twice 2 gives buttons 12 high.
    const int buttonHeight = titleContent.height() - 2 * GlyphButtonMargin;
    btnMinimize->setGeometry(GlyphButtonMargin, buttonTop, GlyphButtonSize, buttonHeight);
    btnFit->setGeometry(buttonStep + GlyphButtonMargin, buttonTop, GlyphButtonSize, buttonHeight);
    btnClose->setGeometry(buttonBaseWidth - GlyphButtonMargin - GlyphButtonSize, buttonTop, GlyphButtonSize, buttonHeight);

    rectBodyBack->setGeometry(QRect(QPoint(inner.x(), inner.y() + TitleHeight), BodySize()));
    const QRect body = rectBodyBack->rect();
    imgBack->setGeometry(body);
    // The strip leaves room for the splitter: in a body 50 high a strip height of 100 shows as 44.
    // The splitter then fills 44 to 50, and the client is 0 high.
    const int strip = std::min(FImageStripHeight, std::max(0, body.height() - SplitterHeight));
    layoutImageBack->setGeometry(0, 0, body.width(), strip);
    splitterImage->setGeometry(0, strip, body.width(), SplitterHeight);
    if (FClient)
        FClient->setGeometry(0, strip + SplitterHeight, body.width(), std::max(0, body.height() - strip - SplitterHeight));
}
