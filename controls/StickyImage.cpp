#include "controls/StickyImage.h"

#include "controls/CaptionBar.h"
#include "graphics/GIFAnimator.h"
#include "store/StreamHelper.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QLayout>
#include <QSaveFile>

#include <stdexcept>

namespace {

constexpr quint8 GIFTrailer = 0x3B;

} // namespace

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

void TStickyImage::WriteToStream(QIODevice *AStream)
{
    TStreamHelper stream(*AStream);
    stream.WriteString(FFilename);
    stream.WriteString(StyleLookup());
    stream.WriteBoolean(FAlwaysAnimate);
    const QByteArray gif = SelfEndingGIF();
    stream.WriteBoolean(!gif.isEmpty());
    if (!gif.isEmpty()) {
        if (AStream->write(gif) != gif.size())
            throw EStreamError(TNoteErrorCode::WriteFailed, {AStream->errorString()});
    } else if (Bitmap().isNull() && !FKeptPicture.isEmpty()) {
        stream.WriteBitmapBytes(FKeptPicture);
    } else {
        stream.WriteBitmap(Bitmap());
    }
}

QByteArray TStickyImage::SelfEndingGIF() const
{
    QIODevice *kept = IsAnimatedGIF() ? FGIFAnimator->RawData() : nullptr;
    if (!kept)
        return QByteArray();
    const QByteArray bytes = kept->readAll();
    kept->seek(0);
    // A GIF that ended with its file (no trailer, or cut after an image)
    // would take the next bytes of the note for its own: end it with a
    // trailer. Whatever still does not stop by itself is stored as a still
    // picture rather than making the whole note unreadable.
    for (const QByteArray &candidate : {bytes, bytes + char(GIFTrailer)})
        if (ReadsBackAlone(candidate, FGIFAnimator->Count()))
            return candidate;
    return QByteArray();
}

bool TStickyImage::ReadsBackAlone(const QByteArray &AGIF, int AFrames)
{
    // Followed by bytes that a reader running past the end would take as
    // more blocks.
    for (const char follower : {'\0', '\x21', '\x2C'}) {
        QByteArray probe = AGIF + QByteArray(16, follower);
        QBuffer buffer(&probe);
        buffer.open(QIODevice::ReadOnly);
        TGIFAnimator reader(nullptr);
        reader.SetLZWDecorder(nullptr);
        if (!reader.LoadFromStream(&buffer) || buffer.pos() != AGIF.size() || reader.Count() != AFrames)
            return false;
    }
    return true;
}

void TStickyImage::ReadFromStream(QIODevice *AStream)
{
    TStreamHelper stream(*AStream);
    FFilename = stream.ReadString();
    SetStyleLookup(stream.ReadString());
    FAlwaysAnimate = stream.ReadBoolean();
    try {
        if (stream.ReadBoolean()) {
            // The GIF ends itself: its loader stops after the trailer.
            if (TryLoadAnimationGIF(AStream) && FGIFAnimator->Count() > 0)
                SetBitmap(FGIFAnimator->Frames(0).FBitmap);
        } else {
            // A picture that cannot be decoded here (no codec, beyond the
            // decoder's memory limit) keeps its bytes, written back as read.
            FKeptPicture = stream.ReadBitmapBytes();
            QImage bitmap;
            if (TStreamHelper::DecodeBitmap(FKeptPicture, bitmap)) {
                FKeptPicture.clear();
                SetBitmap(bitmap);
            } else {
                ClearBitmap();
            }
        }
        SetAlwaysAnimate(FAlwaysAnimate);
    } catch (const std::exception &) {
        ClearBitmap();
    }
}

void TStickyImage::OverPartsVisibleChanged(bool AVisible)
{
    if (FGIFAnimator && !FAlwaysAnimate)
        FGIFAnimator->SetEnabled(AVisible);
}
