/*
 * Tests how the designer guards its open theme-set file. Saving writes the open file without a
 * file dialog and asks before overwriting a file that changed on disk since it was opened. Outside
 * changes are followed: reloaded without a question when there are no edits, asked about when
 * there are, and reported in the status line when the file is deleted or moved. init replaces
 * every question, the error display and the file chooser with hooks that record what was asked and
 * answer from the fixture's fields, and cleanup resets them. Edit makes one colour change so the
 * window has unsaved work.
 */
#include "app/FileWatch.h"
#include "app/ProgramUnits.h"
#include "app/comfort/Comfort.h"
#include "app/comfort/StatusLine.h"
#include "app/frmMain.h"
#include "platform/ErrorDisplay.h"
#include "platform/Question.h"
#include "store/ThemeSetFile.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A body colour different from the one SetText writes; its decimal form in the saved text shows
// that the edit reached the file.
const TAlphaColor Edited = 0xFF123456;

// A one-theme set named AName.
QString SetText(const QString &AName)
{
    // Version 1.1 JSON with AName as both the set name and the only theme's name.
    return QStringLiteral("{\"version\":\"1.1\",\"name\":\"%1\",\"themes\":[{\"name\":\"%1\",\"body\":4294967295}]}")
        .arg(AName);
}

// The set in APath as the designer reads it back.
QString SetIn(const QString &APath)
{
    // The raw bytes as text; the tests search it for the edited colour's number or for a set name.
    return QString::fromUtf8(TestSupport::ReadBytes(APath));
}

} // namespace

// The open file is never overwritten unseen, the open file is saved
// without a dialog, and changes other programs make to it are shown.
class tst_FileSafety : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole fixture; each init rewrites mine.json in it.
    QTemporaryDir FFolder;
    QString FPath;
    QStringList FShownErrors;
    QStringList FOverwriteAsked;
    QStringList FReloadAsked;
    // The answers the overwrite and reload hooks give; rows set them before acting.
    bool FOverwrite = false;
    bool FReload = false;
    // Counts calls to the chooser, that is, file dialogs asked for.
    int FDialogs = 0;
    QString FChoice;

    void Edit(TfrmMain &AWindow)
    {
        AWindow.Document().SetColor(0, TColorSlot::Body, Edited, QStringLiteral("edit"));
    }

