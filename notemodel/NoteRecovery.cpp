#include "notemodel/NoteRecovery.h"

#include "notemodel/DataSerializer.h"
#include "notemodel/NoteBudget.h"
#include "notemodel/NoteData.h"
#include "notemodel/NotePicture.h"
#include "store/StreamHelper.h"

#include <QBuffer>
#include <QtEndian>

#include <array>

namespace {

constexpr qint64 HeaderSize = 10;
// Two empty strings and two flags: the fewest bytes of an image record.
constexpr qint64 MinimumImageRecordSize = 8 + 8 + 1 + 1;

QString Why(const std::exception &AError)
{
    return QString::fromUtf8(AError.what());
}

// A code unit that note text holds: no control character but tab and line
// ends, no noncharacter. Surrogates are judged in pairs by the caller.
bool IsTextUnit(char16_t AUnit)
{
    if (AUnit < 0x20)
        return AUnit == u'\t' || AUnit == u'\n' || AUnit == u'\r';
    return !(AUnit >= 0x7F && AUnit <= 0x9F) && AUnit != 0xFFFE && AUnit != 0xFFFF;
}

// How far code units read as text from a byte position on. Positions of the
// same parity share their runs, so each byte is judged about once however
// many lengths point into the same run.
class TTextRuns
{
public:
    explicit TTextRuns(const QByteArray &AFile)
        : FBytes(reinterpret_cast<const uchar *>(AFile.constData())), FSize(AFile.size())
    {
    }

    // The number of text units from byte AAt on, at most AUnits.
    qint64 Units(qint64 AAt, qint64 AUnits)
    {
        if (AUnits <= 0 || QChar::isLowSurrogate(Unit(AAt)))
            return 0;
        TRun &run = FRuns[AAt & 1];
        if (AAt < run.FStart || AAt >= run.FEnd) {
            run.FStart = AAt;
            run.FEnd = AAt + 2 * Measure(AAt, (FSize - AAt) / 2);
        }
        return qMin(AUnits, (run.FEnd - AAt) / 2);
    }

private:
    struct TRun
    {
        qint64 FStart = 0;
        qint64 FEnd = 0;
    };

    char16_t Unit(qint64 AAt) const { return qFromLittleEndian<quint16>(FBytes + AAt); }

    qint64 Measure(qint64 AAt, qint64 AUnits) const
    {
        qint64 i = 0;
        while (i < AUnits) {
            const char16_t unit = Unit(AAt + 2 * i);
            if (QChar::isHighSurrogate(unit)) {
                if (i + 1 >= AUnits || !QChar::isLowSurrogate(Unit(AAt + 2 * i + 2)))
                    break;
                i += 2;
            } else if (QChar::isLowSurrogate(unit) || !IsTextUnit(unit)) {
                break;
            } else {
                ++i;
            }
        }
        return i;
    }

    const uchar *FBytes;
    qint64 FSize;
    std::array<TRun, 2> FRuns;
};

constexpr qint64 LengthSize = 8;

// A string's length found in a file and the text after it.
struct TTextCandidate
{
    qint64 FAt = -1;
    qint64 FUnits = 0;
    bool FTruncated = false;
    // How many bytes of the length differ from the units found, those of
    // its upper half (zero in a string's length) counting twice: 0 for a
    // whole string, 1 for one cut short.
    int FDistance = 0;
};

int ByteDistance(quint64 ALength, qint64 AUnits)
{
    int distance = 0;
    for (quint64 difference = ALength ^ quint64(AUnits); difference != 0; difference >>= 8)
        distance += (difference & 0xFF) != 0;
    return distance;
}

// Whether ALater, found after AEarlier, is the better text. Two lengths that
// overlap are one length read at two places: the one that agrees better
// with its text is taken, the later one when they agree as well. Otherwise
// the longer, and of two as long the later.
bool Preferred(const TTextCandidate &ALater, const TTextCandidate &AEarlier)
{
    if (ALater.FAt < AEarlier.FAt + LengthSize)
        return ALater.FDistance <= AEarlier.FDistance;
    return ALater.FUnits >= AEarlier.FUnits;
}

} // namespace

