/*
 * Tests for the GIF animator: loading from a stream, rejecting bad input, reading frame delays and
 * positions, keeping the consumed bytes for saving and raw access, stopping early on malformed
 * blocks, playing frames to a bitmap target, and coping with a frame memory budget. Test GIFs are
 * built by the support builder from a four-colour palette. Load feeds bytes through a QBuffer, and
 * Saved collects what SaveToStream writes. initTestCase registers the GIF LZW decoder factory
 * before any test, and the test that removes it registers it again, so later animators still
 * decode. The budget test resets the global limit through a scope guard, so the tests after it see
 * the default.
 */
#include "graphics/BitmapTarget.h"
#include "graphics/GIFFrameBudget.h"
#include "graphics/GIFAnimator.h"
#include "graphics/GIFLZWDecoderFactory.h"
#include "graphics/LZWDecoderFactory.h"
#include "graphics/ServiceRegistry.h"
#include "support/GIFBuilder.h"
#include "support/TimerTicks.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

using TestSupport::TGIFBuilder;
using TestSupport::TGIFTestFrame;

namespace {

// Opaque red, green, blue and white in QRgb's ARGB form; a frame's palette index 0 to 3 picks one
// of them.
const QList<QRgb> Palette = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
// How often a playing animator looks whether its next frame is due.
constexpr int AnimatorPoll = 8;

// A 1 x 1 frame whose one index selects a palette colour. Delays are in the builder's units, and
// the animator reads them back times ten, so 3 becomes 30 ms. With the default -1 the frame reads
// back a delay of 0, as the delays test's "no control" row expects.
TGIFTestFrame Pixel(int AColorIndex, int ADelay = -1)
{
    TGIFTestFrame frame;
    frame.Indices = QByteArray(1, char(AColorIndex));
    frame.Delay = ADelay;
    return frame;
}

// Red, then green, both with delay 0. With ATrailer false the end marker is left off, so tests can
// append more blocks after the second frame.
QByteArray TwoFrames(bool ATrailer = true)
{
    return TGIFBuilder(1, 1, Palette).AddFrame(Pixel(0, 0)).AddFrame(Pixel(1, 0)).Bytes(ATrailer);
}

// An application extension with the given block size and identifier and one
// data sub-block.
QByteArray Application(int ABlockSize, const QByteArray &AIdentifier)
{
    // leftJustified with truncation pads or cuts the identifier to exactly 11 bytes, so ABlockSize
    // can disagree with the identifier's real length, which the block size 10 row relies on.
    return QByteArray("\x21\xFF", 2) + char(ABlockSize) + AIdentifier.leftJustified(11, '\0', true)
           + QByteArray("\x03\x01\x00\x00\x00", 5);
}

// Takes the bytes by value, so the buffer reads a copy that lives until LoadFromStream returns.
bool Load(TGIFAnimator &AAnimator, QByteArray ABytes)
{
    QBuffer buffer(&ABytes);
    buffer.open(QIODevice::ReadOnly);
    return AAnimator.LoadFromStream(&buffer);
}

// Empty when the animator kept nothing, as after a rejected load.
QByteArray Saved(const TGIFAnimator &AAnimator)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    AAnimator.SaveToStream(&buffer);
    return bytes;
}

// Keeps only the top-left pixel of each picture, or 0 for a null one. That is enough to tell the 1
// x 1 test frames apart.
class TRecordingTarget : public IBitmapTarget
{
public:
    void AssignBitmap(const QImage &ABitmap) override { FShown.append(ABitmap.isNull() ? 0 : ABitmap.pixel(0, 0)); }
    QList<QRgb> FShown;
};

// Every picture shown, whole, with the milliseconds since the target was
// made.
class TTimedTarget : public IBitmapTarget
{
public:
    TTimedTarget() { FClock.start(); }
    void AssignBitmap(const QImage &ABitmap) override
    {
        FShown.append(ABitmap);
        FTimes.append(FClock.elapsed());
    }
    QElapsedTimer FClock;
    QList<QImage> FShown;
    QList<qint64> FTimes;
};

