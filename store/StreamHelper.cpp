/*
 * Implements TStreamHelper over a borrowed QIODevice: every typed value goes through WriteRaw or
 * ReadRaw, which raise EStreamError on a short write or read, with each value's byte order
 * converted on the way. Strings and pictures carry a 64-bit count that is checked against
 * bytesAvailable before any buffer is made. Pictures are PNG-encoded through QImageWriter and
 * decoded by QImageReader, whose allocation limit AllowPhotographs sets for the whole process.
 * Each call advances the device's position, so values must be read in the order they were written.
 */
#include "store/StreamHelper.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>

#include <cstring>

namespace {

// Decided at compile time, so strings are copied as they are on little-endian hosts and swapped
// code unit by code unit only elsewhere.
constexpr bool HostIsLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

} // namespace

void TStreamHelper::WriteRaw(const void *AData, qint64 ASize)
{
    if (FStream.write(static_cast<const char *>(AData), ASize) != ASize)
        throw EStreamError(TNoteErrorCode::WriteFailed, {FStream.errorString()});
}

void TStreamHelper::ReadRaw(void *AData, qint64 ASize)
{
    if (FStream.read(static_cast<char *>(AData), ASize) != ASize)
        throw EStreamError(TNoteErrorCode::UnexpectedEnd);
}

void TStreamHelper::ReadPadded(void *AData, qint64 ASize)
{
    // read returns -1 on a device error; qMax turns that into 0, so the whole buffer is zeroed.
    // With ASize 4 and 2 bytes left, got is 2 and the last 2 bytes become zero.
    const qint64 got = qMax<qint64>(FStream.read(static_cast<char *>(AData), ASize), 0);
    std::memset(static_cast<char *>(AData) + got, 0, size_t(ASize - got));
}

void TStreamHelper::RequireAvailable(qint64 ASize, TNoteErrorCode AShortage)
{
    if (FStream.bytesAvailable() < ASize)
        throw EStreamError(AShortage);
}

void TStreamHelper::WriteBoolean(bool AValue)
{
    // ReadBoolean takes any nonzero byte as true, so 0x01 also reads back as true.
    WriteByte(AValue ? 0xFF : 0x00);
}

bool TStreamHelper::ReadBoolean()
{
    return ReadByte() != 0;
}

void TStreamHelper::WriteByte(quint8 AValue)
{
    WriteRaw(&AValue, 1);
}

quint8 TStreamHelper::ReadByte()
{
    quint8 value;
    ReadRaw(&value, 1);
    return value;
}

template <typename T>
void TStreamHelper::WriteLittleEndian(T AValue)
{
    const T raw = qToLittleEndian(AValue);
    WriteRaw(&raw, sizeof raw);
}

template <typename T>
T TStreamHelper::ReadLittleEndian()
{
    T raw;
    ReadRaw(&raw, sizeof raw);
    return qFromLittleEndian(raw);
}

void TStreamHelper::WriteInteger(qint32 AValue)
{
    WriteLittleEndian(AValue);
}

qint32 TStreamHelper::ReadInteger()
{
    return ReadLittleEndian<qint32>();
}

void TStreamHelper::WriteInt64(qint64 AValue)
{
    WriteLittleEndian(AValue);
}

qint64 TStreamHelper::ReadInt64()
{
    return ReadLittleEndian<qint64>();
}

void TStreamHelper::WriteSingle(float AValue)
{
    WriteLittleEndian(AValue);
}

float TStreamHelper::ReadSingle()
{
    return ReadLittleEndian<float>();
}

void TStreamHelper::WriteColor(TAlphaColor AValue)
{
    // The most significant byte goes first in the stream.
    const TAlphaColor raw = qToBigEndian(AValue);
    WriteRaw(&raw, sizeof raw);
}

TAlphaColor TStreamHelper::ReadColor()
{
    TAlphaColor raw;
    // A colour cut short is not raised: with 3 bytes left, the missing last byte is zero, which
    // after the big-endian conversion is the least significant byte.
    ReadPadded(&raw, sizeof raw);
    return qFromBigEndian(raw);
}

void TStreamHelper::WriteString(const QString &AValue)
{
    // Counts UTF-16 code units, so a character outside the basic plane counts 2.
    const qint64 count = AValue.size();
    WriteInt64(count);
    if (count == 0)
        return;
    if constexpr (HostIsLittleEndian) {
        WriteRaw(AValue.constData(), 2 * count);
    } else {
        QString swapped(count, Qt::Uninitialized);
        qToLittleEndian<char16_t>(AValue.constData(), count, swapped.data());
        WriteRaw(swapped.constData(), 2 * count);
    }
}

