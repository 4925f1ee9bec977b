#include "controls/StickyImage.h"

#include "controls/CaptionBar.h"
#include "graphics/GIFAnimator.h"
#include "notemodel/NoteBudget.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QLayout>
#include <QSaveFile>

#include <stdexcept>

TStickyImage::TStickyImage(QWidget *AOwner) : TRemovableImage(AOwner)
{
}

// The animator goes first: it plays into this control.
TStickyImage::~TStickyImage() = default;

QIODevice *TStickyImage::GIFStream() const
{
    return FGIFAnimator ? FGIFAnimator->RawData() : nullptr;
}

bool TStickyImage::IsAnimatedGIF() const
{
    return FGIFAnimator && FGIFAnimator->Count() > 0;
}

void TStickyImage::SetAlwaysAnimate(bool AValue)
{
    if (!FGIFAnimator)
        return;
    FAlwaysAnimate = AValue;
    FGIFAnimator->SetEnabled(AValue);
}

void TStickyImage::Init(QWidget *AParent, const QString &AFilename, const QFont &ACanvasFont,
                        const QString &AStyleLookup, const TInitProc &AProc)
{
    FFilename = AFilename;
    if (QFileInfo(FFilename).suffix().isEmpty())
        FFilename += QStringLiteral(".png");
    SetStyleLookup(AStyleLookup);

    const QString sizeText = QStringLiteral(" %1 x %2 ").arg(Bitmap().width()).arg(Bitmap().height());
    FCaption = new TCaptionBar(FFilename, sizeText, ACanvasFont);
    AddOverParts(FCaption);

    if (AProc)
        AProc(this);
    // Left-aligned after every image already in the parent's row.
    setParent(AParent);
    if (AParent && AParent->layout())
        AParent->layout()->addWidget(this);
    show();
}

bool TStickyImage::TryLoadAnimationGIF(QIODevice *AStream)
{
    if (!FGIFAnimator)
        FGIFAnimator = std::make_unique<TGIFAnimator>(this);
    const bool loaded = FGIFAnimator->LoadFromStream(AStream);
    if (!loaded) {
        FGIFAnimator.reset();
        FAlwaysAnimate = false;
    }
    return loaded;
}

bool TStickyImage::TrySaveAnimationGIF(QIODevice *AStream)
{
    return IsAnimatedGIF() && FGIFAnimator->SaveToStream(AStream);
}

void TStickyImage::SaveToFile(const QString &AFilename)
{
    QSaveFile file(AFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    if (!TrySaveAnimationGIF(&file)) {
        QImageWriter writer(&file, QFileInfo(AFilename).suffix().toLower().toLatin1());
        if (!writer.write(Bitmap()))
            throw std::runtime_error(writer.errorString().toStdString());
    }
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}

void TStickyImage::LoadPicture(const TNotePicture &APicture)
{
    FFilename = APicture.Filename();
    SetStyleLookup(APicture.StyleLookup());
    FAlwaysAnimate = APicture.AlwaysAnimate();
    FPicture = APicture;
    FGIFAnimator.reset();
    if (APicture.IsAnimatedGIF() && !APicture.Bitmap().isNull()) {
        QBuffer gif;
        gif.setData(APicture.GIFData());
        gif.open(QIODevice::ReadOnly);
        // An animation that finds no room in the frame budget stays still.
        if (TryLoadAnimationGIF(&gif) && FGIFAnimator->Frames(0).FBitmap.isNull())
            FGIFAnimator.reset();
    }
    if (APicture.Bitmap().isNull())
        ClearBitmap();
    else
        SetBitmap(APicture.Bitmap());
    SetAlwaysAnimate(FAlwaysAnimate);
}

TNotePicture TStickyImage::Picture() const
{
    TNotePicture picture = FPicture;
    picture.SetFilename(FFilename);
    picture.SetStyleLookup(StyleLookup());
    picture.SetAlwaysAnimate(FAlwaysAnimate);
    if (QIODevice *gif = IsAnimatedGIF() ? FGIFAnimator->RawData() : nullptr) {
        if (!picture.SetGIF(gif->readAll(), Bitmap()))
            picture.SetBitmap(Bitmap());
        gif->seek(0);
    } else if (Bitmap().cacheKey() != FPicture.Bitmap().cacheKey()) {
        picture.SetBitmap(Bitmap()); // set since the picture was loaded
    }
    return picture;
}

void TStickyImage::WriteToStream(QIODevice *AStream)
{
    Picture().WriteToStream(*AStream);
}

void TStickyImage::ReadFromStream(QIODevice *AStream)
{
    TNotePicture picture;
    TNoteBudget budget = TNoteBudget::ForFile(AStream->size());
    picture.ReadFromStream(*AStream, budget);
    LoadPicture(picture);
}

void TStickyImage::OverPartsVisibleChanged(bool AVisible)
{
    if (FGIFAnimator && !FAlwaysAnimate)
        FGIFAnimator->SetEnabled(AVisible);
}
