#include "CliNote.h"

#include "NoteRecovery.h"

#include "controls/StickyImage.h"
#include "graphics/GIFAnimator.h"
#include "model/ThemeSetJsonWriter.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "store/RegularFile.h"

#include <optional>


namespace CliNote {

namespace {

QString Color(TAlphaColor AColor)
{
    return TOrderedJson::String(QStringLiteral("%1").arg(AColor, 8, 16, QLatin1Char('0')));
}

QString ZOrderName(TZOrder AZOrder)
{
    switch (AZOrder) {
    case TZOrder::Normal:
        return QStringLiteral("Normal");
    case TZOrder::Top:
        return QStringLiteral("Top");
    case TZOrder::Bottom:
        return QStringLiteral("Bottom");
    }
    // A byte outside the three names, as stored.
    return QString::number(quint8(AZOrder));
}

QString Rect(const TRectF &ARect)
{
    return TOrderedJson::Array({TOrderedJson::Single(ARect.Left), TOrderedJson::Single(ARect.Top),
                                TOrderedJson::Single(ARect.Right), TOrderedJson::Single(ARect.Bottom)});
}

TOrderedJson Theme(const TColorTheme &ATheme)
{
    TOrderedJson theme;
    theme.Add(QStringLiteral("name"), TOrderedJson::String(ATheme.FName))
        .Add(QStringLiteral("body"), Color(ATheme.FBody))
        .Add(QStringLiteral("border"), Color(ATheme.FBorder))
        .Add(QStringLiteral("button"), Color(ATheme.FButton))
        .Add(QStringLiteral("hover"), Color(ATheme.FHover))
        .Add(QStringLiteral("text"), Color(ATheme.FText))
        .Add(QStringLiteral("titletext"), Color(ATheme.FTitleText))
        .Add(QStringLiteral("link"), Color(ATheme.FLink))
        .Add(QStringLiteral("backfile"), TOrderedJson::String(ATheme.FBackFile))
        .Add(QStringLiteral("backopacity"), TThemeSetJsonWriter::FormatOpacity(ATheme.FBackOpacity));
    return theme;
}

TOrderedJson Font(const TFontAttr &AFont)
{
    TOrderedJson font;
    font.Add(QStringLiteral("name"), TOrderedJson::String(AFont.FName))
        .Add(QStringLiteral("size"), TOrderedJson::Integer(AFont.FSize))
        .Add(QStringLiteral("bold"), TOrderedJson::Bool(AFont.FStyles & TFontAttr::fsBold))
        .Add(QStringLiteral("italic"), TOrderedJson::Bool(AFont.FStyles & TFontAttr::fsItalic))
        .Add(QStringLiteral("underline"), TOrderedJson::Bool(AFont.FStyles & TFontAttr::fsUnderline))
        .Add(QStringLiteral("strikeout"), TOrderedJson::Bool(AFont.FStyles & TFontAttr::fsStrikeOut));
    return font;
}

// The frames of a GIF image, counted by loading its bytes once more: the
// image itself shows only whether it is animated.
int FrameCount(TStickyImage *AImage)
{
    QIODevice *gif = AImage->IsAnimatedGIF() ? AImage->GIFStream() : nullptr;
    if (!gif)
        return 0;
    TGIFAnimator counter(nullptr);
    counter.LoadFromStream(gif);
    gif->seek(0);
    return counter.Count();
}

TOrderedJson Image(TStickyImage *AImage)
{
    TOrderedJson image;
    image.Add(QStringLiteral("filename"), TOrderedJson::String(AImage->Filename()))
        .Add(QStringLiteral("style"), TOrderedJson::String(AImage->StyleLookup()))
        .Add(QStringLiteral("alwaysAnimate"), TOrderedJson::Bool(AImage->AlwaysAnimate()))
        .Add(QStringLiteral("gif"), TOrderedJson::Bool(AImage->IsAnimatedGIF()))
        .Add(QStringLiteral("frames"), TOrderedJson::Integer(FrameCount(AImage)))
        .Add(QStringLiteral("width"), TOrderedJson::Integer(AImage->Bitmap().width()))
        .Add(QStringLiteral("height"), TOrderedJson::Integer(AImage->Bitmap().height()));
    return image;
}

void AddAttributes(TOrderedJson &ANote, const TStickyAttr &AAttr)
{
    ANote.Add(QStringLiteral("theme"), Theme(AAttr.Color()))
        .Add(QStringLiteral("font"), Font(AAttr.Font()))
        .Add(QStringLiteral("zorder"), TOrderedJson::String(ZOrderName(AAttr.ZOrder())))
        .Add(QStringLiteral("snap"), TOrderedJson::Bool(AAttr.Snap()))
        .Add(QStringLiteral("shaded"), TOrderedJson::Bool(AAttr.Shaded()))
        .Add(QStringLiteral("secret"), TOrderedJson::Bool(AAttr.Secret()))
        .Add(QStringLiteral("lock"), TOrderedJson::Bool(AAttr.Lock()))
        .Add(QStringLiteral("alpha"), TOrderedJson::Integer(AAttr.Alpha()));
}

void AddBounds(TOrderedJson &ANote, const TStickyBounds &ABounds)
{
    ANote.Add(QStringLiteral("normalBounds"), Rect(ABounds.NormalBounds()))
        .Add(QStringLiteral("shadedBounds"), Rect(ABounds.ShadedBounds()))
        .Add(QStringLiteral("imageHeight"), TOrderedJson::Single(ABounds.ImageHeight()))
        .Add(QStringLiteral("modifiedImageHeight"), TOrderedJson::Bool(ABounds.ModifiedImageHeight()));
}

// The images of AData and ABody (null when there is none).
void AddContents(TOrderedJson &ANote, TNoteData &AData, const std::optional<QString> &ABody)
{
    QList<TOrderedJson> images;
    for (TStickyImage *image : AData.GetContents()->Images())
        images << Image(image);
    ANote.Add(QStringLiteral("images"), images).Add(QStringLiteral("body"), ABody ? TOrderedJson::String(*ABody) : QStringLiteral("null"));
}

} // namespace

QString Load(const QString &APath, TNoteData &ANote, bool ADefault, int &AVersion, QByteArray *ABytes)
{
    QByteArray bytes;
    try {
        bytes = TRegularFile::Read(APath, TDataSerializer::MaxNoteFileSize);
    } catch (const EFileError &e) {
        return QStringLiteral("cannot read: ") + e.Reason();
    }
    if (ABytes)
        *ABytes = bytes;
    AVersion = TDataSerializer::NoteFileVersion(bytes);
    QString reason;
    if (!TDataSerializer::ReadDataFrom(bytes, &ANote, nullptr, ADefault, &reason))
        return reason;
    return QString();
}

TOrderedJson Describe(const QString &APath, int AVersion, TNoteData &ANote, bool ADefault)
{
    TOrderedJson note;
    note.Add(QStringLiteral("file"), TOrderedJson::String(APath)).Add(QStringLiteral("version"), TOrderedJson::Integer(AVersion));
    AddAttributes(note, *ANote.GetAttr());
    AddBounds(note, *ANote.GetStickyBounds());
    if (!ADefault)
        AddContents(note, ANote, ANote.GetContents()->Body());
    return note;
}

TOrderedJson DescribeRecovered(const QString &APath, const TNoteRecovery &ARecovery, TNoteData &ANote)
{
    TOrderedJson note;
    note.Add(QStringLiteral("file"), TOrderedJson::String(APath))
        .Add(QStringLiteral("version"), TOrderedJson::Integer(ARecovery.Version()));
    if (ARecovery.HasAttributes())
        AddAttributes(note, *ANote.GetAttr());
    if (ARecovery.HasBounds())
        AddBounds(note, *ANote.GetStickyBounds());
    AddContents(note, ANote, ARecovery.Body());
    QStringList skipped;
    for (const QString &part : ARecovery.Skipped())
        skipped << TOrderedJson::String(part);
    note.Add(QStringLiteral("skipped"), TOrderedJson::Array(skipped));
    return note;
}

} // namespace CliNote
