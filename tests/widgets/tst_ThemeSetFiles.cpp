/*
 * Drives the main window's theme-set file commands, open and save-as, with the outside world
 * replaced by hooks set in init(). The file chooser records each dialog it is given and returns
 * FChoice, shown errors are collected in FShownErrors, and any save-changes question is answered
 * DontSave. A test sets FChoice, presses the load button or calls a Files() command, then checks
 * rows, editors, registry, the path label and the bytes on disk. cleanup() clears the hooks before
 * Finalize.
 */
#include "model/CreateDate.h"
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "controls/ColorEdit.h"
#include "controls/PreviewNote.h"
#include "controls/Rectangle.h"
#include "notemodel/DataSerializer.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "platform/Question.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// The combo's texts, in row order.
QStringList Rows(TfrmMain &AWindow)
{
    QStringList rows;
    for (int i = 0; i < WINDOW_PART(AWindow, cmbbxThemes)->count(); ++i)
        rows << WINDOW_PART(AWindow, cmbbxThemes)->itemText(i);
    return rows;
}

// A copy of every registry entry, used to compare the registry before and after a command.
QList<TColorTheme> Themes()
{
    QList<TColorTheme> themes;
    for (int i = 0; i < TColorThemes::Count(); ++i)
        themes << TColorThemes::Items(i);
    return themes;
}

} // namespace

class tst_ThemeSetFiles : public QObject
{
    Q_OBJECT

private:
    // Each message passed to the error display since init().
    QStringList FShownErrors;
    // Every dialog handed to the chooser, in order, so a test can check its file name, folder,
    // filter and extension.
    QList<TFileDialog> FDialogsSeen;
    // The path the chooser returns; an empty value acts as a cancelled dialog.
    QString FChoice;

    // Runs a file command the way a click does: an escaping error is shown.
    static void Press(QAbstractButton *AButton)
    {
        // Guarded runs the click and sends any exception that escapes it to the error display,
        // which here is FShownErrors.
        TApplication::Guarded([AButton] { AButton->click(); });
    }

    // Open goes through the button and Guarded.
    void Open(TfrmMain &AWindow, const QString &APath)
    {
        FChoice = APath;
        Press(WINDOW_PART(AWindow, btnLoad));
    }

    // 名前を付けて保存 to APath.
    void Save(TfrmMain &AWindow, const QString &APath)
    {
        FChoice = APath;
        // Save calls the command directly without Guarded, so a save error only reaches
        // FShownErrors if the command reports it itself.
        AWindow.Files().SaveThemeSet();
    }

private Q_SLOTS:
    void initTestCase() { TDarkStyle::Apply(*qApp); }

    void init()
    {
        TProgramUnits::Initialize();
        FShownErrors.clear();
        FDialogsSeen.clear();
        TErrorDisplay::SetDisplay([this](const QString &AMessage) { FShownErrors << AMessage; });
        TQuestion::SetSaveChanges([](QWidget *) { return TQuestion::TSaveAnswer::DontSave; });
        TFileDialog::SetChooser([this](const TFileDialog &ADialog) {
            FDialogsSeen << ADialog;
            return FChoice;
        });
    }

    void cleanup()
    {
        // Empty functions take the place of the hooks so later tests do not write into this
        // object.
        TFileDialog::SetChooser({});
        TErrorDisplay::SetDisplay({});
        TQuestion::SetSaveChanges({});
        TProgramUnits::Finalize();
    }

