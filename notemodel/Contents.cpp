#include "notemodel/Contents.h"

#include "notemodel/NoteBudget.h"
#include "notemodel/NotePicture.h"
#include "store/StreamHelper.h"

#include <QIODevice>
#include <QTextDocument>


namespace {

// The fewest bytes a note image record takes: two empty strings and two
// flags. Bounds an image count read from a file by what the stream holds.
constexpr qint64 MinimumImageRecordSize = 8 + 8 + 1 + 1;

// The first line break in AText: CR LF, CR or LF; AOtherwise when it has none.
QString LineBreakOf(const QString &AText, const QString &AOtherwise)
{
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (AText.at(i) == u'\n')
            return QStringLiteral("\n");
        if (AText.at(i) == u'\r')
            return i + 1 < AText.size() && AText.at(i + 1) == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return AOtherwise;
}

} // namespace

TContents::TContents() = default;

TContents::~TContents()
{
    FMemo = nullptr;
    Clear();
}

QTextDocument *TContents::Memo() const
{
    return FMemo;
}

QString TContents::Body() const
{
    if (!FMemo)
        return FBody;
    // The raw text keeps no-break spaces and line separators, which the
    // plain text turns into ordinary spaces and line feeds; its lines are
    // parted by paragraph separators.
    const QString shown = FMemo->toRawText();
    if (shown == FMemoShown)
        return FMemoStored;
    return QString(shown).replace(QChar::ParagraphSeparator, FLineBreak);
}

void TContents::AssignMemo(QTextDocument *AMemo)
{
    FMemo = AMemo;
    FMemoStored.clear();
    FMemoShown.clear();
}

TNotePicture *TContents::NewImage()
{
    auto *image = new TNotePicture;
    FImages.append(image);
    FModified = true;
    return image;
}

void TContents::RemoveImage(TNotePicture *AImage)
{
    if (!FImages.removeOne(AImage))
        return;
    delete AImage;
    FModified = true;
}

void TContents::Clear()
{
    qDeleteAll(std::exchange(FImages, {}));
    FBody.clear();
    FModified = true;
}

void TContents::StoreBody(const QString &AText)
{
    if (FMemo) {
        FMemo->setPlainText(AText);
        // The document keeps lines, not how they were parted: what was
        // stored is returned as long as the document shows it unchanged, and
        // the stored text's line break joins the lines of an edited one.
        FMemoStored = AText;
        FMemoShown = FMemo->toRawText();
        FLineBreak = LineBreakOf(AText, FLineBreak);
    } else {
        FBody = AText;
    }
    FModified = true;
}

void TContents::WriteToStream(QIODevice &AStream) const
{
    TStreamHelper stream(AStream);
    stream.WriteInteger(qint32(FImages.size()));
    for (const TNotePicture *image : FImages)
        image->WriteToStream(AStream);
    stream.WriteString(Body());
}

bool TContents::ReadFromStream(QIODevice &AStream, int AVer, const TContentsReadProc &AProc)
{
    Q_UNUSED(AVer); // the contents form is the same in every version
    if (!FImages.isEmpty()) {
        qDeleteAll(std::exchange(FImages, {}));
        FModified = true;
    }
    TStreamHelper stream(AStream);
    const qint32 count = stream.ReadInteger();
    // No writer stores a negative count: it is damage, and reading on would
    // take the first image's name for the body.
    if (count < 0)
        throw EStreamError(TNoteErrorCode::NegativeImageCount, {QString::number(count)});
    if (AStream.bytesAvailable() / MinimumImageRecordSize < count)
        throw EStreamError(TNoteErrorCode::ImageCountBeyondEnd);
    TNoteBudget budget = TNoteBudget::ForFile(AStream.size());
    for (qint32 i = 0; i < count; ++i) {
        TNotePicture *image = NewImage();
        image->ReadFromStream(AStream, budget);
        if (AProc)
            AProc(image);
    }
    StoreBody(stream.ReadString());
    return true;
}
