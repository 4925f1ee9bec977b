#include "store/FileIdentity.h"
#include "store/RegularFile.h"
#include "store/ThemeSetFile.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

// What another program does to a file after the designer read it.
enum class TChange { None, Touch, RenameSameBytes, RenameOtherBytes, RewriteSameSize, Grow, Delete, Fifo };
Q_DECLARE_METATYPE(TChange)

// Whether a file is still what the program last read or wrote.
class tst_FileIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changesOnDisk_data()
    {
        QTest::addColumn<TChange>("change");
        QTest::addColumn<bool>("same");
        QTest::newRow("untouched") << TChange::None << true;
        QTest::newRow("time changed, bytes not") << TChange::Touch << true;
        // An atomic writer replaces the file by renaming: a new file, but
        // the same bytes are the same version.
        QTest::newRow("renamed over, same bytes") << TChange::RenameSameBytes << true;
        QTest::newRow("renamed over, other bytes") << TChange::RenameOtherBytes << false;
        // Same size and the old time kept: only the bytes tell.
        QTest::newRow("same size, old time kept") << TChange::RewriteSameSize << false;
        QTest::newRow("grown") << TChange::Grow << false;
        QTest::newRow("deleted") << TChange::Delete << false;
        QTest::newRow("a FIFO in its place") << TChange::Fifo << false;
    }

    void changesOnDisk()
    {
        QFETCH(TChange, change);
        QFETCH(bool, same);
        QTemporaryDir dir;
        const QString path = dir.filePath("themes.json");
        const QByteArray bytes("{\"themes\": [1]}");
        QVERIFY(WriteBytes(path, bytes));
        const QDateTime written = QFileInfo(path).lastModified();
        const TFileIdentity identity = TFileIdentity::Of(ReadBytes(path));
        QVERIFY(identity.Matches(path));

        const QString other = dir.filePath("other");
        QFile file(path);
        switch (change) {
        case TChange::None:
            break;
        case TChange::Touch:
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(written.addSecs(-3600), QFileDevice::FileModificationTime));
            break;
        case TChange::RenameSameBytes:
        case TChange::RenameOtherBytes:
            QVERIFY(WriteBytes(other, change == TChange::RenameSameBytes ? bytes : QByteArray("{}")));
            QVERIFY(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
            break;
        case TChange::RewriteSameSize:
            QVERIFY(WriteBytes(path, QByteArray(bytes).replace('1', '2')));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
            break;
        case TChange::Grow:
            QVERIFY(WriteBytes(path, bytes + ' '));
            break;
        case TChange::Delete:
            QVERIFY(QFile::remove(path));
            break;
        case TChange::Fifo:
            QVERIFY(QFile::remove(path));
            QVERIFY(TestSupport::MakeOddFile(path, QStringLiteral("fifo")));
            break;
        }
        file.close();
        QCOMPARE(identity.Matches(path), same);
    }

    // The identity comes from the bytes the set file itself read or wrote,
    // and nothing counts as a file before anything was read.
    void takenWhenASetIsReadOrWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("set.json");
        QVERIFY(!TFileIdentity().Matches(path));
        QVERIFY(WriteBytes(path, QByteArray()));
        QVERIFY(!TFileIdentity().Matches(path));
        QVERIFY(TFileIdentity::Of(QByteArray()).Matches(path));

        TFileIdentity written;
        TThemeSetFile::Write(path, QStringLiteral("{\n}"), &written);
        QCOMPARE(written, TFileIdentity::Of(ReadBytes(path)));
        QCOMPARE(written.Size(), 3 + 6);
        TFileIdentity read;
        TThemeSetFile::ReadText(path, &read);
        QCOMPARE(read, written);

        // A failed write (no one may write the file, which holds for root
        // too) leaves the identity of the file as it was.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        QVERIFY_THROWS_EXCEPTION(EFileError, TThemeSetFile::Write(path, QStringLiteral("{}"), &written));
        QCOMPARE(written, read);
    }
};

QTEST_GUILESS_MAIN(tst_FileIdentity)
#include "tst_FileIdentity.moc"
