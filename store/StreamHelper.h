#pragma once

#include "store/AlphaColor.h"
#include "store/CodedError.h"
#include "store/RectF.h"

#include <QRect>
#include <QString>

class QIODevice;
class QImage;

// Raised when a stream cannot deliver or take the bytes of a value: the end
// of the data inside a value, an impossible length, a device write error or
// a picture the codec cannot handle.
class EStreamError : public ECodedError
{
public:
    explicit EStreamError(TNoteErrorCode ACode, const QStringList &AArgs = {}) : ECodedError(ACode, AArgs) {}
};

// Typed reads and writes at the current position of a byte stream, shared by
// every binary form (note files and their sections). Integers and floats are
// little-endian, colours big-endian (alpha byte first), Booleans one byte
// (written $FF), strings a 64-bit count of UTF-16 code units followed by the
// code units, pictures a 64-bit byte count followed by PNG bytes, signatures
// one byte per code unit.
//
// Every read either yields a defined value or raises EStreamError; only
// ReadColor and CheckSignature read missing bytes as zero. Lengths read from
// the stream are checked against what the device still holds before anything
// is allocated, so the device should be random-access (a file or a buffer).
class TStreamHelper
{
public:
    explicit TStreamHelper(QIODevice &AStream) : FStream(AStream) {}

    void WriteBoolean(bool AValue);
    bool ReadBoolean();
    void WriteByte(quint8 AValue);
    quint8 ReadByte();
    void WriteInteger(qint32 AValue);
    qint32 ReadInteger();
    void WriteSingle(float AValue);
    float ReadSingle();
    void WriteColor(TAlphaColor AValue);
    TAlphaColor ReadColor();
    void WriteString(const QString &AValue);
    QString ReadString();
    // An integer rectangle of old files; QRect's left(), top(), right() and
    // bottom() give the four stored values unchanged.
    QRect ReadRect();
    void WriteRectF(const TRectF &AValue);
    TRectF ReadRectF();
    // An empty picture is written as the count 0 with no bytes.
    void WriteBitmap(const QImage &ABitmap);
    // A count of 0 or less leaves ABitmap as it was.
    void ReadBitmap(QImage &ABitmap);
    // The picture form's bytes as stored, not decoded; empty for a count of
    // 0 or less. Raises like ReadBitmap when they are not all there.
    QByteArray ReadBitmapBytes();
    // Stores already encoded picture bytes unchanged in the picture form.
    void WriteBitmapBytes(const QByteArray &AEncoded);
    // Decodes picture bytes by their content into ABitmap (premultiplied
    // ARGB); false, ABitmap unchanged and AError set, when that fails.
    static bool DecodeBitmap(const QByteArray &AEncoded, QImage &ABitmap, QString *AError = nullptr);

    // The decoders' memory limit for one picture. Qt's own 128 MB refuses a
    // 48-megapixel photograph (8000 x 6000 takes 192 MB at 4 bytes a pixel);
    // 512 MB takes pictures up to about 130 megapixels, above the largest
    // camera sensors in common use.
    static constexpr qint64 MaxPictureMegabytes = 512;
    // Program start-up: sets that limit for every picture decoded.
    static void AllowPhotographs();
    void WriteSignature(const QString &AText);
    // Always consumes one byte per code unit of AText.
    bool CheckSignature(const QString &AText);

    // Largest string the reader accepts, in code units.
    static constexpr qint64 MaxStringLength = 0x7FFFFFFF;
    // Chunk size of the picture copy.
    static constexpr qint64 BitmapChunkSize = 1024 * 1024;

private:
    // The counts in front of strings and pictures.
    void WriteInt64(qint64 AValue);
    qint64 ReadInt64();
    template <typename T>
    void WriteLittleEndian(T AValue);
    template <typename T>
    T ReadLittleEndian();
    void WriteRaw(const void *AData, qint64 ASize);
    void ReadRaw(void *AData, qint64 ASize);
    // Reads up to ASize bytes, zero-filling what is missing.
    void ReadPadded(void *AData, qint64 ASize);
    // Raises AShortage when fewer than ASize bytes remain.
    void RequireAvailable(qint64 ASize, TNoteErrorCode AShortage);

    QIODevice &FStream;
};
