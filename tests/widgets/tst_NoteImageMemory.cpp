#include "controls/StickyImage.h"
#include "graphics/GIFLZWDecoderFactory.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "platform/Application.h"
#include "support/CraftedNote.h"
#include "support/LimitedChild.h"

#include <QTest>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#endif

class tst_NoteImageMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TGIFLZWDecoderFactory::Register(); }

    // Read and shown (every GIF playing for a while) in a child process,
    // whose peak resident memory must stay under 1 GiB. Its data memory is
    // limited to 2 GiB, so that a fault does not take the machine's memory.
    void craftedNoteStaysUnderOneGibibyte()
    {
#if defined(NOTAVELL2_SANITIZE)
        QSKIP("AddressSanitizer's shadow memory exceeds the data limit and the bound");
#elif defined(Q_OS_LINUX)
        const QByteArray file = TestSupport::CraftedGIFNote();
        QVERIFY2(file.size() < 1500, qPrintable(QString::number(file.size())));
        constexpr long Bound = 1L << 30;
        constexpr qint64 Limit = qint64(2) << 30;
        const TestSupport::TLimitedRun run = TestSupport::RunLimited(RLIMIT_DATA, Limit, [&] {
            TNoteData note;
            const bool read = TDataSerializer::ReadDataFrom(file, &note, {}, false);
            const auto shown = TestSupport::ShowPictures(note);
            if (!read || shown.size() != 8)
                return 2;
            // Played, so that frames are composed as when shown.
            return TestSupport::PlayEveryFrame(shown) ? 0 : 4;
        });
        QCOMPARE(run.Status, 0);
        qInfo("peak resident memory of reading and showing: %ld MiB", run.PeakKiB / 1024);
        QVERIFY(run.PeakKiB < Bound / 1024);
#else
        QSKIP("needs fork and resource limits");
#endif
    }
};

int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    tst_NoteImageMemory test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_NoteImageMemory.moc"
