#include "app/ProgramUnits.h"
#include "app/Recovery.h"
#include "app/frmMain.h"
#include "platform/ErrorDisplay.h"
#include "platform/Question.h"
#include "store/DataFolder.h"
#include "store/RecoveryStore.h"
#include "store/ThemeSetFile.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace {

const TAlphaColor FileBody = 0xFFFFFFFF;
const TAlphaColor Edited = 0xFF123456;
// Set in the environment of the child designer that the crash test kills.
const char *const CrashChild = "N2_CRASH_CHILD";

QString ThemesFile()
{
    return TDataFolder::GetThemesFile();
}

// The data folder's set: one white theme.
void WriteThemesFile()
{
    QDir().mkpath(QFileInfo(ThemesFile()).absolutePath());
    TThemeSetFile::Write(ThemesFile(), QStringLiteral("{\"version\":\"1.1\",\"name\":\"file\","
                                                      "\"themes\":[{\"name\":\"a\",\"body\":%1}]}")
                                           .arg(FileBody));
}

void Edit(TfrmMain &AWindow)
{
    AWindow.Document().SetColor(0, TColorSlot::Body, Edited, QStringLiteral("edit"));
    AWindow.Document().SetMetadata(TMetadataField::Author, QStringLiteral("me"));
}

QStringList FilesIn(const QString &AFolder)
{
    return QDir(AFolder).entryList(QDir::Files, QDir::Name);
}

// A designer started over the test's folders with one edit, which stays
// until it is killed.
int RunCrashChild(int &argc, char **argv)
{
    QApplication application(argc, argv);
    TProgramUnits::Initialize();
    TfrmMain window;
    Edit(window);
    const QString copy = window.Recovery().Store().CopyPath();
    while (!QFileInfo::exists(copy))
        QTest::qWait(10);
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}

} // namespace

// Edits outlast a crash: a recovery copy while the set has unsaved edits,
// offered back at the next start.
class tst_Recovery : public QObject
{
    Q_OBJECT

private:
    QStringList FShownErrors;
    QStringList FRestoreAsked;
    bool FRestore = true;

    static QString Folder() { return TRecoveryStore::DefaultFolder(); }

    // The copy a designer that ended unexpectedly left behind: ABytes
    // under a name of its own, with no designer holding it.
    static QString LeaveCopy(const QByteArray &ABytes)
    {
        QDir().mkpath(Folder());
        const QString path = Folder() + QStringLiteral("/1-0000abcd.recovery");
        return TestSupport::WriteBytes(path, ABytes) ? path : QString();
    }

    // What a window's recovery writer keeps after an edit, left behind as
    // a dead designer's copy once the window is gone.
    static QString LeaveEditedCopy()
    {
        TfrmMain window;
        Edit(window);
        const QString live = window.Recovery().Store().CopyPath();
        if (!QTest::qWaitFor([&] { return QFileInfo::exists(live); }))
            return QString();
        return LeaveCopy(TestSupport::ReadBytes(live));
    }

    // A designer started afresh over the same folders.
    static void Restart()
    {
        TProgramUnits::Finalize();
        TProgramUnits::Initialize();
    }

    // A window that was offered ALeft and answered with ARestore.
    void CheckAnswered(TfrmMain &AWindow, const QString &ALeft, bool ARestore)
    {
        TThemeSetDocument &document = AWindow.Document();
        QCOMPARE(FRestoreAsked, QStringList{ThemesFile()});
        QVERIFY(!QFileInfo::exists(ALeft));
        QCOMPARE(document.FilePath(), ThemesFile());
        QCOMPARE(document.Theme(0).FBody, ARestore ? Edited : FileBody);
        QCOMPARE(document.Metadata(TMetadataField::Author), ARestore ? QStringLiteral("me") : QString());
        QCOMPARE(AWindow.isWindowModified(), ARestore);
        if (!ARestore)
            return;
        // One step over the file: undo goes back to it, redo brings the
        // edits again, a save writes them.
        document.Undo();
        QCOMPARE(document.Theme(0).FBody, FileBody);
        QCOMPARE(document.Metadata(TMetadataField::Author), QString());
        QVERIFY(!AWindow.isWindowModified());
        document.Redo();
        QCOMPARE(document.Theme(0).FBody, Edited);
        QVERIFY(AWindow.Files().Save());
        QVERIFY(TestSupport::ReadBytes(ThemesFile()).contains(QByteArray::number(Edited)));
        QVERIFY(!AWindow.isWindowModified());
        QVERIFY(!QFileInfo::exists(AWindow.Recovery().Store().CopyPath()));
    }

private Q_SLOTS:
    void init()
    {
        FShownErrors.clear();
        FRestoreAsked.clear();
        FRestore = true;
        WriteThemesFile();
        TProgramUnits::Initialize();
        TErrorDisplay::SetDisplay([this](const QString &AMessage) { FShownErrors << AMessage; });
        TQuestion::SetRestoreRecovery([this](QWidget *, const QString &AFile, const QDateTime &) {
            FRestoreAsked << AFile;
            return FRestore;
        });
        TQuestion::SetSaveChanges([](QWidget *) { return TQuestion::TSaveAnswer::DontSave; });
    }

    void cleanup()
    {
        TQuestion::SetRestoreRecovery({});
        TQuestion::SetSaveChanges({});
        TErrorDisplay::SetDisplay({});
        TProgramUnits::Finalize();
        QDir(Folder()).removeRecursively();
    }

