/*
 * Salvages a damaged note file by reading its sections in order: header version, attributes,
 * bounds, then the image records and body. Each later section is tried only when the one before it
 * decoded, because its start depends on where that one ended. Every part that fails adds a line to
 * FSkipped with its byte position. When the body is not read in sequence, LastString looks for it
 * from the end of the file, starting after the last section that decoded.
 */
#include "NoteRecovery.h"

#include "controls/StickyImage.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "store/StreamHelper.h"

#include <QBuffer>
#include <QtEndian>

namespace {

constexpr qint64 HeaderSize = 10;
// Two empty strings and two flags: the fewest bytes of an image record.
constexpr qint64 MinimumImageRecordSize = 8 + 8 + 1 + 1;

QString Why(const std::exception &AError)
{
    return QString::fromUtf8(AError.what());
}

} // namespace

TNoteRecovery::TNoteRecovery(const QByteArray &AFile, TNoteData &ANote)
{
    FVersion = TDataSerializer::NoteFileVersion(AFile);
    QBuffer buffer;
    buffer.setData(AFile);
    buffer.open(QIODevice::ReadOnly);
    // With no known version nothing is decoded; only the text search from the header's end runs.
    if (FVersion == 0) {
        FSkipped << QStringLiteral("header at byte 0: no \"notavell\" signature with a known version");
    } else {
        buffer.seek(HeaderSize);
        // The start is taken before reading, so a skipped entry names where the section began; a
        // false result and an exception both count as failure, and only the exception supplies a
        // reason.
        const auto section = [&](const QString &AName, const auto &ARead) {
            const qint64 start = buffer.pos();
            QString reason = QStringLiteral("cannot be decoded");
            try {
                if (ARead())
                    return true;
            } catch (const std::exception &e) {
                reason = Why(e);
            }
            FSkipped << QStringLiteral("%1 at byte %2: %3").arg(AName).arg(start).arg(reason);
            return false;
        };
        FHasAttributes = section(QStringLiteral("attributes"),
                                 [&] { return ANote.GetAttr()->ReadFromStream(buffer, FVersion); });
        // Bounds are tried only after attributes, since they start where the attributes ended.
        FHasBounds = FHasAttributes && section(QStringLiteral("bounds"), [&] {
                         return ANote.GetStickyBounds()->ReadFromStream(buffer, FVersion);
                     });
        if (FHasBounds)
            ReadContents(buffer, ANote);
    }
    if (!FBody) {
        // Searching from where decoding stopped keeps earlier sections' bytes out of the text;
        // otherwise it starts after the header, clamped for a file shorter than it.
        FBody = LastString(AFile, FHasBounds ? buffer.pos() : qMin<qint64>(HeaderSize, AFile.size()));
        if (!FBody)
            FSkipped << QStringLiteral("text: no string ends the file");
    }
}

void TNoteRecovery::ReadContents(QBuffer &ABuffer, TNoteData &ANote)
{
    TStreamHelper stream(ABuffer);
    const qint64 countAt = ABuffer.pos();
    qint32 count = 0;
    try {
        count = stream.ReadInteger();
    } catch (const std::exception &e) {
        FSkipped << QStringLiteral("image count at byte %1: %2").arg(countAt).arg(Why(e));
        return;
    }
    // Division avoids overflow: with 100 bytes left at most 5 records fit (100 / 18), so a count
    // of 6 is refused.
    if (count < 0 || ABuffer.bytesAvailable() / MinimumImageRecordSize < count) {
        FSkipped << QStringLiteral("images at byte %1: impossible count %2").arg(countAt).arg(count);
        return;
    }
    for (qint32 i = 0; i < count; ++i) {
        const qint64 start = ABuffer.pos();
        TStickyImage *image = ANote.GetContents()->NewImage();
        try {
            image->ReadFromStream(&ABuffer);
        } catch (const std::exception &e) {
            delete image;
            FSkipped << QStringLiteral("image %1 of %2 and the rest at byte %3: %4").arg(i + 1).arg(count).arg(start).arg(Why(e));
            return;
        }
        // A damaged picture leaves the image empty; what follows it may be
        // out of step, so the text is then looked for from the end.
        if (image->Bitmap().isNull() && image->KeptPicture().isEmpty() && !image->IsAnimatedGIF())
            FSkipped << QStringLiteral("picture of image %1 at byte %2: empty or unreadable").arg(i + 1).arg(start);
    }
    // The records decoded; the text follows them and ends the file. When it
    // does not, it is looked for from the end instead.
    try {
        const QString body = stream.ReadString();
        // Accepted only when the string reaches the end exactly; otherwise FBody stays empty and
        // the constructor searches from the end.
        if (ABuffer.atEnd())
            FBody = body;
    } catch (const std::exception &) {
    }
}

std::optional<QString> TNoteRecovery::LastString(const QByteArray &AFile, qint64 AFrom)
{
    const qint64 size = AFile.size();
    const auto *bytes = reinterpret_cast<const uchar *>(AFile.constData());
    // Longest first: the count of a shorter candidate could lie inside the
    // text itself.
    for (qint64 units = (size - 8 - AFrom) / 2; units >= 0; --units) {
        const qint64 at = size - 8 - 2 * units;
        // For a 30-byte file searched from 10, units starts at 6: the count at byte 10 must be 6,
        // and its 6 units fill bytes 18 to 29.
        if (qFromLittleEndian<qint64>(bytes + at) != units)
            continue;
        QString text(units, Qt::Uninitialized);
        for (qint64 i = 0; i < units; ++i)
            text[i] = QChar(qFromLittleEndian<quint16>(bytes + at + 8 + 2 * i));
        return text;
    }
    return std::nullopt;
}
