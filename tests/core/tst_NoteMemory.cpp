#include "graphics/GIFLZWDecoderFactory.h"
#include "notemodel/DataSerializer.h"
#include "notemodel/NoteData.h"
#include "notemodel/NotePicture.h"
#include "store/StreamHelper.h"
#include "support/LargeNotes.h"
#include "support/LimitedChild.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 GiB = qint64(1) << 30;

#if defined(Q_OS_LINUX)
// The address space this process takes now: its code, libraries and heap.
qint64 AddressSpace()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}
#endif

QByteArray Sha256(QIODevice &ADevice)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&ADevice);
    return hash.result();
}

// Reads the note at APath as the notes application does and checks what
// it holds and that it writes back unchanged; 0 when all is as expected.
int ReadAndCheck(const QString &APath, int AImages, int ADecoded, int AFrames, bool AWrittenBack)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return 10;
    TNoteData note;
    if (!TDataSerializer::ReadDataFrom(file, &note, nullptr, false))
        return 11;
    const QList<TNotePicture *> &images = note.GetContents()->Images();
    if (images.size() != AImages)
        return 12;
    int decoded = 0;
    for (const TNotePicture *image : images)
        decoded += image->Bitmap().isNull() ? 0 : 1;
    if (decoded != ADecoded || (AFrames > 0 && images.first()->FrameCount() != AFrames))
        return 13;
    if (AImages == 0)
        return note.GetContents()->Body().size() > 100000000 ? 0 : 14;
    if (!AWrittenBack)
        return 0;
    // What was not decoded is written back as it was read, a GIF always.
    file.seek(0);
    QByteArray written = TDataSerializer::BuildNoteFile(&note, false);
    QBuffer writtenStream(&written);
    writtenStream.open(QIODevice::ReadOnly);
    return Sha256(writtenStream) == Sha256(file) ? 0 : 15;
}

} // namespace

// Reading a note costs no more than 1 GiB of memory, whatever its pictures
// declare: each note below is read in a child process whose address space
// may grow by 1 GiB at most.
class tst_NoteMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TGIFLZWDecoderFactory::Register();
        TStreamHelper::AllowPhotographs();
    }

    void readingStaysWithinOneGibibyte_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("decoded");
        QTest::addColumn<int>("frames");
        // A decoded still picture is written back encoded anew.
        QTest::addColumn<bool>("writtenBack");
        QTest::newRow("3 PNGs of 11000 x 11000: the first decoded") << "png3" << 3 << 1 << 0 << false;
        QTest::newRow("8 PNGs of 11000 x 11000: the first decoded") << "png8" << 8 << 1 << 0 << false;
        QTest::newRow("GIF of 3 million frames: kept") << "gif3m" << 1 << 0 << 3000000 << true;
        QTest::newRow("GIF of 6 million frames: kept") << "gif6m" << 1 << 0 << 6000000 << true;
        QTest::newRow("1920 x 1080 GIF of 400 frames: decoded") << "gif1080p" << 1 << 1 << 400 << true;
        QTest::newRow("300 MB of text") << "text300mb" << 0 << 0 << 0 << false;
    }

    void readingStaysWithinOneGibibyte()
    {
#if defined(NOTAVELL2_SANITIZE)
        QSKIP("AddressSanitizer's shadow memory exceeds the bound");
#elif defined(Q_OS_LINUX)
        QFETCH(QString, kind);
        QFETCH(int, images);
        QFETCH(int, decoded);
        QFETCH(int, frames);
        QFETCH(bool, writtenBack);
        QTemporaryDir dir;
        const QString path = dir.filePath(kind + ".nvl");
        QVERIFY(TestSupport::WriteLargeNote(kind, path));
        const qint64 before = AddressSpace();
        QVERIFY(before > 0);
        const TestSupport::TLimitedRun run = TestSupport::RunLimited(RLIMIT_AS, before + GiB, [&] {
            return ReadAndCheck(path, images, decoded, frames, writtenBack);
        });
        QCOMPARE(run.Status, 0);
        qInfo("%s: %lld MB file, peak resident memory %ld MiB", qPrintable(kind), QFileInfo(path).size() / 1000000,
              run.PeakKiB / 1024);
        QVERIFY(run.PeakKiB < GiB / 1024);
#else
        QSKIP("needs fork and resource limits");
#endif
    }
};

QTEST_GUILESS_MAIN(tst_NoteMemory)
#include "tst_NoteMemory.moc"
