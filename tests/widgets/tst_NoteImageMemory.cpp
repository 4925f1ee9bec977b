#include "controls/StickyImage.h"
#include "graphics/GIFLZWDecoderFactory.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "platform/Application.h"
#include "support/CraftedNote.h"

#include <QTest>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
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
        constexpr rlim_t Limit = rlim_t(2) << 30;
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const rlimit limit{Limit, Limit};
            int status = 1;
            try {
                if (setrlimit(RLIMIT_DATA, &limit) == 0) {
                    TNoteData note;
                    const bool read = TDataSerializer::ReadDataFrom(file, &note, {}, false);
                    const QList<TStickyImage *> images = note.GetContents()->Images();
                    if (!read || images.size() != 8)
                        status = 2;
                    else // played, so that frames are composed as when shown
                        status = TestSupport::PlayEveryFrame(images) ? 0 : 4;
                }
            } catch (const std::bad_alloc &) {
                status = 3;
            }
            _exit(status);
        }
        int status = 0;
        rusage usage{};
        QCOMPARE(wait4(child, &status, 0, &usage), child);
        QVERIFY2(WIFEXITED(status), "the child did not end normally");
        QCOMPARE(WEXITSTATUS(status), 0);
        qInfo("peak resident memory of reading and showing: %ld MiB", usage.ru_maxrss / 1024);
        QVERIFY(usage.ru_maxrss < Bound / 1024);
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
