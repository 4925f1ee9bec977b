/*
 * Loads a note file and describes it as ordered JSON for the command-line tool. Load opens the
 * file with a size limit, reads its version and then the note data into a TNoteData. Describe and
 * DescribeRecovered turn that data into a TOrderedJson object, adding the file and version first,
 * then the attributes and bounds, then images and body. The helpers in the anonymous namespace
 * each build one nested piece: a theme, a font, an image or a rectangle.
 */
#include "CliNote.h"
#include "QuietDecoders.h"

#include "model/ThemeSetJsonWriter.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "notemodel/NotePicture.h"
#include "notemodel/NoteRecovery.h"
#include "store/RegularFile.h"

#include <QFile>

#include <optional>


namespace CliNote {

namespace {

QString Color(TAlphaColor AColor)
{
    // Eight hex digits, zero-padded and lowercase, as a JSON string: 0xFF000000 gives "ff000000".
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
    // A four-element array in the order left, top, right, bottom.
    return TOrderedJson::Array({TOrderedJson::Single(ARect.Left), TOrderedJson::Single(ARect.Top),
                                TOrderedJson::Single(ARect.Right), TOrderedJson::Single(ARect.Bottom)});
}

TOrderedJson Theme(const TColorTheme &ATheme)
{
    TOrderedJson theme;
    // Opacity uses the theme-set writer's formatting, so it reads the same as in a saved theme
    // set.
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
    // Each of the four style bits in FStyles becomes its own boolean.
    font.Add(QStringLiteral("name"), TOrderedJson::String(AFont.FName))
        .Add(QStringLiteral("size"), TOrderedJson::Integer(AFont.FSize))
        .Add(QStringLiteral("bold"), TOrderedJson::Bool(AFont.FStyles & TFontAttr::fsBold))
        .Add(QStringLiteral("italic"), TOrderedJson::Bool(AFont.FStyles & TFontAttr::fsItalic))
        .Add(QStringLiteral("underline"), TOrderedJson::Bool(AFont.FStyles & TFontAttr::fsUnderline))
        .Add(QStringLiteral("strikeout"), TOrderedJson::Bool(AFont.FStyles & TFontAttr::fsStrikeOut));
    return font;
}

TOrderedJson Image(const TNotePicture &AImage)
{
    TOrderedJson image;
    image.Add(QStringLiteral("filename"), TOrderedJson::String(AImage.Filename()))
        .Add(QStringLiteral("style"), TOrderedJson::String(AImage.StyleLookup()))
        .Add(QStringLiteral("alwaysAnimate"), TOrderedJson::Bool(AImage.AlwaysAnimate()))
        .Add(QStringLiteral("gif"), TOrderedJson::Bool(AImage.IsAnimatedGIF()))
        .Add(QStringLiteral("frames"), TOrderedJson::Integer(AImage.FrameCount()))
        .Add(QStringLiteral("width"), TOrderedJson::Integer(AImage.Bitmap().width()))
        .Add(QStringLiteral("height"), TOrderedJson::Integer(AImage.Bitmap().height()));
    return image;
}

void AddAttributes(TOrderedJson &ANote, const TStickyAttr &AAttr)
{
    // The z-order is written as a name, or for an unknown byte as its number in a string.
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
    // Images are listed even when the body is absent. Add takes ready JSON text, hence the literal
    // null, while AddText takes the body as plain text.
    QList<TOrderedJson> images;
    for (const TNotePicture *image : AData.GetContents()->Images())
        images << Image(*image);
    ANote.Add(QStringLiteral("images"), images);
    if (ABody)
        ANote.AddText(QStringLiteral("body"), *ABody);
    else
        ANote.Add(QStringLiteral("body"), QStringLiteral("null"));
}

} // namespace

QString Load(const QString &APath, TNoteData &ANote, bool ADefault, int &AVersion)
{
    QFile file;
    try {
        // Open throws EFileError when the file cannot be opened or is over the size limit. That
        // becomes a "cannot read:" reason and leaves AVersion unset.
        TRegularFile::Open(APath, TDataSerializer::MaxNoteFileSize, file);
    } catch (const EFileError &e) {
        return QStringLiteral("cannot read: ") + e.Reason();
    }
    // AVersion is set before the data is read, so the caller has it even when reading fails.
    AVersion = TDataSerializer::NoteFileVersion(file);
    QString reason;
    // Held only for the duration of the ReadDataFrom call.
    const TQuietDecoders quiet;
    if (TDataSerializer::ReadDataFrom(file, &ANote, nullptr, ADefault, &reason))
        return QString();
    // On failure, an error on the file device takes precedence over the reader's reason and is
    // worded like an open failure.
    return file.error() == QFileDevice::NoError ? reason : QStringLiteral("cannot read: ") + file.errorString();
}

TOrderedJson Describe(const QString &APath, int AVersion, TNoteData &ANote, bool ADefault)
{
    TOrderedJson note;
    note.Add(QStringLiteral("file"), TOrderedJson::String(APath)).Add(QStringLiteral("version"), TOrderedJson::Integer(AVersion));
    AddAttributes(note, *ANote.GetAttr());
    AddBounds(note, *ANote.GetStickyBounds());
    // Attributes and bounds are always written; images and body only for a note that is not the
    // default one.
    if (!ADefault)
        AddContents(note, ANote, ANote.GetContents()->Body());
    return note;
}

TOrderedJson DescribeRecovered(const QString &APath, const TNoteRecovery &ARecovery, TNoteData &ANote)
{
    TOrderedJson note;
    note.Add(QStringLiteral("file"), TOrderedJson::String(APath))
        .Add(QStringLiteral("version"), TOrderedJson::Integer(ARecovery.Version()));
    // Only the parts the recovery found are added, so "theme", "normalBounds" and the like may be
    // missing. Images are always listed.
    if (ARecovery.HasAttributes())
        AddAttributes(note, *ANote.GetAttr());
    if (ARecovery.HasBounds())
        AddBounds(note, *ANote.GetStickyBounds());
    const auto &found = ARecovery.Body();
    AddContents(note, ANote, found ? std::optional<QString>(found->FText) : std::nullopt);
    // True only when a body was found and marked truncated.
    note.Add(QStringLiteral("truncated"), TOrderedJson::Bool(found && found->FTruncated));
    QStringList skipped;
    // Each skipped part is encoded as a JSON string before it goes into the array.
    for (const QString &part : ARecovery.Skipped())
        skipped << TOrderedJson::String(part);
    note.Add(QStringLiteral("skipped"), TOrderedJson::Array(skipped));
    return note;
}

} // namespace CliNote
