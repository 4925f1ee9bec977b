/*
 * Tests for the GIF LZW decoder, both through an animator and on its own. The cases are decoding
 * single images checked against Qt's reader, composing frames under each disposal and
 * transparency, malformed code streams, frame size limits, many small frames on a large screen,
 * and decoding frames on request. Composed loads bytes into an animator with a given decoder and
 * lays every frame's pixels end to end, so each expected list is the frames' pictures in order.
 * RawImage writes image blocks by hand so tests can give sizes and code data the builder would not
 * write.
 */
#include "graphics/GIFAnimator.h"
#include "graphics/GIFLZWDecoder.h"
#include "support/GIFBuilder.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTest>

using TestSupport::TGIFBuilder;
using TestSupport::TGIFTestFrame;

namespace {

// None, 0, is the pixel expected where a frame is transparent or nothing has been drawn.
constexpr QRgb R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF, Black = 0xFF000000, None = 0;
const QList<QRgb> Palette = {R, G, B, W};

// A one-row frame at x AX, as wide as its indices, with delay 0. ADisposal and ATransparent go to
// the builder as given.
TGIFTestFrame Row(int AX, const QByteArray &AIndices, int ADisposal = 0, int ATransparent = -1)
{
    TGIFTestFrame frame;
    frame.X = AX;
    frame.Width = int(AIndices.size());
    frame.Indices = AIndices;
    frame.Delay = 0;
    frame.Disposal = ADisposal;
    frame.Transparent = ATransparent;
    return frame;
}

// Row by row, left to right: the same order in which the frames' indices are written, so lists
// compare pixel for pixel.
QList<QRgb> Pixels(const QImage &AImage)
{
    QList<QRgb> pixels;
    for (int y = 0; y < AImage.height(); ++y) {
        for (int x = 0; x < AImage.width(); ++x)
            pixels.append(AImage.pixel(x, y));
    }
    return pixels;
}

// Every composed frame's pixels one after the other, loaded through an
// animator with the given decoder.
QList<QRgb> Composed(QByteArray ABytes, std::shared_ptr<TGIFLZWDecoder> ADecoder = std::make_shared<TGIFLZWDecoder>())
{
    TGIFAnimator animator(nullptr);
    // The default argument makes a fresh decoder on each call, so no state carries over between
    // rows.
    animator.SetLZWDecorder(ADecoder);
    QBuffer buffer(&ABytes);
    buffer.open(QIODevice::ReadOnly);
    // A failed load gives an empty list, as does a load whose frames all lack bitmaps, since
    // Pixels of a null image is empty.
    if (!animator.LoadFromStream(&buffer))
        return {};
    QList<QRgb> pixels;
    for (int i = 0; i < animator.Count(); ++i)
        pixels += Pixels(animator.Frames(i).FBitmap);
    return pixels;
}

QByteArray RawImage(int AWidth, int AHeight, int AMinCodeSize, const QByteArray &ALZWData)
{
    // Position (0, 0), then width and height as two bytes each, low byte first, and a zero flags
    // byte. The minimum code size and the code data in sub-blocks follow, so tests can set sizes
    // and code widths freely.
    QByteArray bytes("\x2C\0\0\0\0", 5);
    bytes += char(AWidth & 0xFF) + QByteArray(1, char(AWidth >> 8)) + char(AHeight & 0xFF) + char(AHeight >> 8);
    bytes += char(0) + QByteArray(1, char(AMinCodeSize)) + TGIFBuilder::SubBlocks(ALZWData);
    return bytes;
}

} // namespace

