/*
 * Qt Test suite for TContents, which keeps a list of TStickyImage objects and a body text that can
 * live in an attached QPlainTextEdit. The tests cover ownership, the stream format, line breaks
 * and bad input. For ownership, images leave the list when destroyed elsewhere, are destroyed by
 * Clear and with the contents, and are left alone once reparented. The stream is an image count,
 * then the image records, then the body. Round trips must rewrite the same bytes and stop at the
 * contents' own end. Bad input must raise EStreamError.
 */
#include "controls/StickyImage.h"
#include "notemodel/Contents.h"
#include "store/StreamHelper.h"
#include "support/GIFBuilder.h"

#include <QApplication>
#include <QBuffer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTest>

namespace {

QImage Picture(QRgb AColor)
{
    // A small one-colour picture that can be compared after a round trip.
    QImage image(4, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(AColor);
    return image;
}

// Serialises the contents into memory so tests can compare bytes.
QByteArray Written(const TContents &AContents)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    AContents.WriteToStream(buffer);
    return buffer.data();
}

QBuffer *Reading(const QByteArray &ABytes, QObject *AParent)
{
    // Parented to the given object, so the buffer lives until that object goes. Callers
    // dereference it without deleting it.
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
    TStreamHelper(buffer).WriteInteger(0);
    TStreamHelper(buffer).WriteString(ABody);
    return buffer.data();
}

// Counts the events delivered to the widgets it watches.
class TEventCounter : public QObject
{
public:
    // Incremented for every event the filter sees.
    int FCount = 0;

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++FCount;
        // Returning false lets each event through: the filter only counts.
        return false;
    }
};

} // namespace

