#include "store/DataFolder.h"
#include "store/RegularFile.h"
#include "store/ThemeSetFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Contents(const QString &APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reason of the EFileError that AAction raises; empty when none.
template <typename T>
QString RefusalOf(T AAction)
{
    try {
        AAction();
    } catch (const EFileError &e) {
        return e.Reason();
    }
    return QString();
}

// The code of the EFileError that AAction raises; none when none.
template <typename T>
std::optional<TErrorCode> CodeOf(T AAction)
{
    try {
        AAction();
    } catch (const EFileError &e) {
        return e.Code();
    }
    return std::nullopt;
}

// The unprivileged user the writer runs as, and a further group it is in.
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
constexpr gid_t OtherGroup = 65533;

// How a Replace run by another process ended.
enum TOutcome { Written, ReadOnly, OtherRefusal, NotDropped };

// Replaces APath in a child process that runs as Nobody in the groups
// NoGroup and OtherGroup; -1 when the child could not be started.
int ReplaceAsNobody(const QString &APath)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const gid_t groups[] = {OtherGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0)
            ::_exit(NotDropped);
        try {
            TRegularFile::Replace(APath, "new");
        } catch (const EFileError &e) {
            ::_exit(e.Reason() == QLatin1String("the file is read-only") ? ReadOnly : OtherRefusal);
        }
        ::_exit(Written);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

