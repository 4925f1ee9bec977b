#include "store/RecoveryStore.h"
#include "store/RecoveryWriter.h"
#include "store/RegularFile.h"
#include "store/ThemeSetFile.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

namespace {

using TBytesChange = std::function<QByteArray(QByteArray)>;

// The names of the files in AFolder, sorted.
QStringList FilesIn(const QString &AFolder)
{
    return QDir(AFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Where a copy goes when it cannot be used.
QString SetAsidePath(const QString &ACopy)
{
    return ACopy.chopped(QStringLiteral(".recovery").size()) + QStringLiteral(".damaged");
}

// A designer in a child process: it writes its copy (and with AOnlyLock
// deletes it behind the store's back, as if it died between taking the lock
// and writing), then waits to be killed. Its pid, or -1.
pid_t StartDesigner(const QString &AFolder, bool AOnlyLock)
{
    int ready[2];
    int hold[2];
    if (::pipe(ready) != 0 || ::pipe(hold) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(hold[1]);
        TRecoveryStore store(AFolder);
        try {
            store.Write(QStringLiteral("{\"name\": \"child\"}"), QStringLiteral("/data/themes.json"));
        } catch (const EFileError &) {
            ::_exit(1);
        }
        if (AOnlyLock)
            QFile::remove(store.CopyPath());
        char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        // Never returns: the parent kills it.
        (void)!::read(hold[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    char byte = 0;
    const bool started = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    if (!started)
        return -1;
    return child;
}

} // namespace

// The designer's recovery copies: where they are, whose they are, what is
// offered at start, damaged copies, and the writer that keeps one current.
class tst_RecoveryStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FDir;
    QString Folder() const { return FDir.filePath(QStringLiteral("state/zeb/Notavell2ColorDesigner")); }

    // A copy that a designer left behind (it ended without removing it).
    QString LeftCopy(const QString &AText = QStringLiteral("{}"))
    {
        TRecoveryStore gone(Folder());
        gone.Write(AText, QStringLiteral("/data/themes.json"));
        return gone.CopyPath();
    }

private Q_SLOTS:
    void cleanup() { QDir(Folder()).removeRecursively(); }

    void defaultFolder_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("expected");
        const QString home = QDir::homePath() + QStringLiteral("/.local/state/zeb/Notavell2ColorDesigner");
        QTest::newRow("set") << QByteArray("/var/tmp/st") << QStringLiteral("/var/tmp/st/zeb/Notavell2ColorDesigner");
        QTest::newRow("unset") << QByteArray() << home;
        QTest::newRow("relative, so ignored") << QByteArray("st") << home;
    }

    void defaultFolder()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, expected);
        const QByteArray before = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", state);
        const QString folder = TRecoveryStore::DefaultFolder();
        qputenv("XDG_STATE_HOME", before);
        QCOMPARE(folder, expected);
    }

    // Two designers in one process: each has its own copy, neither is
    // offered the other's while both run; once one ends without removing
    // its copy, the other is offered it, reads it whole and discards it.
    void copiesOfRunningDesignersKeptApart()
    {
        auto first = std::make_unique<TRecoveryStore>(Folder());
        TRecoveryStore second(Folder());
        QVERIFY(first->CopyPath() != second.CopyPath());
        QVERIFY(QFileInfo(first->CopyPath()).fileName().startsWith(QString::number(QCoreApplication::applicationPid())));
        // Line ends, a line separator and Japanese come back as written; a
        // file name may hold a line end too.
        const QString text = QStringLiteral("{\r\n    \"name\": \"配色\u2028\"\r\n}");
        const QString file = QStringLiteral("/data/odd\nname.json");
        const QDateTime before = QDateTime::currentDateTimeUtc();
        first->Write(QStringLiteral("{}"), QString());
        first->Write(text, file);
        second.Write(QStringLiteral("{}"), QString());
        QCOMPARE(QFile::permissions(Folder()) & 0x0077, QFileDevice::Permissions());
        QVERIFY(second.Offerable().isEmpty());

        const QString left = first->CopyPath();
        first.reset();
        QCOMPARE(second.Offerable(), QStringList{left});
        // Offered to one designer only, even if another starts now.
        QVERIFY(TRecoveryStore(Folder()).Offerable().isEmpty());
        QString problem;
        const std::optional<TRecoveryCopy> copy = second.Read(left, &problem);
        QVERIFY2(copy, qPrintable(problem));
        QCOMPARE(copy->FText, text);
        QCOMPARE(copy->FFile, file);
        QVERIFY(copy->FSaved >= before.addMSecs(-1) && copy->FSaved <= QDateTime::currentDateTimeUtc());

        QVERIFY(second.Discard(left));
        QVERIFY(second.Remove());
        QCOMPARE(FilesIn(Folder()), QStringList());
    }

    void killedDesigner_data()
    {
        QTest::addColumn<bool>("onlyLock");
        QTest::newRow("copy left") << false;
        QTest::newRow("only its lock left") << true;
    }

    // A designer in another process: its copy is not offered while it
    // runs, and is once it is killed; a lock it left without a copy is
    // cleared away.
    void killedDesigner()
    {
        QFETCH(bool, onlyLock);
        const pid_t child = StartDesigner(Folder(), onlyLock);
        QVERIFY(child > 0);
        const QStringList written = FilesIn(Folder());
        TRecoveryStore store(Folder());
        QVERIFY(store.Offerable().isEmpty());
        QCOMPARE(FilesIn(Folder()), written);

        ::kill(child, SIGKILL);
        QCOMPARE(::waitpid(child, nullptr, 0), child);
        const QStringList offered = store.Offerable();
        if (onlyLock) {
            QVERIFY(offered.isEmpty());
            QCOMPARE(FilesIn(Folder()), QStringList());
            return;
        }
        QCOMPARE(offered.size(), 1);
        QVERIFY(QFileInfo(offered.first()).fileName().startsWith(QString::number(child) + u'-'));
        const std::optional<TRecoveryCopy> copy = store.Read(offered.first());
        QVERIFY(copy);
        QCOMPARE(copy->FText, QStringLiteral("{\"name\": \"child\"}"));
        QCOMPARE(copy->FFile, QStringLiteral("/data/themes.json"));
    }

    void damagedCopy_data()
    {
        QTest::addColumn<TBytesChange>("damage");
        QTest::addColumn<QString>("reason");
        const QString damaged = QStringLiteral("the recovery copy is damaged");
        QTest::newRow("text cut short") << TBytesChange([](QByteArray b) { return b.chopped(2); }) << damaged;
        QTest::newRow("a digit of the text changed")
            << TBytesChange([](QByteArray b) { return b.replace(b.lastIndexOf("255"), 3, "256"); }) << damaged;
        QTest::newRow("first line missing")
            << TBytesChange([](QByteArray b) { return b.sliced(b.indexOf('\n') + 1); }) << damaged;
        QTest::newRow("first line not JSON")
            << TBytesChange([](QByteArray b) { return "{\"format\n" + b.sliced(b.indexOf('\n') + 1); }) << damaged;
        QTest::newRow("another kind of file")
            << TBytesChange([](QByteArray b) { return b.replace("recovery copy", "settings"); }) << damaged;
        QTest::newRow("empty") << TBytesChange([](QByteArray) { return QByteArray(); }) << damaged;
        // Sparse: larger than any copy the designer writes, never read.
        QTest::newRow("too large")
            << TBytesChange()
            << TRegularFile::TooLarge({}, TThemeSetFile::MaxFileSize + TRecoveryStore::MaxHeaderSize).Reason();
    }

    // A damaged copy is reported with where it now lies, kept under
    // another name, and neither offered again nor in the way.
    void damagedCopy()
    {
        QFETCH(TBytesChange, damage);
        QFETCH(QString, reason);
        const QString copy = LeftCopy(QStringLiteral("{\"body\": 4294967255}"));
        QByteArray bytes = ReadBytes(copy);
        if (damage) {
            bytes = damage(bytes);
            QVERIFY(WriteBytes(copy, bytes));
        } else {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.resize(TThemeSetFile::MaxFileSize + TRecoveryStore::MaxHeaderSize + 1));
            bytes.clear();
        }

        TRecoveryStore store(Folder());
        QCOMPARE(store.Offerable(), QStringList{copy});
        QString problem;
        QVERIFY(!store.Read(copy, &problem));
        const QString kept = SetAsidePath(copy);
        QCOMPARE(problem, QStringLiteral("%1: %2").arg(kept, reason));
        QVERIFY(!QFileInfo::exists(copy));
        if (damage)
            QCOMPARE(ReadBytes(kept), bytes);
        QVERIFY(store.Offerable().isEmpty());
        QVERIFY(TRecoveryStore(Folder()).Offerable().isEmpty());
        QCOMPARE(FilesIn(Folder()), QStringList{QFileInfo(kept).fileName()});
    }

