/*
 * Tests TRecentFiles, a newest-first list of recently used files that is kept in an INI settings
 * file. Every test except the first works on designer.ini in one temporary folder, and init
 * deletes that file first so no test sees another's list. The tests cover order and repeats,
 * persistence across instances, a limit of eight entries, bounds on a hand-edited file, and a FIFO
 * sitting where the file should be.
 */
#include "store/RecentFiles.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class tst_RecentFiles : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so all slots share one folder.
    QTemporaryDir FDir;

    QString Path(const QString &AName) const { return FDir.filePath(AName); }
    QString SettingsFile() const { return Path(QStringLiteral("designer.ini")); }

    // set<ATo>.json down to set<AFrom>.json, newest first.
    QStringList Numbered(int AFrom, int ATo) const
    {
        QStringList paths;
        // Counts down to match the newest-first order of Files(): Numbered(3, 10) gives set10.json
        // … set3.json, eight paths.
        for (int i = ATo; i >= AFrom; --i)
            paths << Path(QStringLiteral("set%1.json").arg(i));
        return paths;
    }

private Q_SLOTS:
    void init() { QFile::remove(SettingsFile()); }

    void defaultFileIsTheDesignersOwn()
    {
        const QString file = TDesignerSettings::FileName();
        // Depends on XDG_CONFIG_HOME in the test environment.
        QCOMPARE(file, qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/zeb/Notavell2ColorDesigner.ini"));
        TRecentFiles recent;
        QVERIFY(recent.Add(Path(QStringLiteral("a.json"))));
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/zeb/Notavell2/notavell2.ini")));
        // The default file lies outside FDir, so it is removed by hand.
        QFile::remove(file);
    }

    void newestFirstWithoutRepeats()
    {
        TRecentFiles recent(SettingsFile());
        QVERIFY(recent.Files().isEmpty());
        recent.Add(Path(QStringLiteral("a.json")));
        recent.Add(Path(QStringLiteral("b.json")));
        recent.Add(Path(QStringLiteral("c.json")));
        // The same file spelt another way moves up instead of being repeated.
        recent.Add(FDir.path() + QStringLiteral("/sub/../a.json"));
        const QStringList expected{Path(QStringLiteral("a.json")), Path(QStringLiteral("c.json")), Path(QStringLiteral("b.json"))};
        QCOMPARE(recent.Files(), expected);
        // Kept in the file: another instance (another run) sees the same.
        QCOMPARE(TRecentFiles(SettingsFile()).Files(), expected);
        QVERIFY(recent.Remove(Path(QStringLiteral("c.json"))));
        // A fresh instance shows that the removal was stored, not only made in memory.
        QCOMPARE(TRecentFiles(SettingsFile()).Files(), QStringList({expected.at(0), expected.at(2)}));
    }

    void keepsTheLastEight()
    {
        TRecentFiles recent(SettingsFile());
        for (int i = 1; i <= 10; ++i)
            recent.Add(Path(QStringLiteral("set%1.json").arg(i)));
        // Ten adds against a limit of eight: set1 and set2, the oldest, drop off.
        QCOMPARE(recent.Files(), Numbered(3, 10));
    }

    void handEditedFileIsBounded()
    {
        {
            QSettings settings(SettingsFile(), QSettings::IniFormat);
            settings.beginWriteArray(QStringLiteral("RecentFiles"), 3);
            for (int i = 0; i < 3; ++i) {
                settings.setArrayIndex(i);
                // The middle entry is empty and the other two repeat one path. Only one x.json
                // must come back.
                settings.setValue(QStringLiteral("File"), i == 1 ? QString() : Path(QStringLiteral("x.json")));
            }
            settings.endArray();
            // A count far beyond what is there.
            settings.setValue(QStringLiteral("RecentFiles/size"), 2000000000);
        }
        QCOMPARE(TRecentFiles(SettingsFile()).Files(), QStringList{Path(QStringLiteral("x.json"))});
    }

    void fifoInPlaceOfTheFileIsNotRead()
    {
        // Reading a FIFO would block; the list must not open it.
        QVERIFY(mkfifo(QFile::encodeName(SettingsFile()).constData(), 0600) == 0);
        TRecentFiles recent(SettingsFile());
        QVERIFY(recent.Files().isEmpty());
        // The list still works for this run.
        QVERIFY(!recent.Add(Path(QStringLiteral("a.json"))));
        QCOMPARE(recent.Files(), QStringList{Path(QStringLiteral("a.json"))});
        // The FIFO is left in place, not swapped for a regular file.
        QVERIFY(!QFileInfo(SettingsFile()).isFile());
    }
};

QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_RecentFiles.moc"
