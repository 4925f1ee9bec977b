/*
 * Tests how TContents holds a list of TNotePicture images and a body text, and how that body is
 * read from an attached QTextDocument memo while one is set. The tests cover creation, removal,
 * clearing, reading and writing streams. The helpers write contents into a memory buffer, and wrap
 * bytes in a read-only QBuffer owned by the test object. The stream layout these tests rely on is
 * an image count, then one record per image, then the body string. BodyOnly writes that layout by
 * hand when there are no images. initTestCase registers the GIF LZW decoder before the first test
 * runs, so animated GIF records can be decoded when they are read back.
 */
#include "graphics/GIFLZWDecoderFactory.h"
#include "notemodel/Contents.h"
#include "notemodel/NoteBudget.h"
#include "notemodel/NotePicture.h"
#include "store/StreamHelper.h"
#include "support/GIFBuilder.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

namespace {

// Builds a 4 x 3 image filled with one colour, used as a still picture whose pixels are compared
// after a round trip.
QImage Picture(QRgb AColor)
{
    QImage image(4, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(AColor);
    return image;
}

// Writes the contents to memory and returns the bytes, so tests can compare output byte for byte.
QByteArray Written(const TContents &AContents)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    AContents.WriteToStream(buffer);
    return buffer.data();
}

QBuffer *Reading(const QByteArray &ABytes, QObject *AParent)
{
    // The buffer is created on the heap with the test object as parent, so it outlives this call
    // and is freed with the test. Callers can still read leftover bytes from it after
    // ReadFromStream.
    auto *buffer = new QBuffer(AParent);
    buffer->setData(ABytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

// A 2 x 2 GIF frame shown for a tenth of a second.
TestSupport::TGIFTestFrame Frame(const QByteArray &AIndices)
{
    TestSupport::TGIFTestFrame frame;
    frame.Width = 2;
    frame.Height = 2;
    frame.Indices = AIndices;
    frame.Delay = 10;
    return frame;
}

// Contents without images: the count 0 directly followed by the body.
QByteArray BodyOnly(const QString &ABody)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Each TStreamHelper is a temporary over the same buffer, and the string lands after the count
    // because the buffer's position has already moved past it.
    TStreamHelper(buffer).WriteInteger(0);
    TStreamHelper(buffer).WriteString(ABody);
    return buffer.data();
}

} // namespace

class tst_Contents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so the decoder is in place for every test that loads or
    // reads a GIF.
    void initTestCase() { TGIFLZWDecoderFactory::Register(); }

    void newContents()
    {
        const TContents contents;
        QVERIFY(contents.Images().isEmpty());
        QCOMPARE(contents.Body(), QString());
        QCOMPARE(contents.HasImage(), false);
        QCOMPARE(contents.Modified(), false);
        // Empty contents still write 12 bytes, all zero: the zero image count and the header of an
        // empty body.
        QCOMPARE(Written(contents).toHex(' '), QByteArray(12, 0).toHex(' '));
    }

    void removedImageLeavesList()
    {
        TContents contents;
        TNotePicture *image = contents.NewImage();
        QVERIFY(contents.HasImage());
        TNotePicture stranger;
        contents.ClearModified();
        // This picture was never made by the contents, so removing it changes nothing and Modified
        // stays false.
        contents.RemoveImage(&stranger);
        QCOMPARE(contents.Modified(), false);
        // Removing its own image shrinks the list and marks the contents modified.
        contents.RemoveImage(image);
        QVERIFY(contents.Images().isEmpty());
        QCOMPARE(contents.Modified(), true);
    }

    void clearEmptiesEverything()
    {
        QTextDocument memo(QStringLiteral("kept"));
        TContents contents;
        for (int i = 0; i < 3; ++i)
            contents.NewImage();
        // Images made before a read are dropped by it, and with no memo attached the body "held"
        // is stored in the contents itself.
        QVERIFY(contents.ReadFromStream(*Reading(BodyOnly(QStringLiteral("held")), this), 5, nullptr));
        contents.NewImage();
        contents.AssignMemo(&memo);
        contents.ClearModified();
        // Clear empties the images and marks the contents modified, but it leaves the attached
        // memo's text untouched.
        contents.Clear();
        QVERIFY(contents.Images().isEmpty());
        QCOMPARE(contents.Modified(), true);
        QCOMPARE(memo.toPlainText(), QStringLiteral("kept"));
        contents.AssignMemo(nullptr);
        // Detaching shows that Clear also emptied the held body, not only the image list.
        QCOMPARE(contents.Body(), QString());
    }

    void memoHoldsTheBody()
    {
        TContents contents;
        QVERIFY(contents.ReadFromStream(*Reading(BodyOnly(QStringLiteral("held")), this), 5, nullptr));
        QCOMPARE(contents.Body(), QStringLiteral("held"));

        auto *memo = new QTextDocument(QStringLiteral("in memo"));
        // With a memo attached, Body reports the memo's text instead of the held string.
        contents.AssignMemo(memo);
        QCOMPARE(contents.Memo(), memo);
        QCOMPARE(contents.Body(), QStringLiteral("in memo"));
        // Reading writes the control's text and leaves the held one alone.
        contents.ReadFromStream(*Reading(BodyOnly(QStringLiteral("from file")), this), 5, nullptr);
        QCOMPARE(memo->toPlainText(), QStringLiteral("from file"));
        contents.AssignMemo(nullptr);
        QCOMPARE(contents.Body(), QStringLiteral("held"));

        // A control destroyed while attached is forgotten.
        contents.AssignMemo(memo);
        delete memo;
        QCOMPARE(contents.Memo(), nullptr);
        // Body falls back to the held text, which stayed "held" through both attachments.
        QCOMPARE(contents.Body(), QStringLiteral("held"));
    }