// Six 4 x 2 frames with delays of 30 to 80 ms: full pictures, a pixel with
// each disposal, and a transparent pixel over them.
QByteArray SixFrames()
{
    // Frame 0 fills the 4 x 2 screen. Frames 1 to 4 are single pixels at x 0 to 3 on rows 1, 0, 1,
    // 0, with indices 1, 2, 3, 0, disposals 1 to 4 and delays 4 to 7. Frame 5 covers the screen
    // again with index 0 transparent, so the earlier frames show through its holes.
    TGIFBuilder builder(4, 2, Palette);
    TGIFTestFrame full;
    full.Width = 4;
    full.Height = 2;
    full.Indices = QByteArray("\0\1\2\3\3\2\1\0", 8);
    full.Delay = 3;
    builder.AddFrame(full);
    for (int i = 1; i < 5; ++i) {
        TGIFTestFrame pixel = Pixel(i % 4, 3 + i);
        pixel.X = i - 1;
        pixel.Y = i % 2;
        pixel.Disposal = i;
        builder.AddFrame(pixel);
    }
    TGIFTestFrame holes = full;
    holes.Indices = QByteArray("\2\2\0\0\2\0\2\0", 8);
    holes.Transparent = 0;
    holes.Delay = 8;
    return builder.AddFrame(holes).Bytes();
}

} // namespace

