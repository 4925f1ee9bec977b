/*
 * Builds GIF byte streams for tests. The constructor writes the signature, the screen descriptor
 * and an optional global colour table. AddFrame appends an optional graphic control extension, an
 * image descriptor, an optional local table and LZW-compressed indices, and Bytes adds the trailer
 * on request. AddRaw splices arbitrary bytes between those parts. EncodeLZW emits variable-width
 * codes that TBitWriter packs least significant bit first, and SubBlocks splits them into the
 * length-prefixed blocks GIF stores.
 */
#include "support/GIFBuilder.h"

#include <QHash>

namespace TestSupport {

namespace {

// Writes a little-endian 16-bit value, as GIF stores its sizes; values above 65535 lose their
// upper bits.
void AppendWord(QByteArray &ABytes, int AValue)
{
    ABytes.append(char(AValue & 0xFF));
    ABytes.append(char((AValue >> 8) & 0xFF));
}

// The table size code s of a colour table of 2 << s entries holding APalette.
int SizeCode(const QList<QRgb> &APalette)
{
    // Example: a palette of 3 colours fails 2 < 3 at code 0 and stops at code 1, giving 4 entries;
    // an empty palette gives 0, meaning two entries.
    int code = 0;
    while ((2 << code) < APalette.size())
        ++code;
    return code;
}

void AppendColorTable(QByteArray &ABytes, const QList<QRgb> &APalette)
{
    // The table is padded with black up to the power of two that the size code gives, so 3 colours
    // take 4 entries, the last one 0,0,0.
    const int entries = 2 << SizeCode(APalette);
    for (int i = 0; i < entries; ++i) {
        const QRgb color = i < APalette.size() ? APalette[i] : 0;
        ABytes.append(char(qRed(color)));
        ABytes.append(char(qGreen(color)));
        ABytes.append(char(qBlue(color)));
    }
}

QByteArray Interlaced(const QByteArray &AIndices, int AWidth, int AHeight)
{
    QByteArray stored;
    // Orders the rows in the four interlace passes: every eighth row from 0, every eighth from 4,
    // every fourth from 2, then the odd rows. A height of 8 gives rows 0,4,2,6,1,3,5,7.
    for (const auto &[first, step] : {std::pair(0, 8), std::pair(4, 8), std::pair(2, 4), std::pair(1, 2)}) {
        for (int row = first; row < AHeight; row += step)
            stored.append(AIndices.mid(row * AWidth, AWidth));
    }
    return stored;
}

// Packs codes least significant bit first into bytes, the order in which GIF stores LZW data.
class TBitWriter
{
public:
    void Write(int ACode, int AWidth)
    {
        // Fewer than 8 bits stay pending between calls, and the codes here are at most 12 bits
        // wide, so 32 bits hold them.
        FBits |= quint32(ACode) << FCount;
        FCount += AWidth;
        while (FCount >= 8) {
            FBytes.append(char(FBits & 0xFF));
            FBits >>= 8;
            FCount -= 8;
        }
    }
    QByteArray Finish()
    {
        // The last partial byte is padded with zero high bits.
        if (FCount > 0)
            FBytes.append(char(FBits & 0xFF));
        return FBytes;
    }

private:
    QByteArray FBytes;
    quint32 FBits = 0;
    int FCount = 0;
};

} // namespace

TGIFBuilder::TGIFBuilder(int AWidth, int AHeight, const QList<QRgb> &AGlobalPalette, const QByteArray &AVersion)
{
    FBytes = "GIF" + AVersion;
    AppendWord(FBytes, AWidth);
    AppendWord(FBytes, AHeight);
    // Sets the global-table flag plus the size code in the low three bits; the colour resolution
    // bits stay 0.
    FBytes.append(char(AGlobalPalette.isEmpty() ? 0 : 0x80 | SizeCode(AGlobalPalette)));
    FBytes.append(char(0)); // background colour index
    FBytes.append(char(0)); // pixel aspect ratio
    if (!AGlobalPalette.isEmpty())
        AppendColorTable(FBytes, AGlobalPalette);
}

TGIFBuilder &TGIFBuilder::AddFrame(const TGIFTestFrame &AFrame)
{
    // A negative delay leaves out the whole graphic control extension, so disposal and
    // transparency are not written either.
    if (AFrame.Delay >= 0) {
        FBytes.append("\x21\xF9\x04", 3);
        // Puts the disposal method in bits 2 to 4 and the transparent-colour flag in bit 0.
        FBytes.append(char((AFrame.Disposal & 7) << 2 | (AFrame.Transparent >= 0 ? 1 : 0)));
        AppendWord(FBytes, AFrame.Delay);
        FBytes.append(char(AFrame.Transparent >= 0 ? AFrame.Transparent : 0));
        FBytes.append(char(0));
    }
    FBytes.append(char(0x2C));
    AppendWord(FBytes, AFrame.X);
    AppendWord(FBytes, AFrame.Y);
    AppendWord(FBytes, AFrame.Width);
    AppendWord(FBytes, AFrame.Height);
    // 0x40 is the interlace flag; the local-table flag and size code are added only when a local
    // palette is given.
    quint8 packed = AFrame.Interlaced ? 0x40 : 0;
    if (!AFrame.LocalPalette.isEmpty())
        packed |= 0x80 | SizeCode(AFrame.LocalPalette);
    FBytes.append(char(packed));
    if (!AFrame.LocalPalette.isEmpty())
        AppendColorTable(FBytes, AFrame.LocalPalette);

    int maxIndex = 0;
    for (const char index : AFrame.Indices)
        maxIndex = std::max(maxIndex, int(quint8(index)));
    // The code size is the number of bits the largest index needs, but at least 2: a largest index
    // of 5 fails 4 <= 5 at 2 and stops at 3.
    int minCodeSize = 2;
    while ((1 << minCodeSize) <= maxIndex)
        ++minCodeSize;
    FBytes.append(char(minCodeSize));
    const QByteArray indices =
        AFrame.Interlaced ? Interlaced(AFrame.Indices, AFrame.Width, AFrame.Height) : AFrame.Indices;
    FBytes.append(SubBlocks(EncodeLZW(indices, minCodeSize)));
    return *this;
}

TGIFBuilder &TGIFBuilder::AddRaw(const QByteArray &ABytes)
{
    FBytes.append(ABytes);
    return *this;
}

QByteArray TGIFBuilder::Bytes(bool ATrailer) const
{
    return ATrailer ? FBytes + char(0x3B) : FBytes;
}

QByteArray TGIFBuilder::EncodeLZW(const QByteArray &AIndices, int AMinCodeSize)
{
    // The clear and end codes follow the pixel codes. With code size 2 they are 4 and 5, and the
    // first new entry is 6, written in 3 bits.
    const int clearCode = 1 << AMinCodeSize;
    const int endCode = clearCode + 1;
    int width = AMinCodeSize + 1;
    int next = endCode + 1;
    QHash<int, int> table; // (prefix code << 8 | pixel) -> code
    TBitWriter writer;
    writer.Write(clearCode, width);
    if (AIndices.isEmpty()) {
        writer.Write(endCode, width);
        return writer.Finish();
    }
    // prefix is the code of the longest string matched so far; single pixels are their own codes,
    // so the table holds only longer strings.
    int prefix = quint8(AIndices[0]);
    for (qsizetype i = 1; i < AIndices.size(); ++i) {
        const int pixel = quint8(AIndices[i]);
        const auto found = table.constFind(prefix << 8 | pixel);
        if (found != table.constEnd()) {
            prefix = *found;
            continue;
        }
        // The matched string plus this pixel is new, so the string's code is written and the
        // longer string gets the next code.
        writer.Write(prefix, width);
        table.insert(prefix << 8 | pixel, next++);
        // The decoder defines each entry one code later, so it widens its
        // codes when the entry after the next one needs another bit.
        if (next > (1 << width) && width < 12)
            ++width;
        // At 4096 entries the 12-bit table is full, so a clear code is written and the table,
        // width and next code start over.
        if (next == 4096) {
            writer.Write(clearCode, width);
            table.clear();
            width = AMinCodeSize + 1;
            next = endCode + 1;
        }
        prefix = pixel;
    }
    // Writes the code of the last pending match, then the end code.
    writer.Write(prefix, width);
    if (next == (1 << width) && width < 12)
        ++width;
    writer.Write(endCode, width);
    return writer.Finish();
}

QByteArray TGIFBuilder::SubBlocks(const QByteArray &AData)
{
    QByteArray blocks;
    // Each block holds up to 255 bytes after its length byte; 600 bytes become blocks of 255, 255
    // and 90.
    for (qsizetype i = 0; i < AData.size(); i += 255) {
        const QByteArray part = AData.mid(i, 255);
        blocks.append(char(part.size()));
        blocks.append(part);
    }
    // The empty block ends the image data.
    blocks.append(char(0));
    return blocks;
}

QByteArray HugeFramesGIF(int AFrames)
{
    // A two-colour global palette; each frame declares 4096 x 4096 pixels but supplies a single
    // index, alternating 0 and 1.
    TGIFBuilder builder(4096, 4096, {0xFFFF0000, 0xFF00FF00});
    for (int i = 0; i < AFrames; ++i) {
        TGIFTestFrame frame;
        frame.Width = 4096;
        frame.Height = 4096;
        frame.Indices = QByteArray(1, char(i % 2));
        // Any delay of 0 or more makes AddFrame write a graphic control extension for each frame.
        frame.Delay = 10;
        builder.AddFrame(frame);
    }
    return builder.Bytes();
}

} // namespace TestSupport