class tst_GIFLZWDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesOneImage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QRgb>>("pixels");
        // Qt's reader shows colours missing from the table differently.
        QTest::addColumn<bool>("sameInQt");
        TGIFTestFrame grid;
        grid.Width = 3;
        grid.Height = 2;
        grid.Indices = QByteArray("\0\1\2\3\0\1", 6);
        // A 3 x 2 grid reading R G B on the first row and W R G on the second: index i shows
        // Palette[i].
        QTest::newRow("global table") << TGIFBuilder(3, 2, Palette).AddFrame(grid).Bytes()
                                      << QList<QRgb>({R, G, B, W, R, G}) << true;
        TGIFTestFrame local = Row(0, QByteArray("\0\1", 2));
        local.LocalPalette = {W, B};
        QTest::newRow("local table") << TGIFBuilder(2, 1, Palette).AddFrame(local).Bytes() << QList<QRgb>({W, B}) << true;
        // Index 3 lies past a two-colour table. This decoder gives opaque black, Qt's reader does
        // not, hence sameInQt is false.
        QTest::newRow("index beyond the table")
            << TGIFBuilder(2, 1, {R, G}).AddFrame(Row(0, QByteArray("\1\3", 2))).Bytes() << QList<QRgb>({G, Black}) << false;
        // Index 1 is transparent here, so the second pixel is 0, not green.
        QTest::newRow("transparent index")
            << TGIFBuilder(2, 1, Palette).AddFrame(Row(0, QByteArray("\2\1", 2), 0, 1)).Bytes()
            << QList<QRgb>({B, None}) << true;

        TGIFTestFrame interlaced;
        interlaced.Height = 10;
        interlaced.Interlaced = true;
        QList<QRgb> rows;
        // The expected rows are in display order, row r showing Palette[r % 4], whatever order the
        // interlaced frame stores them in.
        for (int row = 0; row < 10; ++row) {
            interlaced.Indices.append(char(row % 4));
            rows.append(Palette[row % 4]);
        }
        QTest::newRow("interlaced") << TGIFBuilder(1, 10, Palette).AddFrame(interlaced).Bytes() << rows << true;

        // Noise fills the code table several times: code widths up to 12
        // bits and the clear codes that restart the table.
        QList<QRgb> colors;
        // 256 distinct colours, so each index maps to a pixel value no other index has.
        for (int i = 0; i < 256; ++i)
            colors.append(qRgb(i, 255 - i, i / 2));
        TGIFTestFrame noise;
        noise.Width = 200;
        noise.Height = 100;
        // The fixed seed 7 makes the noise repeatable. Every third pixel draws from all 256
        // indices and the rest from the first 8.
        QRandomGenerator random(7);
        QList<QRgb> expected;
        for (int i = 0; i < 200 * 100; ++i) {
            const int index = random.bounded(i % 3 == 0 ? 256 : 8);
            noise.Indices.append(char(index));
            expected.append(colors[index]);
        }
        QTest::newRow("noise, 256 colours") << TGIFBuilder(200, 100, colors).AddFrame(noise).Bytes() << expected << true;
    }
    void decodesOneImage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QRgb>, pixels);
        QFETCH(bool, sameInQt);
        QCOMPARE(Composed(bytes), pixels);
        // Qt's own reader agrees, so the test encoder writes standard GIFs.
        if (sameInQt) {
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer, "gif");
            // Converted to premultiplied ARGB32, so fully transparent pixels become 0 and match
            // None.
            QCOMPARE(Pixels(reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied)), pixels);
        }
    }

    // Frame 0 is red R R R; frame 1 stands at x 1 (two pixels), frame 2 at
    // x 0 (one blue pixel). Listed: the pixels of frames 0, 1 and 2.
    void composes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QRgb>>("pixels");
        // On a 3 x 1 screen, frame 0 is three reds with the given disposal, frame 1 is ASecond,
        // and frame 2 is one blue pixel at x 0.
        const auto gif = [](int AFirstDisposal, const TGIFTestFrame &ASecond) {
            return TGIFBuilder(3, 1, Palette)
                .AddFrame(Row(0, QByteArray(3, 0), AFirstDisposal))
                .AddFrame(ASecond)
                .AddFrame(Row(0, "\2"))
                .Bytes();
        };
        const QByteArray greens("\1\1", 2);
        QTest::newRow("unspecified disposal") << gif(0, Row(1, greens, 0))
                                              << QList<QRgb>({R, R, R, R, G, G, B, G, G});
        QTest::newRow("do not dispose") << gif(0, Row(1, greens, 1)) << QList<QRgb>({R, R, R, R, G, G, B, G, G});
        // Disposal 2 clears frame 1's area, x 1 and 2, before frame 2, so frame 2 reads B None
        // None.
        QTest::newRow("restore to background")
            << gif(0, Row(1, greens, 2)) << QList<QRgb>({R, R, R, R, G, G, B, None, None});
        // Disposal 3 restores what lay under frame 1, frame 0's reds, so frame 2 reads B R R.
        QTest::newRow("restore to previous")
            << gif(0, Row(1, greens, 3)) << QList<QRgb>({R, R, R, R, G, G, B, R, R});
        // Frame 0's disposal clears all three pixels, and frame 1 then paints x 1 and 2, so x 0
        // stays transparent.
        QTest::newRow("frame 0 restored to background")
            << gif(2, Row(1, greens, 0)) << QList<QRgb>({R, R, R, None, G, G, B, G, G});
        // Index 3 is transparent in frame 1, so x 2 keeps frame 0's red, and frame 2 keeps it too.
        QTest::newRow("transparent pixel shows earlier frames")
            << gif(0, Row(1, QByteArray("\1\3", 2), 0, 3)) << QList<QRgb>({R, R, R, R, G, R, B, G, R});
        // Frame 1 starts at x 2 and is two wide on a 3-wide screen: only its first, green pixel
        // lands.
        QTest::newRow("cut at frame 0's edge")
            << gif(0, Row(2, QByteArray("\1\3", 2))) << QList<QRgb>({R, R, R, R, R, G, B, R, G});
    }
    void composes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QRgb>, pixels);
        QCOMPARE(Composed(bytes), pixels);
    }

    // Listed: frame 0's pixels; none when it gets no bitmap.
    void badData_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QRgb>>("pixels");
        const TGIFBuilder start(4, 1, Palette);
        // The same eight pixels, encoded with minimum code size 2, are reused below inside blocks
        // whose sizes disagree with them.
        const QByteArray codes = TGIFBuilder::EncodeLZW(QByteArray("\0\1\2\3\3\2\1\0", 8), 2);
        // The data ends after two bytes: the pixels decoded before that keep their colours and the
        // rest stay 0.
        QTest::newRow("truncated data") << TGIFBuilder(start).AddRaw(RawImage(8, 1, 2, codes.left(2))).Bytes()
                                        << QList<QRgb>({R, G, B, W, None, None, None, None});
        // A 3-pixel frame given codes for 8 keeps the first three pixels and ignores the rest.
        QTest::newRow("data overruns the frame")
            << TGIFBuilder(start).AddRaw(RawImage(3, 1, 2, codes)).Bytes() << QList<QRgb>({R, G, B});
        // Clear code 4, literal 1, then 7 while 6 is the next free slot.
        QTest::newRow("code above the next free slot")
            << TGIFBuilder(start).AddRaw(RawImage(2, 1, 2, QByteArray("\xCC\x01", 2))).Bytes()
            << QList<QRgb>({G, None});
        // A minimum code size of 12 yields no bitmap at all.
        QTest::newRow("minimum code size 12")
            << TGIFBuilder(start).AddRaw(RawImage(1, 1, 12, QByteArray("\0\0\0", 3))).Bytes() << QList<QRgb>();
        // A width beyond the decoder's side limit gives no bitmap even though the codes are valid.
        QTest::newRow("wider than the side limit")
            << TGIFBuilder(start).AddRaw(RawImage(16385, 1, 2, codes)).Bytes() << QList<QRgb>();
        // A 0 x 0 frame gives no bitmap.
        QTest::newRow("empty frame") << TGIFBuilder(start).AddRaw(RawImage(0, 0, 2, codes)).Bytes() << QList<QRgb>();
    }
    void badData()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QRgb>, pixels);
        QCOMPARE(Composed(bytes), pixels);
    }

    // An image beyond the size limit gets no picture and the others go on;
    // frame 0 beyond it leaves every frame without one.
    void frameSizeLimit()
    {
        const QByteArray gif = TGIFBuilder(2, 1, Palette)
                                   .AddFrame(Row(0, QByteArray(2, 0)))
                                   .AddFrame(Row(0, QByteArray(3, 1)))
                                   .AddFrame(Row(1, "\2"))
                                   .Bytes();
        TGIFLZWDecoder::TLimits limits;
        // Frame 1's image is three pixels, 12 bytes, over the 8-byte limit, so it is not drawn and
        // its picture repeats frame 0's R R; frame 2 still adds blue at x 1, giving R B.
        limits.FMaxFrameBytes = 8; // two pixels
        QCOMPARE(Composed(gif, std::make_shared<TGIFLZWDecoder>(limits)), QList<QRgb>({R, R, R, R, R, B}));
        // At 4 bytes even frame 0's two pixels are over the limit, so no frame gets a picture and
        // the list is empty.
        limits.FMaxFrameBytes = 4;
        QCOMPARE(Composed(gif, std::make_shared<TGIFLZWDecoder>(limits)), QList<QRgb>());
    }

    void manyTinyFramesOnAHugeScreen()
    {
        TGIFBuilder builder(4096, 4096, Palette);
        for (int i = 0; i < 2000; ++i) {
            // Frame i sits at (i % 4096, i) with index i % 4, one pixel each.
            TGIFTestFrame frame = Row(i % 4096, QByteArray(1, char(i % 4)));
            frame.Y = i;
            builder.AddFrame(frame);
        }
        const QList<QRgb> pixels = Composed(builder.Bytes());
        // The list has one pixel per frame, 2000 in all, not a full 4096 x 4096 screen per frame.
        QCOMPARE(pixels.size(), 2000);
        QCOMPARE(pixels.last(), R);
    }

    void framesOnRequest()
    {
        QByteArray bytes = TGIFBuilder(3, 1, Palette)
                               .AddFrame(Row(0, QByteArray(3, 0)))
                               .AddFrame(Row(1, "\1"))
                               .AddFrame(Row(2, "\2"))
                               .Bytes();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TGIFLZWDecoder decoder;
        // Prepare alone scans the stream's frames; with a default header, Count and Frames work
        // without an animator.
        decoder.Prepare(&buffer, TGIFHeader());
        QCOMPARE(decoder.Count(), 3);
        QCOMPARE(Pixels(decoder.Frames(1)), QList<QRgb>({G}));
        // Out-of-range indices give null images from both Frames and DecodeFrame.
        QVERIFY(decoder.Frames(-1).isNull());
        QVERIFY(decoder.Frames(3).isNull());
        QVERIFY(decoder.DecodeFrame(3, 0, 0, 1, 1, nullptr).isNull());
        QVERIFY(decoder.DecodeFrame(-1, 0, 0, 1, 1, nullptr).isNull());
        // The arguments give each frame's index, position and size; frame 0 covers the whole 3 x 1
        // screen in red.
        QCOMPARE(Pixels(decoder.DecodeFrame(0, 0, 0, 3, 1, nullptr)), QList<QRgb>({R, R, R}));
        // Out of order, a picture is composed again from frame 0.
        QCOMPARE(Pixels(decoder.DecodeFrame(2, 2, 0, 1, 1, nullptr)), QList<QRgb>({R, G, B}));
        // Going back to frame 1 after frame 2 recomposes from frame 0, so frame 2's blue is gone:
        // R G R.
        QCOMPARE(Pixels(decoder.DecodeFrame(1, 1, 0, 1, 1, nullptr)), QList<QRgb>({R, G, R}));
    }
};

QTEST_GUILESS_MAIN(tst_GIFLZWDecoder)
#include "tst_GIFLZWDecoder.moc"
