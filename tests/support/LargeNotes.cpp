/*
 * Writes note files that load slowly and use much memory, for memory tests. Each file is the start
 * of a serialised empty note, then an image count, then image records, and last the note's text as
 * one string. PNG notes hold blank 1-bit pictures that compress to little, and GIF notes hold one
 * picture made by repeating a single encoded frame. The text kind holds no pictures and a very
 * long body. Each piece is built in memory and appended to the file, and writing stops after the
 * first short write.
 */
#include "support/LargeNotes.h"

#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "store/StreamHelper.h"
#include "support/GIFBuilder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

namespace TestSupport {

namespace {

// The header, attributes and bounds of a new note.
QByteArray NoteStart()
{
    TNoteData note;
    return TDataSerializer::BuildNoteFile(&note, true);
}

// An image record up to its picture: name, style, flag and the GIF flag.
QByteArray RecordStart(const QString &AName, bool AGIF)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamHelper stream(buffer);
    stream.WriteString(AName);
    stream.WriteString(QStringLiteral("closebutton"));
    stream.WriteBoolean(false);
    stream.WriteBoolean(AGIF);
    return buffer.data();
}

// One qint32 in the stream's integer form; it gives the number of image records that follow the
// note start.
QByteArray Integer(qint32 AValue)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TStreamHelper(buffer).WriteInteger(AValue);
    return buffer.data();
}

// A blank 1-bit picture of 11000 x 11000 pixels in the bitmap form.
QByteArray LargePNGRecord(int AIndex)
{
    // Index 1 is white in this table, so every pixel is white: the PNG compresses to little while
    // decoding it takes 11000 x 11000 pixels.
    QImage mono(11000, 11000, QImage::Format_Mono);
    mono.setColorTable({0xFF000000, 0xFFFFFFFF});
    mono.fill(1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write(RecordStart(QStringLiteral("large%1.png").arg(AIndex), false));
    QByteArray png;
    QBuffer pngBuffer(&png);
    pngBuffer.open(QIODevice::WriteOnly);
    mono.save(&pngBuffer, "png");
    TStreamHelper(buffer).WriteBitmapBytes(png);
    return buffer.data();
}

// A GIF of AFrames copies of one frame of AWidth x AHeight pixels whose
// colour indices come from AIndices.
QByteArray RepeatedFrameGIF(int AWidth, int AHeight, const QByteArray &AIndices, int AFrames)
{
    TGIFTestFrame frame;
    frame.Width = AWidth;
    frame.Height = AHeight;
    frame.Indices = AIndices;
    frame.Delay = 4;
    const QList<QRgb> palette{0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    const QByteArray one = TGIFBuilder(AWidth, AHeight, palette).AddFrame(frame).Bytes();
    const QByteArray two = TGIFBuilder(AWidth, AHeight, palette).AddFrame(frame).AddFrame(frame).Bytes();
    // Both builders encode the frame alike, so two is one's bytes without the trailer, then a
    // second frame, then the trailer; e.g. one of 40 bytes and two of 60 give the 20 frame bytes
    // starting at offset 39.
    const QByteArray frameBytes = two.mid(one.size() - 1, two.size() - one.size());
    // The header and tables without the frame (40 - 1 - 20 = 19 bytes in that example), then
    // AFrames frames, then one's last byte, the trailer.
    return one.left(one.size() - 1 - frameBytes.size()) + frameBytes.repeated(AFrames) + one.right(1);
}

QByteArray NoiseIndices(int APixels)
{
    QByteArray indices(APixels, Qt::Uninitialized);
    // Seed 29 gives the same indices on every run; values 0 to 3 fit the four-colour palette, and
    // random values keep LZW from shrinking the frames.
    QRandomGenerator random(29);
    for (char &index : indices)
        index = char(random.bounded(4));
    return indices;
}

bool WriteAll(QFile &AFile, const QByteArray &ABytes)
{
    return AFile.write(ABytes) == ABytes.size();
}

} // namespace

QStringList LargeNoteKinds()
{
    return {QStringLiteral("png3"), QStringLiteral("png8"), QStringLiteral("gif3m"),
            QStringLiteral("gif6m"), QStringLiteral("gif1080p"), QStringLiteral("text300mb")};
}

bool WriteLargeNote(const QString &AKind, const QString &APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::WriteOnly) || !WriteAll(file, NoteStart()))
        return false;
    bool written = true;
    QString body = QStringLiteral("large note");
    if (AKind.startsWith(QLatin1String("png"))) {
        // Any png kind other than "png3" gives eight pictures.
        const int count = AKind == QLatin1String("png3") ? 3 : 8;
        written = WriteAll(file, Integer(count));
        for (int i = 0; i < count && written; ++i)
            written = WriteAll(file, LargePNGRecord(i));
    } else if (AKind.startsWith(QLatin1String("gif"))) {
        const QByteArray gif = AKind == QLatin1String("gif1080p")
                                   ? RepeatedFrameGIF(1920, 1080, NoiseIndices(1920 * 1080), 400)
                                   : RepeatedFrameGIF(1, 1, QByteArray(1, 1), AKind == QLatin1String("gif3m") ? 3000000 : 6000000);
        written = WriteAll(file, Integer(1)) && WriteAll(file, RecordStart(QStringLiteral("large.gif"), true))
                  && WriteAll(file, gif);
    } else {
        written = WriteAll(file, Integer(0));
        const QString line = QStringLiteral("Shopping list: milk, eggs, ブレッド\r\n");
        // The line is 33 code units, so 4545454 copies make 149999982 of them.
        body = line.repeated(150000000 / line.size());
    }
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    TStreamHelper(text).WriteString(body);
    return written && WriteAll(file, text.data()) && file.flush();
}

} // namespace TestSupport