QString TStreamHelper::ReadString()
{
    const qint64 count = ReadInt64();
    // Rejected before 2 * count is used; even at MaxStringLength that product fits in qint64.
    if (count < 0 || count > MaxStringLength)
        throw EStreamError(TNoteErrorCode::ImpossibleStringLength, {QString::number(count)});
    // A damaged count cannot allocate gigabytes: a count of 1000 with 10 bytes left raises
    // StringBeyondEnd before the string is made.
    RequireAvailable(2 * count, TNoteErrorCode::StringBeyondEnd);
    if (count == 0)
        return QString();
    QString value(count, Qt::Uninitialized);
    ReadRaw(value.data(), 2 * count);
    // Swaps in place, reading and writing the same buffer.
    if constexpr (!HostIsLittleEndian)
        qFromLittleEndian<char16_t>(value.constData(), count, value.data());
    return value;
}

QRect TStreamHelper::ReadRect()
{
    qint32 edges[4];
    // The four edges are read in one piece and each one converted separately.
    ReadRaw(edges, sizeof edges);
    return QRect(QPoint(qFromLittleEndian(edges[0]), qFromLittleEndian(edges[1])),
                 QPoint(qFromLittleEndian(edges[2]), qFromLittleEndian(edges[3])));
}

void TStreamHelper::WriteRectF(const TRectF &AValue)
{
    const float edges[4] = {qToLittleEndian(AValue.Left), qToLittleEndian(AValue.Top),
                            qToLittleEndian(AValue.Right), qToLittleEndian(AValue.Bottom)};
    WriteRaw(edges, sizeof edges);
}

TRectF TStreamHelper::ReadRectF()
{
    float edges[4];
    ReadRaw(edges, sizeof edges);
    return TRectF{qFromLittleEndian(edges[0]), qFromLittleEndian(edges[1]),
                  qFromLittleEndian(edges[2]), qFromLittleEndian(edges[3])};
}

void TStreamHelper::WriteBitmap(const QImage &ABitmap)
{
    if (ABitmap.isNull()) {
        WriteInt64(0);
        return;
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(ABitmap))
        throw EStreamError(TNoteErrorCode::PictureNotEncoded, {writer.errorString()});
    WriteBitmapBytes(encoded);
}

void TStreamHelper::ReadBitmap(QImage &ABitmap)
{
    const QByteArray encoded = ReadBitmapBytes();
    if (encoded.isEmpty())
        return;
    QString error;
    if (!DecodeBitmap(encoded, ABitmap, &error))
        throw EStreamError(TNoteErrorCode::PictureNotDecoded, {error});
}

QByteArray TStreamHelper::ReadBitmapBytes()
{
    const qint64 count = ReadInt64();
    // A count of 0 or less reads no bytes, so ReadBitmap returns early and leaves its picture
    // untouched.
    if (count <= 0)
        return QByteArray();
    RequireAvailable(count, TNoteErrorCode::PictureBeyondEnd);
    QByteArray encoded(count, Qt::Uninitialized);
    // The last chunk is the remainder: a count of 2.5 MB reads 1 MB, 1 MB, then 0.5 MB.
    for (qint64 done = 0; done < count; done += BitmapChunkSize)
        ReadRaw(encoded.data() + done, qMin(BitmapChunkSize, count - done));
    return encoded;
}

void TStreamHelper::WriteBitmapBytes(const QByteArray &AEncoded)
{
    WriteInt64(AEncoded.size());
    WriteRaw(AEncoded.constData(), AEncoded.size());
}

bool TStreamHelper::DecodeBitmap(const QByteArray &AEncoded, QImage &ABitmap, QString *AError)
{
    QBuffer buffer;
    buffer.setData(AEncoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage decoded;
    if (!reader.read(&decoded)) {
        if (AError)
            *AError = reader.errorString();
        return false;
    }
    // In place where the depth allows (ARGB32 from PNG): no second picture
    // buffer to allocate.
    decoded.convertTo(QImage::Format_ARGB32_Premultiplied);
    ABitmap = std::move(decoded);
    return true;
}

void TStreamHelper::AllowPhotographs()
{
    // The limit is given in megabytes and applies to every QImageReader in the process,
    // DecodeBitmap's included.
    QImageReader::setAllocationLimit(int(MaxPictureMegabytes));
}

void TStreamHelper::WriteSignature(const QString &AText)
{
    QByteArray bytes(AText.size(), Qt::Uninitialized);
    // Only the low byte of each code unit is written, so a code unit above 0xFF loses its high
    // byte.
    for (qsizetype i = 0; i < AText.size(); ++i)
        bytes[i] = char(AText.at(i).unicode() & 0xFF);
    WriteRaw(bytes.constData(), bytes.size());
}

bool TStreamHelper::CheckSignature(const QString &AText)
{
    QByteArray bytes(AText.size(), Qt::Uninitialized);
    // Padded, so a stream shorter than the signature compares zeros and returns false instead of
    // raising.
    ReadPadded(bytes.data(), bytes.size());
    for (qsizetype i = 0; i < AText.size(); ++i)
        if (quint8(bytes.at(i)) != (AText.at(i).unicode() & 0xFF))
            return false;
    return true;
}