    // The copy follows the edit history: written while the set has
    // unsaved edits, gone once it has none again.
    void copyFollowsTheEdits_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("undone") << 0;
        QTest::newRow("saved") << 1;
        QTest::newRow("another set opened, edits dropped") << 2;
        QTest::newRow("window closed, edits dropped") << 3;
    }

    void copyFollowsTheEdits()
    {
        QFETCH(int, how);
        auto window = std::make_unique<TfrmMain>();
        const QString copy = window->Recovery().Store().CopyPath();
        Edit(*window);
        QTRY_VERIFY(QFileInfo::exists(copy));
        const std::optional<TRecoveryCopy> kept = TRecoveryStore::Decode(TestSupport::ReadBytes(copy));
        QVERIFY(kept);
        QCOMPARE(kept->FFile, ThemesFile());
        QCOMPARE(kept->FText, TColorThemes::AsJSON());
        switch (how) {
        case 0: window->Document().Undo(); window->Document().Undo(); break;
        case 1: QVERIFY(window->Files().Save()); break;
        case 2: window->Files().OpenAsked(ThemesFile()); break;
        default: QVERIFY(window->close()); window.reset(); break;
        }
        QVERIFY(!QFileInfo::exists(copy));
        QCOMPARE(FShownErrors, QStringList());
    }

    void restoreOrDiscard_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("復元") << true;
        QTest::newRow("破棄") << false;
    }

    void restoreOrDiscard()
    {
        QFETCH(bool, restore);
        const QString left = LeaveEditedCopy();
        QVERIFY(!left.isEmpty());
        Restart();
        FRestore = restore;
        TfrmMain window;
        window.Recovery().Offer();
        CheckAnswered(window, left, restore);
        QCOMPARE(FShownErrors, QStringList());
    }

    // A copy of a set from no file comes back over the set shown, which
    // then belongs to no file; a copy that its file holds already is
    // deleted unasked.
    void copyWithoutItsFileOrMatchingIt_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("set from no file") << false;
        QTest::newRow("same as its file") << true;
    }

    void copyWithoutItsFileOrMatchingIt()
    {
        QFETCH(bool, withFile);
        const QString text = withFile ? QString::fromUtf8(TestSupport::ReadBytes(ThemesFile())).remove(0, 1)
                                      : QStringLiteral("{\"version\":\"1.1\",\"themes\":[{\"name\":\"z\"}]}");
        const QString left = LeaveCopy(TRecoveryStore::Encode(
            {withFile ? ThemesFile() : QString(), QDateTime::currentDateTimeUtc(), text}));
        TfrmMain window;
        window.Recovery().Offer();
        QVERIFY(!QFileInfo::exists(left));
        QCOMPARE(FRestoreAsked, withFile ? QStringList() : QStringList{QString()});
        QCOMPARE(window.Document().Names(), QStringList{withFile ? "a" : "z"});
        QCOMPARE(window.Document().FilePath(), withFile ? ThemesFile() : QString());
        QCOMPARE(window.isWindowModified(), !withFile);
    }

    // A copy that cannot be used is said and set aside; the designer
    // starts as usual.
    void damagedCopy_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cut short") << QByteArray("{\"format\":");
        QTest::newRow("no theme set") << TRecoveryStore::Encode({QString(), QDateTime::currentDateTimeUtc(), "[1"});
    }

    void damagedCopy()
    {
        QFETCH(QByteArray, bytes);
        LeaveCopy(bytes);
        TfrmMain window;
        window.Recovery().Offer();
        QCOMPARE(FShownErrors.size(), 1);
        QVERIFY2(FShownErrors.first().contains(QStringLiteral(".damaged")), qPrintable(FShownErrors.first()));
        QCOMPARE(FRestoreAsked, QStringList());
        QCOMPARE(FilesIn(Folder()), QStringList{"1-0000abcd.damaged"});
        QCOMPARE(window.Document().Theme(0).FBody, FileBody);
        QVERIFY(!window.isWindowModified());
    }

    // Two designers at once: neither is offered the other's live copy.
    void twoDesignersKeptApart()
    {
        TfrmMain first;
        Edit(first);
        const QString firstCopy = first.Recovery().Store().CopyPath();
        QTRY_VERIFY(QFileInfo::exists(firstCopy));
        TfrmMain second;
        second.Recovery().Offer();
        QCOMPARE(FRestoreAsked, QStringList());
        QVERIFY(QFileInfo::exists(firstCopy));
        QVERIFY(second.Recovery().Store().CopyPath() != firstCopy);
    }

    // A real designer killed after an edit: the next start brings the edit
    // back, or deletes it when told to.
    void killedDesignerRestored_data() { restoreOrDiscard_data(); }

    void killedDesignerRestored()
    {
        QFETCH(bool, restore);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(CrashChild), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("ready") && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        QVERIFY2(said.contains("ready"), said.constData());
        const QStringList live = QDir(Folder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QCOMPARE(live.size(), 1);
        const QString left = Folder() + u'/' + live.first();

        Restart();
        FRestore = restore;
        TfrmMain window;
        window.Recovery().Offer();
        CheckAnswered(window, left, restore);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(CrashChild))
        return RunCrashChild(argc, argv);
    QApplication application(argc, argv);
    tst_Recovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Recovery.moc"