// Reading and replacing outside files: only regular files, within limits,
// with the real reason when it fails.
class tst_RegularFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oddFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        for (const TestSupport::TOddFile &odd : TestSupport::OddFiles())
            QTest::newRow(odd.Kind) << QString::fromLatin1(odd.Kind) << QString::fromLatin1(odd.Reason);
    }

    // Readers fail at once instead of blocking or reading without end;
    // writers leave the odd file as it is.
    void oddFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("odd");
        QVERIFY(TestSupport::MakeOddFile(path, kind));
        const QFileInfo before(path);

        QCOMPARE(RefusalOf([&] { TRegularFile::Read(path, 1024); }), reason);
        QCOMPARE(RefusalOf([&] { TThemeSetFile::ReadText(path); }), reason);
        QCOMPARE(RefusalOf([&] { TRegularFile::Replace(path, "{}"); }), reason + "; it is not replaced");
        QCOMPARE(RefusalOf([&] { TThemeSetFile::Write(path, "{}"); }), reason + "; it is not replaced");
        const QFileInfo after(path);
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
    }

    void oversizedFiles_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::newRow("theme set") << TThemeSetFile::MaxFileSize;
        QTest::newRow("note") << TDataFolder::MaxNoteFileSize;
    }

    void oversizedFiles()
    {
        QFETCH(qint64, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath("large");
        {
            // Sparse, so cheap.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(limit + 1));
        }
        const QString reason = TRegularFile::TooLarge(path, limit).Reason();
        QCOMPARE(RefusalOf([&] { TRegularFile::Read(path, limit); }), reason);
        QVERIFY(reason.endsWith(QStringLiteral("%1 MB").arg(limit >> 20)));
    }

    // What is written reads back: a set whose file would pass the limit
    // (its line ends double) is refused before anything is written.
    void formattedSetBeyondReadLimit()
    {
        const QString json(TThemeSetFile::MaxFileSize / 2 + 1, u'\n');
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, TThemeSetFile::EncodeReadable(json));
        QTemporaryDir dir;
        const QString path = dir.filePath("set.json");
        QVERIFY(RefusalOf([&] { TThemeSetFile::Write(path, json); }).contains("larger than 64 MB"));
        QVERIFY(!QFileInfo::exists(path));
    }

    void readOnlyTargetKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("set.json");
        QFile::copy(TestSupport::DataPath("json/pink-theme.json"), path);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const QByteArray before = Contents(path);
        QCOMPARE(RefusalOf([&] { TRegularFile::Replace(path, "{}"); }), QStringLiteral("the file is read-only"));
        QCOMPARE(Contents(path), before);
    }

    // Writing is allowed by the file's bits for this user, through any of
    // its groups; only a file whose bits deny this user is "read-only".
    // Checked as an unprivileged user, so that it means the same as root.
    void writableThroughGroups_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("group");
        QTest::addColumn<int>("outcome");
        QTest::newRow("through the primary group") << 0464 << uint(NoGroup) << int(Written);
        QTest::newRow("through a further group") << 0464 << uint(OtherGroup) << int(Written);
        QTest::newRow("only its owner may write") << 0644 << uint(OtherGroup) << int(ReadOnly);
        QTest::newRow("no one may write") << 0444 << uint(NoGroup) << int(ReadOnly);
    }

    void writableThroughGroups()
    {
        QFETCH(int, mode);
        QFETCH(uint, group);
        QFETCH(int, outcome);
        if (::geteuid() != 0)
            QSKIP("needs root to act as another user");
        QTemporaryDir dir;
        // The folder takes the new file from anyone; the file's own bits decide.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
        const QString path = dir.filePath("set.json");
        TRegularFile::Replace(path, "old");
        const QByteArray name = QFile::encodeName(path);
        QVERIFY(::chown(name.constData(), 0, gid_t(group)) == 0 && ::chmod(name.constData(), mode_t(mode)) == 0);

        const int result = ReplaceAsNobody(path);
        if (result == NotDropped)
            QSKIP("cannot act as another user here");
        QCOMPARE(result, outcome);
        QCOMPARE(Contents(path), QByteArray(outcome == Written ? "new" : "old"));
    }

    // A target in a folder that cannot take files is refused with the
    // system's reason, not called read-only.
    void missingFolderSaysWhy()
    {
        const QString reason = RefusalOf([] { TRegularFile::Replace("/nonexistent-folder/x.json", "{}"); });
        QVERIFY(!reason.isEmpty());
        QVERIFY(!reason.contains("read-only"));
    }

    // Each refusal carries its code. A reason that a device words for the
    // system (a folder that is not there, as the temporary file of a
    // replacement meets it) is known by its error number all the same.
    void codes()
    {
        QTemporaryDir dir;
        const QString small = dir.filePath("small");
        TRegularFile::Replace(small, "12345");
        QVERIFY(CodeOf([&] { TRegularFile::Read(dir.filePath("missing"), 16); }) == TErrorCode(TFileErrorCode::NoSuchFile));
        QVERIFY(CodeOf([&] { TRegularFile::Read(dir.path(), 16); }) == TErrorCode(TFileErrorCode::IsFolder));
        QVERIFY(CodeOf([&] { TRegularFile::Replace(dir.path(), "{}"); }) == TErrorCode(TFileErrorCode::NotReplaced));
        QVERIFY(CodeOf([&] { TRegularFile::Read(small, 4); }) == TErrorCode(TFileErrorCode::TooLarge));
        QVERIFY(CodeOf([] { TRegularFile::Replace("/nonexistent-folder/x.json", "{}"); }) == TErrorCode(TFileErrorCode::NoSuchFile));
        const EFileError other = EFileError::FromSystem(small, EXDEV);
        QVERIFY(other.Code() == TErrorCode(TFileErrorCode::System));
        QCOMPARE(other.Reason(), QString::fromLocal8Bit(std::strerror(EXDEV)));
    }

    void fullDiskSaysSoAndKeepsTheOldFile()
    {
        TestSupport::TFullDisk disk;
        if (disk.Path().isEmpty())
            QSKIP("no small file system can be mounted here");
        const QByteArray bytes(64 * 1024, 'x');
        QCOMPARE(RefusalOf([&] { TRegularFile::Replace(disk.KeptFile(), bytes); }),
                 QStringLiteral("No space left on device"));
        QCOMPARE(Contents(disk.KeptFile()), QByteArray("kept"));
        const QString fresh = disk.Path() + "/fresh.json";
        QCOMPARE(RefusalOf([&] { TRegularFile::Replace(fresh, "{}"); }), QStringLiteral("No space left on device"));
        QVERIFY(!QFileInfo::exists(fresh));
    }

    void replaceWritesThroughLinks()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("target.json");
        const QString link = dir.filePath("link.json");
        TRegularFile::Replace(target, "old");
        QVERIFY(QFile::link(target, link));
        TRegularFile::Replace(link, "new");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(TRegularFile::Read(target, 16), QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_RegularFile.moc"
