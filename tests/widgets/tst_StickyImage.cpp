/*
 * Tests for the sticky image, a removable image that also carries a file name, a caption and
 * optionally an animated GIF. Init places it in a parent's layout and builds its caption.
 * WriteToStream and ReadFromStream round-trip it through a record, and each test appends the
 * integer 1234 after the record to prove the reader stops exactly at its end. GIFs keep their
 * loaded bytes and animate either always or only while hovered, using the registered test mouse as
 * the pointer. Undecodable pictures are kept byte for byte, broken ones leave an empty static
 * image, and stream errors before the picture reach the caller.
 */
#include "controls/CaptionBar.h"
#include "controls/StickyImage.h"
#include "graphics/GIFLZWDecoderFactory.h"
#include "graphics/ServiceRegistry.h"
#include "platform/Application.h"
#include "store/StreamHelper.h"
#include "support/GIFBuilder.h"
#include "support/TestMouse.h"
#include "support/TestSupport.h"
#include "support/TimerTicks.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::TGIFBuilder;
using TestSupport::TGIFTestFrame;

using TestSupport::TTestMouse;

namespace {

// The palette's two colors; ShownPixel compares against them to tell which frame is on display.
constexpr QRgb Red = 0xFFFF0000, Green = 0xFF00FF00;
// How often a playing animator looks whether its next frame is due.
constexpr int AnimatorPoll = 8;

// Two 2 x 2 frames, red then green, 20 ms each.
QByteArray TwoFrameGIF(bool ATrailer = true)
{
    TGIFBuilder builder(2, 2, {Red, Green});
    // Each frame fills all four pixels with a single palette index: 0 gives the red frame and 1
    // the green one.
    for (const char index : {0, 1}) {
        TGIFTestFrame frame;
        frame.Width = 2;
        frame.Height = 2;
        frame.Indices = QByteArray(4, index);
        frame.Delay = 0;
        builder.AddFrame(frame);
    }
    // With ATrailer false the bytes end right after the last image, which the trailer tests rely
    // on.
    return builder.Bytes(ATrailer);
}

QImage Pattern()
{
    // Each pixel gets its own color, with red from x and green from y; pixel (2, 1), for example,
    // is qRgba(80, 60, 200, 255). A round trip that moves or alters pixels therefore fails the
    // comparison. With alpha 255, premultiplying leaves the values unchanged.
    QImage image(6, 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            image.setPixel(x, y, qRgba(x * 40, y * 60, 200, 255));
    return image;
}

// A record written by AWrite, followed by the integer 1234.
QByteArray Record(const std::function<void(QIODevice *)> &AWrite)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AWrite(&buffer);
    // The trailing 1234 lets a test check that the reader consumed exactly the record and nothing
    // after it.
    TStreamHelper(buffer).WriteInteger(1234);
    return bytes;
}

QRgb ShownPixel(const TStickyImage &AImage)
{
    // A null bitmap gives 0, which differs from both frame colors.
    return AImage.Bitmap().isNull() ? 0 : AImage.Bitmap().pixel(0, 0);
}

void MoveMouse(QWidget *AWidget)
{
    // (1, 1) lies inside any non-empty widget, so this move starts a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), AWidget->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(AWidget, &move);
}

} // namespace