private Q_SLOTS:
    void init()
    {
        TProgramUnits::Initialize();
        FPath = FFolder.filePath(QStringLiteral("mine.json"));
        // The file is written before any window opens, so each test loads a one-theme set named
        // "file".
        TThemeSetFile::Write(FPath, SetText(QStringLiteral("file")));
        FShownErrors.clear();
        FOverwriteAsked.clear();
        FReloadAsked.clear();
        FDialogs = 0;
        TErrorDisplay::SetDisplay([this](const QString &AMessage) { FShownErrors << AMessage; });
        TQuestion::SetOverwriteChangedFile([this](QWidget *, const QString &AFile) {
            FOverwriteAsked << AFile;
            return FOverwrite;
        });
        TQuestion::SetReloadChangedFile([this](QWidget *, const QString &AFile) {
            FReloadAsked << AFile;
            return FReload;
        });
        // Any save-changes question is answered don't-save.
        TQuestion::SetSaveChanges([](QWidget *) { return TQuestion::TSaveAnswer::DontSave; });
        TFileDialog::SetChooser([this](const TFileDialog &) {
            ++FDialogs;
            return FChoice;
        });
    }

    void cleanup()
    {
        TQuestion::SetOverwriteChangedFile({});
        TQuestion::SetReloadChangedFile({});
        TQuestion::SetSaveChanges({});
        TFileDialog::SetChooser({});
        TErrorDisplay::SetDisplay({});
        TProgramUnits::Finalize();
    }

    void saveWritesTheOpenFileWithoutADialog_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("open file") << true;
        QTest::newRow("set from no file asks for a name") << false;
    }

    void saveWritesTheOpenFileWithoutADialog()
    {
        QFETCH(bool, fromFile);
        TfrmMain window;
        if (fromFile)
            window.Files().LoadThemeSet(FPath);
        else
            window.Document().Reset(QString());
        Edit(window);
        FChoice = FFolder.filePath(QStringLiteral("named.json"));

        QVERIFY(window.Files().Save());
        const QString written = fromFile ? FPath : FChoice;
        // Exactly one dialog, and only when the set had no file.
        QCOMPARE(FDialogs, fromFile ? 0 : 1);
        QVERIFY(SetIn(written).contains(QString::number(Edited)));
        QCOMPARE(window.Document().FilePath(), written);
        QVERIFY(!window.isWindowModified());
        QCOMPARE(FOverwriteAsked, QStringList());
    }

    // Another program (or another designer) wrote the file after it was
    // opened: a save asks first, and writes only when told to.
    void saveAsksBeforeOverwritingAChange_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<bool>("throughDialog");
        QTest::newRow("unchanged: no question") << false << false << false;
        QTest::newRow("changed, 上書き") << true << true << false;
        QTest::newRow("changed, キャンセル") << true << false << false;
        QTest::newRow("changed, キャンセル, save dialog") << true << false << true;
    }

    void saveAsksBeforeOverwritingAChange()
    {
        QFETCH(bool, changed);
        QFETCH(bool, overwrite);
        QFETCH(bool, throughDialog);
        TfrmMain window;
        window.Files().LoadThemeSet(FPath);
        Edit(window);
        const QString theirs = SetText(QStringLiteral("theirs"));
        // Written as raw bytes after loading, so the file on disk no longer matches what the
        // window loaded.
        if (changed)
            QVERIFY(TestSupport::WriteBytes(FPath, TThemeSetFile::Encode(theirs)));
        FOverwrite = overwrite;
        FChoice = FPath;

        // The dialog route returns the same path from the chooser, and the changed-file question
        // must still come.
        const bool saved = throughDialog ? window.Files().SaveThemeSet() : window.Files().Save();
        // A write happens when nothing changed or the user chose to overwrite.
        const bool written = !changed || overwrite;
        QCOMPARE(saved, written);
        QCOMPARE(FOverwriteAsked, changed ? QStringList{FPath} : QStringList());
        QCOMPARE(SetIn(FPath).contains(QString::number(Edited)), written);
        QCOMPARE(SetIn(FPath).contains(QStringLiteral("theirs")), !written);
        QCOMPARE(window.isWindowModified(), !written);
        // No error is shown, even when the save is declined.
        QCOMPARE(FShownErrors, QStringList());
        // Once written, the file is the set's own again.
        if (written) {
            Edit(window);
            window.Document().SetMetadata(TMetadataField::Author, QStringLiteral("me"));
            QVERIFY(window.Files().Save());
            // The count stays where the first save left it: 1 if the file had changed, 0
            // otherwise.
            QCOMPARE(FOverwriteAsked.size(), changed ? 1 : 0);
        }
    }

    // The file replaced by renaming another over it, as atomic writers do:
    // a set without edits shows it, twice in a row (the new file is watched
    // again); the designer's own save is no change.
    void cleanSetFollowsTheFile()
    {
        TfrmMain window;
        window.Files().LoadThemeSet(FPath);
        const TStatusLine &status = window.Comfort().StatusLine();
        for (const QString name : {QStringLiteral("first"), QStringLiteral("second")}) {
            TThemeSetFile::Write(FPath, SetText(name));
            // QTRY_COMPARE spins the event loop until the watcher's reload arrives or the timeout
            // passes.
            QTRY_COMPARE(window.Document().Names(), QStringList{name});
            QCOMPARE(status.Text(), QStringLiteral("他のプログラムで変更されたため再読み込みしました"));
            QCOMPARE(window.Document().Metadata(TMetadataField::Name), name);
            QVERIFY(!window.isWindowModified());
        }
        window.Comfort().StatusLine().Clear();
        Edit(window);
        QVERIFY(window.Files().Save());
        // Waits five settle periods, so a late notice about the designer's own write would have
        // arrived; the status must stay empty.
        QTest::qWait(5 * TFileWatch::SettleMilliseconds);
        QCOMPARE(status.Text(), QString());
        QCOMPARE(FReloadAsked, QStringList());
        QCOMPARE(FOverwriteAsked, QStringList());
    }

    // With unsaved edits the user chooses: 再読み込み gives them up for the
    // file, 自分の変更を残す keeps them (and a save then asks).
    void editedSetAsks_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::newRow("再読み込み") << true;
        QTest::newRow("自分の変更を残す") << false;
    }

    void editedSetAsks()
    {
        QFETCH(bool, reload);
        TfrmMain window;
        window.Files().LoadThemeSet(FPath);
        Edit(window);
        FReload = reload;
        TThemeSetFile::Write(FPath, SetText(QStringLiteral("theirs")));
        // Waiting for the question also waits for the watcher to react.
        QTRY_COMPARE(FReloadAsked, QStringList{FPath});
        const QStringList names = window.Document().Names();
        QCOMPARE(names, QStringList{reload ? QStringLiteral("theirs") : QStringLiteral("file")});
        // Reloading drops the edited body colour; keeping leaves it.
        QCOMPARE(window.Document().Theme(0).FBody == Edited, !reload);
        QCOMPARE(window.isWindowModified(), !reload);
        if (!reload) {
            // Keeping the edits and then saving asks to overwrite; FOverwrite is false, so the
            // save fails and the other program's file survives.
            QVERIFY(!window.Files().Save());
            QCOMPARE(FOverwriteAsked, QStringList{FPath});
            QVERIFY(SetIn(FPath).contains(QStringLiteral("theirs")));
        }
    }

    // A file deleted or moved away is said; the set stays as it is.
    void deletedFileIsSaid_data()
    {
        QTest::addColumn<bool>("moved");
        QTest::newRow("deleted") << false;
        QTest::newRow("moved away") << true;
    }

    void deletedFileIsSaid()
    {
        QFETCH(bool, moved);
        TfrmMain window;
        window.Files().LoadThemeSet(FPath);
        Edit(window);
        // Either way the path no longer exists.
        QVERIFY(moved ? QFile::rename(FPath, FPath + QStringLiteral(".old")) : QFile::remove(FPath));
        QTRY_VERIFY(window.Comfort().StatusLine().Text().contains(QStringLiteral("削除されたか移動されました")));
        QCOMPARE(window.Document().Theme(0).FBody, Edited);
        QVERIFY(window.isWindowModified());
        QCOMPARE(FReloadAsked, QStringList());
        // Saving puts it back, asking nothing.
        QVERIFY(window.Files().Save());
        QCOMPARE(FOverwriteAsked, QStringList());
        QVERIFY(SetIn(FPath).contains(QString::number(Edited)));
        // Removes the moved copy.
        QFile::remove(FPath + QStringLiteral(".old"));
    }
};

QTEST_MAIN(tst_FileSafety)
#include "tst_FileSafety.moc"