    void roundTripWithTwoImages()
    {
        // A still picture, then an animated GIF: the GIF record has no
        // length, so the body after it reads right only if the GIF's own
        // end is found.
        const QByteArray gif = TestSupport::TGIFBuilder(2, 2, {0xFF000000, 0xFFFFFFFF})
                                   .AddFrame(Frame(QByteArray("\0\1\1\0", 4)))
                                   .AddFrame(Frame(QByteArray("\1\0\0\1", 4)))
                                   .Bytes();
        TContents source;
        TNotePicture *still = source.NewImage();
        still->SetFilename(QStringLiteral("first.png"));
        still->SetBitmap(Picture(0xFFFF0000));
        TNotePicture *animated = source.NewImage();
        animated->SetFilename(QStringLiteral("second.gif"));
        QBuffer gifStream;
        gifStream.setData(gif);
        gifStream.open(QIODevice::ReadOnly);
        TNoteBudget budget(1 << 20);
        QVERIFY(animated->LoadGIF(gifStream, budget));
        const QByteArray bytes = Written(source);

        TContents target;
        target.NewImage(); // dropped by reading
        QStringList seen;
        // The bytes after the contents let the test check that reading stops exactly at the end of
        // the contents record.
        QBuffer *stream = Reading(bytes + "tail", this);
        QVERIFY(target.ReadFromStream(*stream, 1, [&](TNotePicture *AImage) {
            // Called once the image has read its record.
            QCOMPARE(AImage, target.Images().last());
            seen << AImage->Filename();
        }));
        QCOMPARE(stream->read(4), QByteArray("tail"));
        QCOMPARE(seen, QStringList({"first.png", "second.gif"}));
        QCOMPARE(target.Images().size(), 2);
        QCOMPARE(target.Images().at(0)->Bitmap(), Picture(0xFFFF0000));
        QVERIFY(!target.Images().at(0)->IsAnimatedGIF());
        const TNotePicture &read = *target.Images().at(1);
        QVERIFY(read.IsAnimatedGIF());
        QCOMPARE(read.GIFData(), gif);
        QCOMPARE(read.FrameCount(), 2);
        // Bitmap shows the first frame: at x 1, y 0 its index is 1, which picks palette entry 1,
        // 0xFFFFFFFF. In the second frame that pixel would be black.
        QCOMPARE(read.Bitmap().pixel(1, 0), 0xFFFFFFFF);
        // Reading marks the contents modified, and writing them again gives the same bytes, GIF
        // data included.
        QCOMPARE(target.Modified(), true);
        QCOMPARE(Written(target), bytes);
    }

    // Each row pairs a stored body with what Body returns after a line is added in the memo. The
    // added break copies the body's first line break: CR LF in the mixed row. A body with no CR or
    // LF, including the empty one, gets LF, and U+2028 does not count as a break.
    void bodyAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("edited");
        QTest::newRow("CR LF") << QStringLiteral("一行目\r\n二行目") << QStringLiteral("一行目\r\n二行目\r\n追記");
        QTest::newRow("LF") << QStringLiteral("a\nb\n") << QStringLiteral("a\nb\n\n追記");
        QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("a\rb\r追記");
        QTest::newRow("mixed, joined as the first") << QStringLiteral("a\r\nb\nc") << QStringLiteral("a\r\nb\r\nc\r\n追記");
        QTest::newRow("special spaces, line separator")
            << QStringLiteral("a\u00A0b\u3000c\u2028d\te") << QStringLiteral("a\u00A0b\u3000c\u2028d\te\n追記");
        QTest::newRow("empty") << QString() << QStringLiteral("\n追記");
    }
    void bodyAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(QString, edited);
        QTextDocument memo;
        TContents contents;
        contents.AssignMemo(&memo);
        // The memo takes the stored text, and both Body and a fresh write give it back unchanged,
        // line breaks included.
        QVERIFY(contents.ReadFromStream(*Reading(BodyOnly(stored), this), 5, nullptr));
        QCOMPARE(contents.Body(), stored);
        QCOMPARE(Written(contents), BodyOnly(stored));

        // A line added in the control joins with the stored line break.
        QTextCursor cursor(&memo);
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\n追記"));
        QCOMPARE(contents.Body(), edited);
    }

    // Each row holds bytes that ReadFromStream must reject by throwing EStreamError. The rows are:
    // nothing at all, a count with no body after it, a count below zero, a count far above what 40
    // trailing bytes could hold, and a body length the stream cannot supply.
    void badInputRaises_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no body") << QByteArray(4, 0);
        QTest::newRow("negative image count") << QByteArray::fromHex("ffffffff 0000000000000000");
        QTest::newRow("huge image count") << QByteArray::fromHex("ffffff7f") + QByteArray(40, 0);
        QTest::newRow("impossible body length") << QByteArray::fromHex("00000000 ffffffff00000000");
    }

    void badInputRaises()
    {
        QFETCH(QByteArray, bytes);
        TContents contents;
        QBuffer *stream = Reading(bytes, this);
        QVERIFY_THROWS_EXCEPTION(EStreamError, contents.ReadFromStream(*stream, 5, nullptr));
    }
};

QTEST_GUILESS_MAIN(tst_Contents)
#include "tst_Contents.moc"
