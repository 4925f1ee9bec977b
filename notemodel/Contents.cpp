#include "notemodel/Contents.h"

#include "controls/StickyImage.h"
#include "store/StreamHelper.h"

#include <QIODevice>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <utility>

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

QPlainTextEdit *TContents::Memo() const
{
    return FMemo;
}

QString TContents::Body() const
{
    if (!FMemo)
        return FBody;
    // The raw text keeps no-break spaces and line separators, which the
    // control's plain text turns into ordinary spaces and line feeds; its
    // lines are parted by paragraph separators.
    const QString shown = FMemo->document()->toRawText();
    if (shown == FMemoShown)
        return FMemoStored;
    return QString(shown).replace(QChar::ParagraphSeparator, FLineBreak);
}

void TContents::AssignMemo(QPlainTextEdit *AMemo)
{
    FMemo = AMemo;
    FMemoStored.clear();
    FMemoShown.clear();
}

TStickyImage *TContents::NewImage()
{
    auto *image = new TStickyImage(nullptr);
    FImages.append(image);
    // The image is known by its address: by the time destroyed() is emitted
    // it is no longer a note image.
    QObject::connect(image, &QObject::destroyed, &FNotifier, [this, image] { FreeNotification(image); });
    FModified = true;
    return image;
}

void TContents::FreeNotification(TStickyImage *AImage)
{
    if (FProcessingClear)
        return;
    if (FImages.removeOne(AImage))
        FModified = true;
}

void TContents::DropImages()
{
    if (FImages.isEmpty())
        return;
    const QList<TStickyImage *> images = std::exchange(FImages, {});
    FModified = true;
    for (TStickyImage *image : images) {
        image->disconnect(&FNotifier);
        if (!image->parent())
            delete image;
    }
}

void TContents::Clear()
{
    FProcessingClear = true;
    const QList<TStickyImage *> images = FImages;
    FImages.clear();
    FBody.clear();
    for (TStickyImage *image : images)
        delete image;
    FProcessingClear = false;
    FModified = true;
}

void TContents::StoreBody(const QString &AText)
{
    if (FMemo) {
        FMemo->setPlainText(AText);
        // The control keeps lines, not how they were parted: what was stored
        // is returned as long as the control shows it unchanged, and the
        // stored text's line break joins the lines of an edited one.
        FMemoStored = AText;
        FMemoShown = FMemo->document()->toRawText();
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
    for (TStickyImage *image : FImages)
        image->WriteToStream(&AStream);
    stream.WriteString(Body());
}

bool TContents::ReadFromStream(QIODevice &AStream, int AVer, const TContentsReadProc &AProc)
{
    Q_UNUSED(AVer); // the contents form is the same in every version
    DropImages();
    TStreamHelper stream(AStream);
    const qint32 count = stream.ReadInteger();
    if (count > 0 && AStream.bytesAvailable() / MinimumImageRecordSize < count)
        throw EStreamError(TNoteErrorCode::ImageCountBeyondEnd);
    for (qint32 i = 0; i < count; ++i) {
        TStickyImage *image = NewImage();
        image->ReadFromStream(&AStream);
        if (AProc)
            AProc(image);
    }
    StoreBody(stream.ReadString());
    return true;
}