class tst_GIFAnimator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registered once here, so animators constructed later can get an LZW decoder and produce
    // bitmaps.
    void initTestCase() { TGIFLZWDecoderFactory::Register(); }

    void rejectsOtherHeaders_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("GIF87a") << TGIFBuilder(1, 1, Palette, "87a").AddFrame(Pixel(0)).Bytes();
        QTest::newRow("not a GIF") << QByteArray("PNG89a").append(TwoFrames().mid(6));
        QTest::newRow("12 bytes") << TwoFrames().left(12);
        QTest::newRow("header only") << TGIFBuilder(1, 1, Palette).Bytes();
        QTest::newRow("image without data")
            << TGIFBuilder(1, 1, Palette).AddRaw(QByteArray("\x2C\0\0\0\0\1\0\1\0\0\2\0", 12)).Bytes();
    }
    // Loading a good GIF first makes the failed load prove it clears the earlier frames, raw data
    // and saved bytes rather than keeping them.
    void rejectsOtherHeaders()
    {
        QFETCH(QByteArray, bytes);
        TGIFAnimator animator(nullptr);
        QVERIFY(Load(animator, TwoFrames()));
        QVERIFY(!Load(animator, bytes));
        QCOMPARE(animator.Count(), 0);
        QVERIFY(!animator.RawData());
        QVERIFY(Saved(animator).isEmpty());
    }

    void delays_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("delay");
        const TGIFBuilder start(1, 1, Palette);
        // Delay 0 reads back as 20 ms and delay 5 as 50 ms: the stored hundredths of a second
        // become milliseconds, and 0 becomes 20.
        QTest::newRow("delay 0") << TGIFBuilder(start).AddFrame(Pixel(0, 0)).Bytes() << 20;
        QTest::newRow("delay 5") << TGIFBuilder(start).AddFrame(Pixel(0, 5)).Bytes() << 50;
        QTest::newRow("no control") << TGIFBuilder(start).AddFrame(Pixel(0)).Bytes() << 0;
        // The raw control block comes first and the frame's own control, with delay 7, comes
        // later; the expected 70 ms shows the later one applies.
        QTest::newRow("later control counts")
            << TGIFBuilder(start).AddRaw(QByteArray("\x21\xF9\x04\0\x03\0\0\0", 8)).AddFrame(Pixel(0, 7)).Bytes()
            << 70;
        // A delay does not carry over: the second frame has no control block, so its delay is 0
        // even though the first frame's was 9.
        QTest::newRow("control of previous image not carried")
            << TGIFBuilder(start).AddFrame(Pixel(0, 9)).AddFrame(Pixel(0)).Bytes() << 0;
    }
    void delays()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, delay);
        TGIFAnimator animator(nullptr);
        QVERIFY(Load(animator, bytes));
        // Checks the last frame, so rows with two frames test the second one.
        QCOMPARE(animator.Frames(animator.Count() - 1).FDelay, delay);
    }

    void gifFollowedByOtherData()
    {
        const QByteArray gif = TwoFrames();
        // The GIF sits between 4 leading and 4 trailing bytes. Loading starts at the buffer's
        // position 4 and must stop right after the GIF's end, leaving "tail" unread.
        QByteArray bytes = "lead" + gif + "tail";
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(4);
        TGIFAnimator animator(nullptr);
        QVERIFY(animator.LoadFromStream(&buffer));
        QCOMPARE(buffer.pos(), 4 + gif.size());
        QCOMPARE(buffer.readAll(), QByteArray("tail"));
        QCOMPARE(Saved(animator), gif);
        // RawData holds exactly the GIF's bytes, not the surrounding ones; after readAll has moved
        // it, a fresh RawData call reports position 0.
        QIODevice *raw = animator.RawData();
        QVERIFY(raw);
        QCOMPARE(raw->readAll(), gif);
        QCOMPARE(animator.RawData()->pos(), 0);
    }

    // What is read when parsing stops early: the images before the stop,
    // and the bytes consumed up to it.
    void stopsParsing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kept");
        // one and two share the same first frame, so frame is the second frame's blocks alone and
        // can be appended after any block under test. A kept value of -1 means Saved must return
        // the whole input; otherwise it is the length of the prefix consumed before parsing
        // stopped.
        const QByteArray one = TGIFBuilder(1, 1, Palette).AddFrame(Pixel(0, 0)).Bytes(false);
        const QByteArray two = TwoFrames(false);
        const QByteArray frame = two.mid(one.size());
        // Without an end marker both frames still load and every byte is kept.
        QTest::newRow("no trailer") << two << 2 << int(two.size());
        QTest::newRow("looping extension") << one + Application(11, "NETSCAPE2.0") + frame << 2 << -1;
        // A block size of 10 instead of 11 stops parsing after the first image, and the saved
        // bytes end partway into that extension.
        QTest::newRow("application block size 10")
            << one + Application(10, "NETSCAPE2.0") + frame << 1 << int(one.size()) + 15;
        const QByteArray xmp = QByteArray("\x21\xFF\x0BXMP DataXMP", 14) + "<x:xmpmeta/>\x01\xFF\xFE\x01" + char(0) + char(0);
        QTest::newRow("XMP data") << one + xmp + frame << 2 << -1;
        QTest::newRow("comment") << one + QByteArray("\x21\xFE\x02hi\0", 6) + frame << 2 << -1;
        // The comment's data runs past the end of the input, so only the first image remains.
        QTest::newRow("comment cut short") << one + QByteArray("\x21\xFE\x09hi", 5) << 1 << int(one.size()) + 3;
        QTest::newRow("unknown label") << one + QByteArray("\x21\x99", 2) + frame << 2 << -1;
        // An unknown label alone is passed over and the next frame loads, but with a further byte
        // after the label, parsing stops there and keeps only the first image.
        QTest::newRow("unknown label, then its data") << one + QByteArray("\x21\x99\x05", 3) + frame << 1
                                                      << int(one.size()) + 3;
        QTest::newRow("control with terminator 1")
            << one + QByteArray("\x21\xF9\x04\0\0\0\0\1", 8) + frame << 1 << int(one.size()) + 8;
        QTest::newRow("control cut short") << one + frame.left(5) << 1 << int(one.size()) + 2;
        // frame.mid(8, 6) starts partway into the second frame and ends inside its image
        // descriptor, so only one image loads.
        QTest::newRow("image cut in its descriptor") << one + frame.mid(8, 6) << 1 << int(one.size()) + 1;
    }
    void stopsParsing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(int, kept);
        TGIFAnimator animator(nullptr);
        QVERIFY(Load(animator, bytes));
        QCOMPARE(animator.Count(), count);
        QCOMPARE(Saved(animator), kept < 0 ? bytes : bytes.left(kept));
    }

    void frames()
    {
        TGIFTestFrame moved = Pixel(2, 3);
        moved.X = 1;
        moved.Y = 2;
        TGIFAnimator animator(nullptr);
        QVERIFY(Load(animator, TGIFBuilder(4, 4, Palette).AddFrame(Pixel(0)).AddFrame(moved).Bytes()));
        // Frame 1 was placed at (1, 2) on a 4 x 4 screen with delay 3, read back as 30 ms; its
        // width and height are its own 1 x 1, not the screen's.
        const TGIFAnimator::TFrame frame = animator.Frames(1);
        QCOMPARE(QList<int>({frame.FX, frame.FY, frame.FWidth, frame.FHeight, frame.FDelay}),
                 QList<int>({1, 2, 1, 1, 30}));
        QVERIFY(!frame.FBitmap.isNull());
        // Indices just outside the range, -1 and Count, give an all-zero frame with a null bitmap
        // instead of failing.
        for (const int index : {-1, animator.Count()}) {
            const TGIFAnimator::TFrame none = animator.Frames(index);
            QCOMPARE(QList<int>({none.FX, none.FY, none.FWidth, none.FHeight, none.FDelay}), QList<int>(5, 0));
            QVERIFY(none.FBitmap.isNull());
        }
    }

    void withoutDecoderListsFramesWithoutBitmaps()
    {
        // The animator is made while no decoder factory is registered and keeps none even after
        // the factory comes back, yet it still lists and saves both frames.
        TServiceRegistry::RemoveService<ILZWDecoderFactory>();
        TGIFAnimator animator(nullptr);
        TGIFLZWDecoderFactory::Register();
        QVERIFY(Load(animator, TwoFrames()));
        QCOMPARE(animator.Count(), 2);
        QVERIFY(animator.Frames(0).FBitmap.isNull());
        QCOMPARE(Saved(animator), TwoFrames());

        TGIFAnimator withDecoder(nullptr);
        // Clearing the decoder after construction also leaves every frame without a bitmap.
        withDecoder.SetLZWDecorder(nullptr);
        QVERIFY(Load(withDecoder, TwoFrames()));
        QVERIFY(withDecoder.Frames(1).FBitmap.isNull());
    }

    void enabledNeedsFramesAndTarget()
    {
        TRecordingTarget target;
        TGIFAnimator withoutTarget(nullptr);
        QVERIFY(Load(withoutTarget, TwoFrames()));
        // Enabled stays false without a target, whether asked through SetEnabled or, without
        // frames, through Start.
        withoutTarget.SetEnabled(true);
        QVERIFY(!withoutTarget.Enabled());

        TGIFAnimator withoutFrames(&target);
        withoutFrames.Start();
        QVERIFY(!withoutFrames.Enabled());

        TGIFAnimator animator(&target);
        QVERIFY(Load(animator, TwoFrames()));
        animator.Start();
        QVERIFY(animator.Enabled());
        animator.Stop();
        QVERIFY(!animator.Enabled());
    }

    // Past the frame budget every frame is composed when due: each picture
    // is the one composed at load within the budget, in order, round and
    // round, each shown once its own delay has passed. Below even that,
    // frames have no pictures; every byte taken is given back.
    void playsFramesComposedWhenDuePastTheBudget()
    {
        const QByteArray gif = SixFrames();
        QList<QImage> expected;
        QList<int> delays;
        {
            // Scoped so the reference animator and its pictures are gone before the budget is
            // lowered; its pictures and delays are the expected output.
            TGIFAnimator whole(nullptr);
            QVERIFY(Load(whole, gif));
            QVERIFY(!whole.ComposesWhenDue());
            for (int i = 0; i < whole.Count(); ++i) {
                expected.append(whole.Frames(i).FBitmap);
                delays.append(whole.Frames(i).FDelay);
            }
        }
        QCOMPARE(delays, QList<int>({30, 40, 50, 60, 70, 80}));
        // The reference animator's charges were all given back when it was destroyed.
        QCOMPARE(TGIFFrameBudget::Used(), 0);
        const auto restore = qScopeGuard([] { TGIFFrameBudget::SetLimit(TGIFFrameBudget::DefaultLimit); });
        // Beside the pictures of 4 x 2 pixels, the frames' records and three
        // copies of the compressed data count.
        const qint64 kept = 3 * gif.size() + 6 * TGIFFrameBudget::FrameBookkeeping;
        // Each 4 x 2 picture is 8 pixels at 4 bytes, 32 bytes. Room for five leaves the sixth over
        // budget, which switches the animator to composing when due.
        TGIFFrameBudget::SetLimit(kept + 5 * 32); // five pictures, not six
        {
            TTimedTarget target;
            TGIFAnimator animator(&target);
            QVERIFY(Load(animator, gif));
            QVERIFY(animator.ComposesWhenDue());
            // Only frame 0 keeps a picture from the load; later pictures are composed as they come
            // due.
            QCOMPARE(animator.Frames(0).FBitmap, expected[0]);
            QVERIFY(animator.Frames(1).FBitmap.isNull());
            const qint64 started = target.FClock.elapsed();
            animator.Start();
            // Fourteen pictures are 6 + 6 + 2, so the wrap back to frame 0 is checked twice.
            QTRY_VERIFY_WITH_TIMEOUT(target.FShown.size() >= 14, 10000);
            animator.Stop();
            // The test's millisecond clock and the animator's start apart,
            // so their whole milliseconds may round apart by one.
            qint64 previous = started;
            for (int k = 0; k < 14; ++k) {
                QCOMPARE(target.FShown[k], expected[k % 6]);
                // k % 6 maps the k-th shown picture to its frame. The first gap is measured from
                // just before Start, each later gap from the previous picture.
                QVERIFY2(target.FTimes[k] - previous >= delays[k % 6] - 1,
                         qPrintable(QStringLiteral("frame %1 after %2 ms").arg(k).arg(target.FTimes[k] - previous)));
                previous = target.FTimes[k];
            }
        }
        // With room for only three pictures, all six frames are still listed, but none gets a
        // picture, not even frame 0, and the animator does not compose when due either.
        TGIFFrameBudget::SetLimit(kept + 3 * 32);
        {
            TGIFAnimator starved(nullptr);
            QVERIFY(Load(starved, gif));
            QCOMPARE(starved.Count(), 6);
            QVERIFY(starved.Frames(0).FBitmap.isNull());
            QVERIFY(!starved.ComposesWhenDue());
        }
        // Both budgeted animators gave back every byte they were charged.
        QCOMPARE(TGIFFrameBudget::Used(), 0);
    }

    void playsFramesInOrderAndRepeats()
    {
        TRecordingTarget target;
        TGIFAnimator animator(&target);
        QVERIFY(Load(animator, TwoFrames()));
        animator.Start();
        QTRY_VERIFY(target.FShown.size() >= 3);
        animator.Stop();
        // Red, green, red: after the last frame, the first is shown again.
        QCOMPARE(target.FShown.mid(0, 3), QList<QRgb>({Palette[0], Palette[1], Palette[0]}));
        // Stopped, nothing more is shown, though a running animator's poll
        // would have shown frames several times meanwhile.
        const qsizetype shown = target.FShown.size();
        QVERIFY(TestSupport::WaitTimerTicks(AnimatorPoll, 4));
        QCOMPARE(target.FShown.size(), shown);
    }
};

QTEST_GUILESS_MAIN(tst_GIFAnimator)
#include "tst_GIFAnimator.moc"