    // Edits coming faster than the interval are written once per interval,
    // the last one within an interval; the write does not wait for quiet.
    void writerThrottles()
    {
        constexpr int interval = 200;
        TRecoveryStore store(Folder());
        int edits = 0;
        QList<qint64> writes;
        QElapsedTimer clock;
        clock.start();
        TRecoveryWriter writer(
            store,
            [&] {
                writes << clock.elapsed();
                return QString::number(edits);
            },
            [] { return QStringLiteral("/data/themes.json"); }, std::chrono::milliseconds(interval));

        while (clock.elapsed() < 5 * interval) {
            ++edits;
            writer.Edited();
            QTest::qWait(10);
        }
        const qint64 editing = clock.elapsed();
        QTRY_VERIFY(ReadBytes(store.CopyPath()).endsWith('\n' + QByteArray::number(edits)));
        QVERIFY(!writer.IsPending());
        QVERIFY2(writes.size() >= 2 && writes.size() <= editing / interval + 2, qPrintable(QString::number(writes.size())));
        for (qsizetype i = 1; i < writes.size(); ++i)
            QVERIFY2(writes[i] - writes[i - 1] >= interval - 2, qPrintable(QString::number(writes[i] - writes[i - 1])));
    }

    // Saving or dropping the edits cancels a due write and deletes the
    // copy.
    void writerDiscards()
    {
        TRecoveryStore store(Folder());
        int asked = 0;
        TRecoveryWriter writer(
            store,
            [&] {
                ++asked;
                return QStringLiteral("{}");
            },
            [] { return QString(); }, std::chrono::milliseconds(50));
        writer.Edited();
        QTRY_VERIFY(QFileInfo::exists(store.CopyPath()));
        writer.Edited();
        QVERIFY(writer.IsPending());
        QVERIFY(writer.Discard());
        QVERIFY(!writer.IsPending());
        QTest::qWait(100);
        QCOMPARE(asked, 1);
        QCOMPARE(FilesIn(Folder()), QStringList());
    }

    // A copy that cannot be written is said once, not on every edit, and
    // written again once the folder can take it.
    void writerReportsFailureOnce()
    {
        QVERIFY(QDir().mkpath(QFileInfo(Folder()).path()));
        QVERIFY(WriteBytes(Folder(), "a file where the folder belongs"));
        TRecoveryStore store(Folder());
        TRecoveryWriter writer(store, [] { return QStringLiteral("{}"); }, [] { return QString(); },
                               std::chrono::milliseconds(20));
        QStringList messages;
        writer.OnFailed = [&](const QString &AMessage) { messages << AMessage; };
        for (int i = 0; i < 3; ++i) {
            writer.Edited();
            QTRY_VERIFY(!writer.IsPending());
        }
        QCOMPARE(messages, QStringList{Folder() + QStringLiteral(": it is not a folder")});

        QVERIFY(QFile::remove(Folder()));
        writer.Edited();
        QTRY_VERIFY(QFileInfo::exists(store.CopyPath()));
        QCOMPARE(messages.size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_RecoveryStore)
#include "tst_RecoveryStore.moc"