TNoteRecovery::TNoteRecovery(const QByteArray &AFile, TNoteData &ANote)
{
    FVersion = TDataSerializer::NoteFileVersion(AFile);
    QBuffer buffer;
    buffer.setData(AFile);
    buffer.open(QIODevice::ReadOnly);
    if (FVersion == 0) {
        FSkipped << QStringLiteral("header at byte 0: no \"notavell\" signature with a known version");
    } else {
        buffer.seek(HeaderSize);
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
        FHasBounds = FHasAttributes && section(QStringLiteral("bounds"), [&] {
                         return ANote.GetStickyBounds()->ReadFromStream(buffer, FVersion);
                     });
        if (FHasBounds)
            ReadContents(buffer, ANote);
    }
    if (!FBody) {
        // Anywhere after the header: a damaged record may have made the
        // reading run past the text's start. A string read after the records
        // but followed by more bytes stands unless text runs on further.
        const std::optional<TFoundText> found = FindText(AFile, qMin<qint64>(HeaderSize, AFile.size()));
        if (found && (!FReadBody || found->FText.size() >= FReadBody->size()))
            FBody = found;
        else if (FReadBody)
            FBody = TFoundText{*FReadBody, false};
        else
            FSkipped << QStringLiteral("text: none found in the file");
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
    if (count < 0 || ABuffer.bytesAvailable() / MinimumImageRecordSize < count) {
        FSkipped << QStringLiteral("images at byte %1: impossible count %2").arg(countAt).arg(count);
        return;
    }
    TNoteBudget budget = TNoteBudget::ForFile(ABuffer.size());
    for (qint32 i = 0; i < count; ++i) {
        const qint64 start = ABuffer.pos();
        TNotePicture *image = ANote.GetContents()->NewImage();
        try {
            image->ReadFromStream(ABuffer, budget);
        } catch (const std::exception &e) {
            ANote.GetContents()->RemoveImage(image);
            FSkipped << QStringLiteral("image %1 of %2 and the rest at byte %3: %4").arg(i + 1).arg(count).arg(start).arg(Why(e));
            return;
        }
        // A damaged picture leaves the image empty; what follows it may be
        // out of step, so the text is then looked for in the whole file.
        if (image->Bitmap().isNull() && image->KeptPicture().isEmpty() && !image->IsAnimatedGIF())
            FSkipped << QStringLiteral("picture of image %1 at byte %2: empty or unreadable").arg(i + 1).arg(start);
    }
    // The records decoded; the text follows them and ends the file. When it
    // does not, it is looked for in the whole file too.
    try {
        const qint64 textAt = ABuffer.pos();
        const QString body = stream.ReadString();
        if (ABuffer.atEnd()) {
            FBody = TFoundText{body, false};
        } else {
            FReadBody = body;
            FSkipped << QStringLiteral("text at byte %1: %2 more bytes after it").arg(textAt).arg(ABuffer.bytesAvailable());
        }
    } catch (const std::exception &) {
    }
}

std::optional<TNoteRecovery::TFoundText> TNoteRecovery::FindText(const QByteArray &AFile, qint64 AFrom)
{
    const qint64 size = AFile.size();
    const auto *bytes = reinterpret_cast<const uchar *>(AFile.constData());
    TTextRuns runs(AFile);
    TTextCandidate best;
    for (qint64 at = qMax<qint64>(AFrom, 0); at + LengthSize <= size; ++at) {
        // A string's length is below 2^31: its upper four bytes are zero,
        // but for one damaged byte.
        const quint32 upper = qFromUnaligned<quint32>(bytes + at + 4);
        if ((upper & 0xFFFFFF00) != 0 && (upper & 0xFFFF00FF) != 0 && (upper & 0xFF00FFFF) != 0
            && (upper & 0x00FFFFFF) != 0)
            continue;
        const quint64 length = qFromLittleEndian<quint64>(bytes + at);
        const qint64 available = (size - at - LengthSize) / 2;
        const qint64 text = runs.Units(at + LengthSize, available);
        // A cut between the two halves of a pair leaves one half at the end.
        const bool cutInPair = text + 1 == available
                               && QChar::isHighSurrogate(qFromLittleEndian<quint16>(bytes + at + LengthSize + 2 * text));
        if (text == 0 || (text != available && !cutInPair))
            continue;
        TTextCandidate candidate{at, text, length > quint64(available), 0};
        candidate.FDistance = ByteDistance(length, candidate.FUnits) + (upper != 0 ? 1 : 0);
        if (best.FAt < 0 || Preferred(candidate, best))
            best = candidate;
    }
    if (best.FAt < 0)
        return std::nullopt;
    QString text(best.FUnits, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes + best.FAt + LengthSize, best.FUnits, text.data());
    return TFoundText{text, best.FTruncated};
}