class tst_StickyImage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The LZW decoder must be registered before any GIF is loaded.
        TGIFLZWDecoderFactory::Register();
        TServiceRegistry::AddService<IMouseService>(FMouse);
    }

    void initCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("without extension") << "写真" << "写真.png";
        QTest::newRow("with extension") << "photo.jpg" << "photo.jpg";
    }
    void initCaption()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QWidget parent;
        auto *row = new QHBoxLayout(&parent);
        auto *earlier = new QWidget;
        row->addWidget(earlier);
        auto *image = new TStickyImage;
        // A 640 x 480 bitmap gives the size text " 640 x 480 ", spaces included. The callback runs
        // synchronously inside Init.
        image->SetBitmap(QImage(640, 480, QImage::Format_ARGB32_Premultiplied));
        TStickyImage *called = nullptr;
        image->Init(&parent, name, QFont(), "closebutton", [&](TStickyImage *AImage) { called = AImage; });
        QCOMPARE(called, image);
        QCOMPARE(image->Filename(), stored);
        QCOMPARE(image->StyleLookup(), QString("closebutton"));
        QCOMPARE(image->Caption()->NameText(), stored);
        QCOMPARE(image->Caption()->SizeText(), QString(" 640 x 480 "));
        QCOMPARE(image->Parts(), QList<QWidget *>({image->Caption()}));
        QCOMPARE(image->parentWidget(), &parent);
        // Index 1 means the image was added to the parent's layout after the widget already there.
        // The caption is its only part.
        QCOMPARE(row->indexOf(image), 1);
    }

    void rendersTheOverlay()
    {
        TStickyImage image;
        image.SetBitmap(Pattern().scaled(240, 160));
        image.Init(nullptr, "ふせん写真", QFont(), "closebutton");
        image.resize(240, 160);
        MoveMouse(&image);
        const QImage shot = image.grab().toImage();
        TestSupport::SaveRendered(shot, "StickyImage_hovered.png");
        // The caption's translucent black lies over the bottom rows.
        const QColor bottom = shot.pixelColor(120, shot.height() - 2);
        // Pattern's blue is 200 everywhere, and at x = 120 of 240 its red is about 120. Values
        // below 90 and 60 show the caption darkened the bottom rows. The control is never shown,
        // so grab renders it off screen.
        QVERIFY(bottom.red() < 60 && bottom.blue() < 90);
    }

    void staticImageRoundTrip()
    {
        TStickyImage image;
        image.SetBitmap(Pattern());
        image.SetFilename("a.png");
        image.SetStyleLookup("closebutton");
        QByteArray bytes = Record([&](QIODevice *AStream) { image.WriteToStream(AStream); });
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStickyImage read;
        read.ReadFromStream(&buffer);
        QCOMPARE(TStreamHelper(buffer).ReadInteger(), 1234);
        QCOMPARE(read.Filename(), QString("a.png"));
        QCOMPARE(read.StyleLookup(), QString("closebutton"));
        QVERIFY(!read.IsAnimatedGIF());
        // Both sides are converted to ARGB32 because the read bitmap's format may differ from the
        // one written.
        QCOMPARE(read.Bitmap().convertToFormat(QImage::Format_ARGB32), Pattern().convertToFormat(QImage::Format_ARGB32));
    }

    void gifRoundTripAndAnimation_data()
    {
        QTest::addColumn<bool>("alwaysAnimate");
        QTest::newRow("while hovered") << false;
        QTest::newRow("always") << true;
    }
    void gifRoundTripAndAnimation()
    {
        QFETCH(bool, alwaysAnimate);
        QByteArray gif = TwoFrameGIF();
        QBuffer source(&gif);
        source.open(QIODevice::ReadOnly);
        TStickyImage image;
        QVERIFY(image.TryLoadAnimationGIF(&source));
        QByteArray bytes = Record([&](QIODevice *AStream) {
            // AlwaysAnimate is set only around the write, so the stored flag is the only source of
            // the value read back.
            image.SetAlwaysAnimate(alwaysAnimate);
            image.WriteToStream(AStream);
            image.SetAlwaysAnimate(false);
        });

        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStickyImage read;
        // At 20 x 20, the pointer position (5, 5) used below lies inside the control.
        read.resize(20, 20);
        read.ReadFromStream(&buffer);
        QCOMPARE(TStreamHelper(buffer).ReadInteger(), 1234);
        QVERIFY(read.IsAnimatedGIF());
        QCOMPARE(read.AlwaysAnimate(), alwaysAnimate);
        QCOMPARE(read.GIFStream()->readAll(), gif);
        if (alwaysAnimate) {
            // With AlwaysAnimate the green frame appears without any hover.
            QTRY_COMPARE(ShownPixel(read), Green);
        } else {
            QCOMPARE(ShownPixel(read), Red);
            // Not hovered: still the first frame after several of the
            // animator's polls.
            QVERIFY(TestSupport::WaitTimerTicks(AnimatorPoll, 4));
            QCOMPARE(ShownPixel(read), Red);
            read.show();
            // Keeps the polled pointer inside, so the animator keeps treating the image as hovered
            // after the move event starts the hover.
            FMouse->FPos = read.mapToGlobal(QPointF(5, 5)); // the pointer stays over it
            MoveMouse(&read);
            QTRY_COMPARE(ShownPixel(read), Green);
        }
    }

    // A GIF kept as it was loaded, ending without its trailer (or cut after
    // an image), still ends where it should inside a note.
    void gifWithoutTrailerReadsBack_data()
    {
        QTest::addColumn<QByteArray>("gif");
        QTest::addColumn<QByteArray>("stored");
        const QByteArray whole = TwoFrameGIF();
        QTest::newRow("with trailer") << whole << whole;
        // A GIF loaded without its trailer reads back as the whole GIF. A stray byte after the
        // images is kept as it was loaded, and no trailer is added.
        QTest::newRow("without trailer") << TwoFrameGIF(false) << whole;
        QTest::newRow("unknown byte after the images") << TwoFrameGIF(false) + '\x99' << TwoFrameGIF(false) + '\x99';
    }
    void gifWithoutTrailerReadsBack()
    {
        QFETCH(QByteArray, gif);
        QFETCH(QByteArray, stored);
        QBuffer source(&gif);
        source.open(QIODevice::ReadOnly);
        TStickyImage image;
        QVERIFY(image.TryLoadAnimationGIF(&source));
        QByteArray bytes = Record([&](QIODevice *AStream) { image.WriteToStream(AStream); });
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStickyImage read;
        read.ReadFromStream(&buffer);
        QCOMPARE(TStreamHelper(buffer).ReadInteger(), 1234);
        QVERIFY(read.IsAnimatedGIF());
        QCOMPARE(read.GIFStream()->readAll(), stored);
        // After reading, the first frame is the one shown.
        QCOMPARE(ShownPixel(read), Red);
    }

    // A picture that cannot be decoded here is written back as it was read.
    void undecodablePictureKeptByteForByte_data()
    {
        QTest::addColumn<QByteArray>("picture");
        // The explicit length keeps the embedded zero bytes, which would end a plain C string.
        QTest::newRow("no codec") << QByteArray("RIFF\x10\0\0\0WEBPVP8 not decodable", 30);
        // A PNG signature and header chunk claiming 60000 x 60000 pixels.
        QTest::newRow("beyond the memory limit")
            << QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000ea600000ea600806000000") + QByteArray(40, '\0');
    }
    void undecodablePictureKeptByteForByte()
    {
        QFETCH(QByteArray, picture);
        QByteArray bytes = Record([&](QIODevice *AStream) {
            // The record is written by hand in the reader's field order: file name, style lookup,
            // two booleans, then the picture bytes.
            TStreamHelper stream(*AStream);
            stream.WriteString("photo.webp");
            stream.WriteString("closebutton");
            stream.WriteBoolean(false);
            stream.WriteBoolean(false);
            stream.WriteBitmapBytes(picture);
        });
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStickyImage read;
        read.ReadFromStream(&buffer);
        QCOMPARE(TStreamHelper(buffer).ReadInteger(), 1234);
        QVERIFY(read.Bitmap().isNull());
        QCOMPARE(read.KeptPicture(), picture);
        // Writing the read image again gives identical bytes, since both records also end with
        // 1234.
        QCOMPARE(Record([&](QIODevice *AStream) { read.WriteToStream(AStream); }), bytes);

        // A picture set later replaces the kept bytes.
        read.SetBitmap(Pattern());
        // After SetBitmap the kept bytes no longer appear in the record.
        QVERIFY(!Record([&](QIODevice *AStream) { read.WriteToStream(AStream); }).contains(picture));
    }

    // With the program's limit, a photograph of 8000 x 6000 pixels (192 MB
    // decoded) loads; Qt's own limit of 128 MB refuses it.
    void photographDecodes()
    {
        QByteArray png;
        {
            // 8000 x 6000 pixels at 4 bytes each decode to 192,000,000 bytes.
            QImage photo(8000, 6000, QImage::Format_RGB32);
            photo.fill(0xFF336699);
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(photo.save(&buffer, "png"));
        }
        // AllowPhotographs changes the allocation limit for the whole process. It is restored
        // before any check, so a failing check cannot leave it raised for later tests.
        const int previous = QImageReader::allocationLimit();
        TStreamHelper::AllowPhotographs();
        QImage decoded;
        const bool loaded = TStreamHelper::DecodeBitmap(png, decoded);
        QImageReader::setAllocationLimit(previous);
        QVERIFY(loaded);
        QCOMPARE(decoded.size(), QSize(8000, 6000));
    }

    void brokenPictureGivesAnEmptyStaticImage_data()
    {
        QTest::addColumn<bool>("isGIF");
        QTest::addColumn<QByteArray>("picture");
        QTest::newRow("not a loadable GIF") << true << QByteArray("GIF87a and then nothing useful");
        QTest::newRow("PNG bytes broken") << false << QByteArray("\x0A\0\0\0\0\0\0\0not a png!", 18);
        QTest::newRow("PNG cut short") << false << QByteArray("\xFF\0\0\0\0\0\0\0abc", 11);
    }
    void brokenPictureGivesAnEmptyStaticImage()
    {
        QFETCH(bool, isGIF);
        QFETCH(QByteArray, picture);
        QByteArray bytes = Record([&](QIODevice *AStream) {
            TStreamHelper stream(*AStream);
            stream.WriteString("b.gif");
            stream.WriteString("closebutton");
            stream.WriteBoolean(true);
            stream.WriteBoolean(isGIF);
            // Written raw rather than through WriteBitmapBytes, so the reader meets these bytes
            // where it expects the picture.
            AStream->write(picture);
        });
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStickyImage read;
        read.ReadFromStream(&buffer);
        QCOMPARE(read.Filename(), QString("b.gif"));
        QVERIFY(!read.IsAnimatedGIF());
        // A failed GIF load clears the flag; a static picture keeps it as stored.
        QCOMPARE(read.AlwaysAnimate(), !isGIF);
        QVERIFY(read.Bitmap().isNull());
    }

    void errorsBeforeThePicturePropagate()
    {
        QByteArray bytes = Record([](QIODevice *AStream) { TStreamHelper(*AStream).WriteString("c.png"); });
        // Chops the 4 bytes of the integer and 3 bytes of the name, so reading the string runs out
        // of data and raises EStreamError.
        bytes.chop(4 + 3); // the integer, and part of the name
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TStickyImage read;
        QVERIFY_THROWS_EXCEPTION(EStreamError, read.ReadFromStream(&buffer));
    }

    void alwaysAnimateNeedsAGIF()
    {
        TStickyImage image;
        image.SetBitmap(Pattern());
        // A static picture refuses AlwaysAnimate, so the flag stays false.
        image.SetAlwaysAnimate(true);
        QVERIFY(!image.AlwaysAnimate());
    }

    void saveToFile()
    {
        QTemporaryDir folder;
        QByteArray gif = TwoFrameGIF();
        QBuffer source(&gif);
        source.open(QIODevice::ReadOnly);
        TStickyImage animated;
        QVERIFY(animated.TryLoadAnimationGIF(&source));
        // The animated image writes its GIF bytes unchanged, even under a .png name.
        animated.SaveToFile(folder.filePath("anim.png"));
        QFile saved(folder.filePath("anim.png"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), gif);

        TStickyImage still;
        still.SetBitmap(Pattern());
        // The static image is encoded according to the file's extension. An unknown extension
        // throws and leaves no file behind.
        still.SaveToFile(folder.filePath("still.png"));
        QCOMPARE(QImage(folder.filePath("still.png")).convertToFormat(QImage::Format_ARGB32),
                 Pattern().convertToFormat(QImage::Format_ARGB32));

        QVERIFY_THROWS_EXCEPTION(std::runtime_error, still.SaveToFile(folder.filePath("still.unknown")));
        QVERIFY(!QFile::exists(folder.filePath("still.unknown")));
    }

private:
    // Kept as a member so the service registry and the tests share a single mouse object.
    std::shared_ptr<TTestMouse> FMouse = std::make_shared<TTestMouse>();
};

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    tst_StickyImage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_StickyImage.moc"
