/*
 * Checks the static helpers of TDataFolder against a data folder under the user's configuration
 * location. Its parent is wiped first, so the folder's creation on first use can be observed.
 * QtTest runs the slots in declaration order: the first test creates the folder, and later tests
 * write files into it and keep them. The tests cover the derived file paths, and conversion
 * between absolute paths and paths relative to the data folder. They also cover the listing of
 * note files, file names built from a time stamp, and the fallbacks when the folder cannot be
 * made.
 */
#include "store/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString ConfigFolder()
{
    // On Linux this follows XDG_CONFIG_HOME, which the last test points at a file.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

void Touch(const QString &APath)
{
    // Creates or empties the file. A failed QVERIFY only returns from this helper: the failure is
    // recorded, but the caller carries on.
    QFile file(APath);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class tst_DataFolder : public QObject
{
    Q_OBJECT

private:
    // Expected data folder path, set once in initTestCase and compared against by the later tests.
    QString FData;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(!ConfigFolder().isEmpty());
        // Removing the whole parent folder means the first test finds the data folder missing,
        // whatever an earlier run left behind.
        QDir(ConfigFolder() + "/zeb").removeRecursively();
        FData = ConfigFolder() + "/zeb/Notavell2";
    }

    void dataPathIsCreatedOnFirstUse()
    {
        QVERIFY(!QDir(FData).exists());
        // Asking for the themes file creates the folder but not the file, as the last check shows.
        QCOMPARE(TDataFolder::GetThemesFile(), FData + "/themes.json");
        QVERIFY(QDir(FData).exists());
        QCOMPARE(TDataFolder::GetDataPath(), FData);
        QCOMPARE(TDataFolder::GetIniFile(), FData + "/notavell2.ini");
        QCOMPARE(TDataFolder::GetLastFile(), FData + "/last.nvl");
        QCOMPARE(TDataFolder::GetLogFile(), FData + "/NotavellLog.txt");
        QVERIFY(!QFile::exists(TDataFolder::GetThemesFile()));
    }

    void relativePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString data = ConfigFolder() + "/zeb/Notavell2";
        const QString config = ConfigFolder();
        // The slashes in the configuration path give its depth below root, and two more steps
        // climb out of the data folder and its parent. For example, /home/u/.config has depth 3,
        // so toRoot is five ../ steps.
        const int depth = int(config.count(u'/'));
        QString toRoot;
        for (int i = 0; i < depth + 2; ++i)
            toRoot += "../";
        QTest::newRow("in data folder") << data + "/pic.png" << "pic.png";
        QTest::newRow("in sub-folder") << data + "/images/pic.png" << "images/pic.png";
        QTest::newRow("sibling of data folder") << config + "/zeb/other/pic.png" << "../other/pic.png";
        // A top folder the test's data folder never lies in (it may lie in /tmp).
        QTest::newRow("elsewhere on same drive") << "/elsewhere/pic.png" << toRoot + "elsewhere/pic.png";
        QTest::newRow("root file") << "/pic.png" << toRoot + "pic.png";
        // Paths that are not absolute here, including a Windows drive path, come back exactly as
        // given.
        QTest::newRow("another drive") << "D:\\pics\\pic.png" << "D:\\pics\\pic.png";
        QTest::newRow("already relative") << "images/pic.png" << "images/pic.png";
        QTest::newRow("parent steps kept") << "../pic.png" << "../pic.png";
        QTest::newRow("empty") << "" << "";
        // Linux file names are case-sensitive: a differently spelt folder is
        // another folder, so the path must climb out of the data folder.
        QTest::newRow("other case is another folder")
            << config + "/zeb/NOTAVELL2/pic.png" << "../NOTAVELL2/pic.png";
    }

    void relativePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(TDataFolder::GetRelativePath(path), expected);
    }

    // A relative input is resolved against the data folder and cleaned of . and .. steps.
    // Backslashes are read as separators.
    void absolutePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString data = ConfigFolder() + "/zeb/Notavell2";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("file name") << "pic.png" << data + "/pic.png";
        QTest::newRow("sub-folder") << "images/pic.png" << data + "/images/pic.png";
        QTest::newRow("dot steps resolved") << "./images/../pic.png" << data + "/pic.png";
        QTest::newRow("parent step") << "../pic.png" << ConfigFolder() + "/zeb/pic.png";
        QTest::newRow("written on Windows") << "images\\pic.png" << data + "/images/pic.png";
    }

    void absolutePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // Starting from the temp folder shows that this call, not an earlier test, moves the
        // working directory.
        QDir::setCurrent(QDir::tempPath());
        QCOMPARE(TDataFolder::GetAbsolutePath(path), expected);
        // The working directory moves to the data folder and stays there.
        QCOMPARE(QDir::currentPath(), FData);
    }

    void absolutePathLeavesAbsoluteAlone()
    {
        QDir::setCurrent(QDir::tempPath());
        // Absolute or drive-letter paths come back unchanged, not even cleaned. The working
        // directory stays put, and it is compared in canonical form because the working directory
        // is reported with links resolved.
        QCOMPARE(TDataFolder::GetAbsolutePath("/tmp/../pic.png"), QStringLiteral("/tmp/../pic.png"));
        QCOMPARE(TDataFolder::GetAbsolutePath("C:\\pic.png"), QStringLiteral("C:\\pic.png"));
        QCOMPARE(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath());
    }

    void relativeAndBackRoundTrip()
    {
        const QString path = ConfigFolder() + "/elsewhere/pic.png";
        // The path lies outside the data folder, so it goes through ../ steps and must come back
        // identical.
        QCOMPARE(TDataFolder::GetAbsolutePath(TDataFolder::GetRelativePath(path)), path);
    }

    void dataFilesSkipFixedNotes()
    {
        // Only .nvl files count. default.nvl and last.nvl are left out, but Default.nvl stays
        // because the match is case-sensitive. The folder sub.nvl is skipped because it is not a
        // file.
        for (const char *name : {"1.nvl", "default.nvl", "last.nvl", "Default.nvl", "notes.txt", "2.nvl"})
            Touch(FData + "/" + name);
        QDir(FData).mkdir("sub.nvl");
        QStringList files = TDataFolder::GetDataFiles();
        // The listing order is not fixed, so it is sorted before comparing.
        files.sort();
        QCOMPARE(files, QStringList({FData + "/1.nvl", FData + "/2.nvl", FData + "/Default.nvl"}));
    }

    void deleteLastFile()
    {
        const QString last = TDataFolder::GetLastFile();
        Touch(last);
        TDataFolder::DeleteLastFile();
        QVERIFY(!QFile::exists(last));
        TDataFolder::DeleteLastFile(); // no file: nothing happens
    }

    void filenameAt_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("expected");
        // A name is the day number, counting 0001-01-01 as day 1, times 86400000, plus the
        // milliseconds into the day. For example, 2022-01-31 is day 738186, which gives
        // 63779270400000.
        QTest::newRow("2022-01-31 midnight") << QDateTime(QDate(2022, 1, 31), QTime(0, 0)) << "63779270400000.nvl";
        QTest::newRow("one millisecond later")
            << QDateTime(QDate(2022, 1, 31), QTime(0, 0, 0, 1)) << "63779270400001.nvl";
        QTest::newRow("first day of year 1") << QDateTime(QDate(1, 1, 1), QTime(0, 0)) << "86400000.nvl";
        QTest::newRow("1900 has 14 digits") << QDateTime(QDate(1900, 1, 1), QTime(0, 0)) << "59926694400000.nvl";
    }

    void filenameAt()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, expected);
        QCOMPARE(TDataFolder::FilenameAt(time), expected);
    }

    void createFilenameAvoidsExistingFile()
    {
        TDataFolder::Randomize();
        const QString first = TDataFolder::CreateFilename();
        QVERIFY(first.endsWith(".nvl"));
        // 18 characters: a 14-digit millisecond stamp plus ".nvl".
        QCOMPARE(first.size(), 18);
        Touch(FData + "/" + first);
        const QString second = TDataFolder::CreateFilename();
        QVERIFY(second != first);
        // When a name is taken, the next one found carries a larger number.
        QVERIFY(second.chopped(4).toLongLong() > first.chopped(4).toLongLong());
    }

    void unavailableDataFolder()
    {
        // A configuration "folder" that is a file: the data folder cannot be made.
        QTemporaryDir dir;
        const QString blocker = dir.filePath("file");
        Touch(blocker);
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        // With the configuration location pointing at a regular file, every helper falls back.
        // Lists and paths come back empty, and both path conversions return their input.
        qputenv("XDG_CONFIG_HOME", blocker.toLocal8Bit());
        QCOMPARE(TDataFolder::GetDataPath(), QString());
        QCOMPARE(TDataFolder::GetThemesFile(), QString());
        QCOMPARE(TDataFolder::GetDataFiles(), QStringList());
        QCOMPARE(TDataFolder::CreateFilename(), QString());
        QCOMPARE(TDataFolder::GetRelativePath("/tmp/pic.png"), QStringLiteral("/tmp/pic.png"));
        QCOMPARE(TDataFolder::GetAbsolutePath("pic.png"), QStringLiteral("pic.png"));
        // With no folder to look in, this must simply return.
        TDataFolder::DeleteLastFile();
        qputenv("XDG_CONFIG_HOME", saved);
    }
};

QTEST_GUILESS_MAIN(tst_DataFolder)
#include "tst_DataFolder.moc"