class tst_Contents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newContents()
    {
        const TContents contents;
        QVERIFY(contents.Images().isEmpty());
        QCOMPARE(contents.Body(), QString());
        QCOMPARE(contents.HasImage(), false);
        QCOMPARE(contents.Modified(), false);
        // Empty contents write 12 zero bytes: a zero image count followed by an empty body.
        QCOMPARE(Written(contents).toHex(' '), QByteArray(12, 0).toHex(' '));
    }

    void imageDestroyedElsewhereLeavesList()
    {
        TContents contents;
        TStickyImage *image = contents.NewImage();
        QVERIFY(contents.HasImage());
        // The contents do not become the image's parent.
        QCOMPARE(image->parent(), nullptr);
        contents.ClearModified();
        // Deleting the image elsewhere removes it from the list and marks the contents modified.
        delete image;
        QVERIFY(contents.Images().isEmpty());
        QCOMPARE(contents.Modified(), true);
    }

    void clearDestroysEveryImage()
    {
        TContents contents;
        int destroyed = 0;
        for (int i = 0; i < 3; ++i)
            connect(contents.NewImage(), &QObject::destroyed, this, [&] { ++destroyed; });
        contents.ClearModified();
        contents.Clear();
        QCOMPARE(destroyed, 3);
        QVERIFY(contents.Images().isEmpty());
        QCOMPARE(contents.Modified(), true);
    }

    void destroyingContentsDestroysImagesNotMemo()
    {
        QPlainTextEdit memo(QStringLiteral("kept"));
        int destroyed = 0;
        {
            TContents contents;
            contents.AssignMemo(&memo);
            connect(contents.NewImage(), &QObject::destroyed, this, [&] { ++destroyed; });
        }
        QCOMPARE(destroyed, 1);
        // The memo is not owned, so it outlives the contents with its text unchanged.
        QCOMPARE(memo.toPlainText(), QStringLiteral("kept"));
    }

    void memoHoldsTheBody()
    {
        TContents contents;
        QVERIFY(contents.ReadFromStream(*Reading(BodyOnly(QStringLiteral("held")), this), 5, nullptr));
        QCOMPARE(contents.Body(), QStringLiteral("held"));

        auto *memo = new QPlainTextEdit(QStringLiteral("in memo"));
        contents.AssignMemo(memo);
        QCOMPARE(contents.Memo(), memo);
        // Once a memo is attached, Body reads from the memo, not from the held text.
        QCOMPARE(contents.Body(), QStringLiteral("in memo"));
        // Reading writes the control's text and leaves the held one alone.
        contents.ReadFromStream(*Reading(BodyOnly(QStringLiteral("from file")), this), 5, nullptr);
        QCOMPARE(memo->toPlainText(), QStringLiteral("from file"));
        // Detaching brings back the held "held", which the read into the memo left alone.
        contents.AssignMemo(nullptr);
        QCOMPARE(contents.Body(), QStringLiteral("held"));

        // A control destroyed while attached is forgotten.
        contents.AssignMemo(memo);
        // Deleting the attached memo detaches it.
        delete memo;
        QCOMPARE(contents.Memo(), nullptr);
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
        TStickyImage *still = source.NewImage();
        still->SetFilename(QStringLiteral("first.png"));
        still->SetBitmap(Picture(0xFFFF0000));
        TStickyImage *animated = source.NewImage();
        animated->SetFilename(QStringLiteral("second.gif"));
        QBuffer gifStream;
        gifStream.setData(gif);
        gifStream.open(QIODevice::ReadOnly);
        QVERIFY(animated->TryLoadAnimationGIF(&gifStream));
        const QByteArray bytes = Written(source);

        TContents target;
        QStringList seen;
        // Bytes after the contents check that reading stops exactly at their end.
        QBuffer *stream = Reading(bytes + "tail", this);
        QVERIFY(target.ReadFromStream(*stream, 1, [&](TStickyImage *AImage) {
            // Called once the image has read its record.
            QCOMPARE(AImage, target.Images().last());
            seen << AImage->Filename();
        }));
        // The next four bytes are still "tail", so the GIF record was not read past its end.
        QCOMPARE(stream->read(4), QByteArray("tail"));
        QCOMPARE(seen, QStringList({"first.png", "second.gif"}));
        QCOMPARE(target.Images().size(), 2);
        QCOMPARE(target.Images().at(0)->Bitmap(), Picture(0xFFFF0000));
        QVERIFY(!target.Images().at(0)->IsAnimatedGIF());
        QVERIFY(target.Images().at(1)->IsAnimatedGIF());
        // The animated image keeps the GIF bytes unchanged.
        QCOMPARE(target.Images().at(1)->GIFStream()->readAll(), gif);
        // Reading marks the contents modified.
        QCOMPARE(target.Modified(), true);
        // Writing the read contents again gives the same bytes.
        QCOMPARE(Written(target), bytes);
    }

    void readingDropsListedImages_data()
    {
        QTest::addColumn<bool>("placed");
        QTest::newRow("held by nobody: destroyed") << false;
        QTest::newRow("placed in a window: left to it") << true;
    }
    void readingDropsListedImages()
    {
        QFETCH(bool, placed);
        QWidget window;
        TContents contents;
        TStickyImage *old = contents.NewImage();
        // Reparenting hands the image's lifetime to the window.
        if (placed)
            old->setParent(&window);
        const QPointer<TStickyImage> alive(old);
        // 12 zero bytes are empty contents, so reading them leaves no images.
        QBuffer *stream = Reading(QByteArray(12, 0), this);
        contents.ReadFromStream(*stream, 5, nullptr);
        QVERIFY(contents.Images().isEmpty());
        // The QPointer becomes null if reading destroyed the image, which happens only when it had
        // no parent.
        QCOMPARE(bool(alive), placed);
        // Its window may destroy it later: the contents no longer know it.
        contents.ClearModified();
        // Deletes the image kept by the window. Since the contents have forgotten it, they stay
        // unmodified. When the image is already gone, this deletes a null pointer, which does
        // nothing.
        delete alive.data();
        QCOMPARE(contents.Modified(), false);
    }

    void readImagesLeaveNothingQueued()
    {
        // Qt searches the whole event queue whenever a widget with queued
        // events is destroyed: images read by the thousand must leave none,
        // or destroying them takes time growing with their number squared.
        TContents source;
        source.NewImage()->SetBitmap(Picture(0xFF00FF00));
        source.NewImage();
        TContents target;
        QVERIFY(target.ReadFromStream(*Reading(Written(source), this), 5, nullptr));
        QCOMPARE(target.Images().size(), 2);
        TEventCounter counter;
        for (TStickyImage *image : target.Images()) {
            QList<QWidget *> widgets = image->findChildren<QWidget *>();
            widgets << image;
            for (QWidget *widget : widgets) {
                widget->installEventFilter(&counter);
                // Delivers anything still queued for the widget. Any delivered event passes the
                // counting filter, so a zero count means nothing was queued.
                QCoreApplication::sendPostedEvents(widget, 0);
            }
        }
        QCOMPARE(counter.FCount, 0);
    }

    void bodyAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("edited");
        QTest::newRow("CR LF") << QStringLiteral("一行目\r\n二行目") << QStringLiteral("一行目\r\n二行目\r\n追記");
        QTest::newRow("LF") << QStringLiteral("a\nb\n") << QStringLiteral("a\nb\n\n追記");
        QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("a\rb\r追記");
        // Mixed breaks: an added line joins with the first break found, CR LF.
        QTest::newRow("mixed, joined as the first") << QStringLiteral("a\r\nb\nc") << QStringLiteral("a\r\nb\r\nc\r\n追記");
        QTest::newRow("special spaces, line separator")
            << QStringLiteral("a\u00A0b\u3000c\u2028d\te") << QStringLiteral("a\u00A0b\u3000c\u2028d\te\n追記");
        // An empty body joins with a plain LF.
        QTest::newRow("empty") << QString() << QStringLiteral("\n追記");
    }
    void bodyAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(QString, edited);
        QPlainTextEdit memo;
        TContents contents;
        contents.AssignMemo(&memo);
        QVERIFY(contents.ReadFromStream(*Reading(BodyOnly(stored), this), 5, nullptr));
        QCOMPARE(contents.Body(), stored);
        // Writing gives back exactly the stored bytes, so breaks and special spaces survive the
        // memo.
        QCOMPARE(Written(contents), BodyOnly(stored));

        // A line added in the control joins with the stored line break.
        QTextCursor cursor(memo.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("\n追記"));
        // Body converts the memo's line breaks back to the stored break.
        QCOMPARE(contents.Body(), edited);
    }

    void badInputRaises_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no body") << QByteArray(4, 0);
        // An image count far larger than the bytes that follow.
        QTest::newRow("huge image count") << QByteArray::fromHex("ffffff7f") + QByteArray(40, 0);
        QTest::newRow("impossible body length") << QByteArray::fromHex("00000000 ffffffff00000000");
    }

    void badInputRaises()
    {
        QFETCH(QByteArray, bytes);
        TContents contents;
        QBuffer *stream = Reading(bytes, this);
        // Each row must throw EStreamError, not return false.
        QVERIFY_THROWS_EXCEPTION(EStreamError, contents.ReadFromStream(*stream, 5, nullptr));
    }
};

QTEST_MAIN(tst_Contents)
#include "tst_Contents.moc"