    void openShowsRowsFirstThemeAndPath()
    {
        TfrmMain window;
        const QString path = TestSupport::DataPath("json/old-file.json");
        Open(window, path);
        QCOMPARE(FShownErrors, QStringList());
        // The old file holds two themes; the first is selected.
        QCOMPARE(Rows(window), (QStringList{"赤", "青"}));
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->currentIndex(), 0);
        // An old file's colours are made opaque.
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ffff0000"));
        QCOMPARE(WINDOW_PART(window, layoutPreviewBase)->rectBodyBack->Fill(), TAlphaColor(0xFFFF0000));
        // The path label shows the absolute path of the opened file.
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(WINDOW_PART(window, edtName)->text(), QStringLiteral("古いセット"));
        QCOMPARE(WINDOW_PART(window, edtAuthor)->text(), QStringLiteral("作者"));
    }

    void dialogsStartAtTheDataFoldersThemesFile()
    {
        TfrmMain window;
        const QString themes = TDataSerializer::GetThemesFile();
        QVERIFY(!themes.isEmpty());
        // Cleared so both dialogs below act as cancelled; they are still recorded.
        FChoice.clear();
        Press(WINDOW_PART(window, btnLoad));
        window.Files().SaveThemeSet();
        QCOMPARE(FDialogsSeen.size(), 2);
        for (const TFileDialog &dialog : FDialogsSeen) {
            QCOMPARE(dialog.FileName(), themes);
            // The initial folder is the themes file's folder with a trailing slash.
            QCOMPARE(dialog.InitialDir(), QFileInfo(themes).absolutePath() + "/");
        }
        QCOMPARE(FDialogsSeen[0].Filter(), QStringLiteral("Json|*.json"));
        // The save dialog offers json and txt, while the load dialog offers only json.
        QCOMPARE(FDialogsSeen[1].Filter(), QStringLiteral("Json|*.json|txt|*.txt"));
        QCOMPARE(FDialogsSeen[1].DefaultExt(), QStringLiteral(".json"));
        // Cancelled dialogs change nothing.
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), QStringLiteral("(default)"));
        QCOMPARE(TColorThemes::Count(), 8);

        // After an open the save dialog proposes the opened file, never the
        // notes application's set it did not come from.
        const QString opened = QFileInfo(TestSupport::DataPath("json/old-file.json")).absoluteFilePath();
        Open(window, opened);
        // The save is cancelled again; only the file name the dialog proposed is checked.
        FChoice.clear();
        window.Files().SaveThemeSet();
        QCOMPARE(FDialogsSeen.last().FileName(), opened);
        Press(WINDOW_PART(window, btnLoad));
        QCOMPARE(FDialogsSeen.last().FileName(), opened);
    }

    void saveThenOpenGivesTheSameSet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("set.json");
        TfrmMain window;
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(2);
        WINDOW_PART(window, edtBody)->setText("80123456");
        WINDOW_PART(window, trackOpacity)->setValue(4000);
        WINDOW_PART(window, edtBackFile)->setText("/pictures/none.png");
        WINDOW_PART(window, edtName)->setText("私のセット");
        WINDOW_PART(window, edtAuthor)->setText("作者名");
        WINDOW_PART(window, edtCopyright)->setText("(c) 2026");
        WINDOW_PART(window, edtRemarks)->setText("備考です");
        // The editor's text is kept because after reloading, the stored CreateDate must equal what
        // was shown.
        WINDOW_PART(window, edtCreated)->setDate(QDate(2026, 3, 4));
        const QString shownDate = WINDOW_PART(window, edtCreated)->text();
        const QList<TColorTheme> saved = Themes();
        Save(window, path);
        QCOMPARE(FShownErrors, QStringList());
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), path);

        const QByteArray bytes = TestSupport::ReadBytes(path);
        // The file starts with the prefix checked here, followed by an opening brace and CRLF.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF{\r\n"));
        QVERIFY(bytes.endsWith("}\r\n"));
        // The counts are equal only if every line break is CRLF, with no bare LF.
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));

        // Another set with two themes is opened in between, so the eight compared below must come
        // from the saved file.
        Open(window, TestSupport::DataPath("json/old-file.json"));
        QCOMPARE(TColorThemes::Count(), 2);
        Open(window, path);
        QCOMPARE(Themes(), saved);
        QCOMPARE(Rows(window).size(), 8);
        QCOMPARE(WINDOW_PART(window, edtName)->text(), QStringLiteral("私のセット"));
        QCOMPARE(WINDOW_PART(window, edtAuthor)->text(), QStringLiteral("作者名"));
        QCOMPARE(WINDOW_PART(window, edtCopyright)->text(), QStringLiteral("(c) 2026"));
        QCOMPARE(WINDOW_PART(window, edtRemarks)->text(), QStringLiteral("備考です"));
        QCOMPARE(TColorThemes::CreateDate, shownDate);
        QCOMPARE(WINDOW_PART(window, edtCreated)->date(), QDate(2026, 3, 4));
    }

    // A file with a bad colour, plain text and an empty file must each fail to open.
    void notAThemeSetKeepsTheThemesBeingEdited_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("bad colour") << TestSupport::ReadBytes(TestSupport::DataPath("json/bad-colour.json"));
        QTest::newRow("not json") << QByteArray("hello\r\n");
        QTest::newRow("empty file") << QByteArray();
    }

    void notAThemeSetKeepsTheThemesBeingEdited()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("broken.json");
        QVERIFY(TestSupport::WriteBytes(path, content));
        TfrmMain window;
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(3);
        WINDOW_PART(window, edtBody)->setText("ff010203");
        const QList<TColorTheme> before = Themes();
        Open(window, path);
        QCOMPARE(FShownErrors.size(), 1);
        // The one message starts with the path and ": ".
        QVERIFY2(FShownErrors[0].startsWith(path + ": "), qPrintable(FShownErrors[0]));
        QCOMPARE(Themes(), before);
        QCOMPARE(Rows(window).size(), 8);
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->currentIndex(), 3);
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ff010203"));
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), QStringLiteral("(default)"));
        // Edits still reach the registry.
        WINDOW_PART(window, edtBody)->setText("ff040506");
        QCOMPARE(TColorThemes::Items(3).FBody, TAlphaColor(0xFF040506));
    }

    void missingFileIsShownAndChangesNothing()
    {
        TfrmMain window;
        Open(window, "/nonexistent/themes.json");
        QCOMPARE(FShownErrors.size(), 1);
        // Reported by the command itself, not by an exception escaping the
        // button's signal into the event loop.
        FChoice = QStringLiteral("/nonexistent/themes.json");
        // This direct call also adds exactly one message, although no Guarded wrapper is there to
        // catch an exception.
        window.Files().Open();
        QCOMPARE(FShownErrors.size(), 2);
        QCOMPARE(TColorThemes::Count(), 8);
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), QStringLiteral("(default)"));
    }

    void emptyThemesArrayEmptiesTheList()
    {
        TfrmMain window;
        // An empty themes array opens without an error: the list and the registry are emptied, and
        // the set's name is still read.
        Open(window, TestSupport::DataPath("json/empty-themes.json"));
        QCOMPARE(FShownErrors, QStringList());
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->count(), 0);
        QCOMPARE(TColorThemes::Count(), 0);
        QCOMPARE(WINDOW_PART(window, edtName)->text(), QStringLiteral("空"));
    }

    void readOnlyTargetIsRefusedAndKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("locked.json");
        QVERIFY(TestSupport::WriteBytes(path, "previous"));
        // The file is made read-only for everyone. Saving must refuse with a message containing
        // "read-only" and leave the content, the permissions and the path label unchanged.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        TfrmMain window;
        Save(window, path);
        QCOMPARE(FShownErrors.size(), 1);
        QVERIFY2(FShownErrors[0].contains("read-only"), qPrintable(FShownErrors[0]));
        QCOMPARE(TestSupport::ReadBytes(path), QByteArray("previous"));
        QCOMPARE(QFile::permissions(path) & QFileDevice::WriteOwner, QFileDevice::Permissions());
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), QStringLiteral("(default)"));
    }

    void unwritableFolderIsReported()
    {
        TfrmMain window;
        // A folder that does not exist gives one error, and the label keeps "(default)".
        Save(window, "/nonexistent/folder/set.json");
        QCOMPARE(FShownErrors.size(), 1);
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), QStringLiteral("(default)"));
    }

    void symbolicLinkKeepsPointingAtItsFile()
    {
        QTemporaryDir dir;
        const QString real = dir.filePath("real.json");
        const QString link = dir.filePath("link.json");
        QVERIFY(TestSupport::WriteBytes(real, "old"));
        // Saving through the link must write the target and keep the link as a link rather than
        // replace it with a regular file.
        QVERIFY(QFile::link(real, link));
        TfrmMain window;
        Save(window, link);
        QCOMPARE(FShownErrors, QStringList());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), real);
        QVERIFY(TestSupport::ReadBytes(real).startsWith("\xEF\xBB\xBF{"));
    }

    // Each row is the stored text and the date it must parse to, with 2026-12-11 as today.
    void createDateKeepsItsCentury_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("date");
        QTest::newRow("four-digit year") << "3/4/2026" << QDate(2026, 3, 4);
        QTest::newRow("older two-digit year, nearest today") << "3/4/26" << QDate(2026, 3, 4);
        // "99" becomes 1999 because 1999 is 27 years from today while 2099 is 73 years away.
        QTest::newRow("two-digit year of the last century") << "3/4/99" << QDate(1999, 3, 4);
        QTest::newRow("iso date") << "2026-03-04" << QDate(2026, 3, 4);
    }

    void createDateKeepsItsCentury()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, date);
        // A locale whose short date has a two-digit year ("M/d/yy").
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        // The locale's short date must have a two-digit year, so the century rule is what gets
        // tested.
        QVERIFY(!us.dateFormat(QLocale::ShortFormat).contains("yyyy"));
        const QDate today(2026, 12, 11);
        QCOMPARE(TCreateDate::Parse(stored, us, today), date);
        // The display format widens the year to four digits.
        QCOMPARE(TCreateDate::DisplayFormat(us), QStringLiteral("M/d/yyyy"));

        // The default locale is set so the window formats with it, and it is restored only after
        // the window in the block above is destroyed.
        QLocale::setDefault(us);
        TColorThemes::CreateDate = stored;
        {
            TfrmMain window;
            QCOMPARE(WINDOW_PART(window, edtCreated)->text(), us.toString(date, "M/d/yyyy"));
        }
        QLocale::setDefault(QLocale::system());
    }
};

int main(int argc, char **argv)
{
    // As in the other test program, the application comes first and qExec runs every private slot.
    TApplication application(argc, argv);
    tst_ThemeSetFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ThemeSetFiles.moc"
