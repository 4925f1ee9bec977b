/*
 * Drives the main window through its handling of unsaved changes and of theme files that cannot be
 * used. It covers start-up with broken theme or picture files, the save question before closing or
 * loading, and the modified flag across save, undo and redo. It also covers confirming before
 * overwriting a themes file that failed to load, byte-exact reload and save, and keeping
 * creation-date text. init installs hooks for the error display, the save question and the file
 * chooser. These hooks record into the test's fields or answer from them, so no real dialog opens.
 * cleanup removes the hooks, finalizes the program units and deletes the themes file.
 */
#include "app/Designer.h"
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "controls/BackgroundImage.h"
#include "controls/PreviewNote.h"
#include "notemodel/DataSerializer.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "platform/ImageControl.h"
#include "platform/Question.h"
#include "store/ThemeSetFile.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Resolves a bare file name inside the serializer's data directory, where these tests write and
// remove their files.
QString DataFile(const QString &AName)
{
    return QDir(TDataSerializer::GetDataPath()).filePath(AName);
}

// A readable set with one theme whose relative back file bad.png the tests then fill with unusable
// bytes, so only the picture fails.
const QByteArray OneThemeNaming = "{\"version\":\"1.1\",\"themes\":[{\"name\":\"a\",\"body\":4294967295,"
                                  "\"backfile\":\"bad.png\",\"backopacity\":1}]}";

} // namespace

using TAnswer = TQuestion::TSaveAnswer;
// Needed so QTest::addColumn and QFETCH accept the answer enum as a column type.
Q_DECLARE_METATYPE(TAnswer)

class tst_UnsavedChanges : public QObject
{
    Q_OBJECT

private:
    // Every message passed to the error-display hook, in order; cleared before each test.
    QStringList FShownErrors;
    // Answers handed out front first, one per save question; a test must queue one for each
    // question it expects, since takeFirst needs a non-empty list.
    QList<TAnswer> FAnswers;
    // Counts save questions, so tests can prove a question was or was not asked.
    int FQuestions = 0;
    // What the default file-chooser hook returns; the save-dialog-cancelled rows use an empty
    // string for a cancelled dialog.
    QString FChoice;

    // Called only after the themes file and picture are written, so the program units start from
    // those bytes.
    void Start()
    {
        TProgramUnits::Initialize();
    }

private Q_SLOTS:
    // Applied once for the whole run, so every window and rendering uses the dark style.
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    // FAnswers is not reset here; each test that expects a question sets it.
    void init()
    {
        FShownErrors.clear();
        FQuestions = 0;
        // Errors are recorded instead of shown, so startup failures can be counted without
        // blocking.
        TErrorDisplay::SetDisplay([this](const QString &AMessage) { FShownErrors << AMessage; });
        TQuestion::SetSaveChanges([this](QWidget *) {
            ++FQuestions;
            return FAnswers.takeFirst();
        });
        // Returns the current FChoice each time, so a test can redirect a dialog by assigning
        // FChoice before acting.
        TFileDialog::SetChooser([this](const TFileDialog &) { return FChoice; });
    }
    // Hooks are reset to empty functions before Finalize, so no test's lambdas, which capture this
    // or locals, outlive it.
    void cleanup()
    {
        TQuestion::SetSaveChanges({});
        TQuestion::SetConfirmReplace({});
        TFileDialog::SetChooser({});
        TErrorDisplay::SetDisplay({});
        TProgramUnits::Finalize();
        // Without this a broken themes file written by one row would be read at the next test's
        // start.
        QFile::remove(TDataSerializer::GetThemesFile());
    }

    // In the two picture rows the set loads with its one theme and only the picture is reported.
    // In the two JSON rows the file is rejected, and count 8 is the built-in set's size. In the
    // JSON row, {"themes": [ is 12 characters long, so the parser stops at column 13, just past
    // the end.
    void startNeverStops_data()
    {
        QTest::addColumn<QByteArray>("themes");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        QTest::newRow("picture not an image") << OneThemeNaming << QByteArray("not an image") << 1 << "bad.png: ";
        QTest::newRow("empty picture file") << OneThemeNaming << QByteArray("") << 1 << "bad.png: ";
        QTest::newRow("themes.json not JSON") << QByteArray("{\"themes\": [") << QByteArray() << 8
                                              << "themes.json: line 1, column 13: ";
        QTest::newRow("no theme") << QByteArray("{\"version\":\"1.1\",\"themes\":[]}") << QByteArray() << 8
                                  << "themes.json: the set holds no theme";
    }

    // Start-up must finish and show exactly one error, whatever the row breaks, and must leave the
    // window unmodified.
    void startNeverStops()
    {
        QFETCH(QByteArray, themes);
        QFETCH(QByteArray, picture);
        QFETCH(int, count);
        QFETCH(QString, shown);
        QVERIFY(TestSupport::WriteBytes(TDataSerializer::GetThemesFile(), themes));
        // In the JSON rows the picture is written as empty bytes too, but the rejected set never
        // refers to it.
        QVERIFY(TestSupport::WriteBytes(DataFile("bad.png"), picture));
        Start();
        const std::unique_ptr<TfrmMain> window = TDesigner::CreateMainWindow();
        QVERIFY(window);
        window->show();
        // QTRY_COMPARE spins the event loop, since the error may only be reported after the window
        // is shown.
        QTRY_COMPARE(FShownErrors.size(), 1);
        QVERIFY2(FShownErrors.first().contains(shown), qPrintable(FShownErrors.first()));
        QCOMPARE(TColorThemes::Count(), count);
        if (count == 1) {
            // Shown as no picture; the path stays as stored.
            QVERIFY(WINDOW_PART(*window, layoutPreviewBase)->imgBack->Bitmap().isNull());
            QCOMPARE(WINDOW_PART(*window, edtBackFile)->text(), DataFile("bad.png"));
            QCOMPARE(TColorThemes::Items(0).FBackFile, QStringLiteral("bad.png"));
        }
        QVERIFY(!window->isWindowModified());
        // The picture is removed here; cleanup deletes only the themes file.
        QFile::remove(DataFile("bad.png"));
    }

    // Eight rows: close or open, each with the four ways the question can end. For example, in
    // "open: save, dialog cancelled" the user picks Save but the save dialog returns nothing. So
    // nothing is written, the load does not go on and the edit stays.
    void questionBeforeClosingAndOpening_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<bool>("saveCancelled");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        for (bool open : {false, true}) {
            const char *action = open ? "open: " : "close: ";
            QTest::addRow("%ssave", action) << open << TAnswer::Save << false << true << true;
            QTest::addRow("%ssave, dialog cancelled", action) << open << TAnswer::Save << true << false << false;
            QTest::addRow("%sdon't save", action) << open << TAnswer::DontSave << false << true << false;
            QTest::addRow("%scancel", action) << open << TAnswer::Cancel << false << false << false;
        }
    }

    // Prepares other.json named "other set" so a successful load is seen by the name. The test
    // then checks that an untouched window asks nothing, makes one edit and answers the question
    // as the row says.
    void questionBeforeClosingAndOpening()
    {
        QFETCH(bool, open);
        QFETCH(TAnswer, answer);
        QFETCH(bool, saveCancelled);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        const QString savePath = DataFile("saved.json");
        const QString other = DataFile("other.json");
        QFile::remove(savePath);
        TProgramUnits::Initialize();
        // The name is set only while writing other.json and cleared again, so the window's own set
        // cannot pass for the loaded one.
        TColorThemes::Name = "other set";
        TThemeSetFile::Write(other, TColorThemes::AsJSON());
        TColorThemes::Name.clear();
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Nothing changed: no question.
        FChoice = other;
        if (open)
            WINDOW_PART(window, btnLoad)->click();
        else
            QVERIFY(window.close());
        QCOMPARE(FQuestions, 0);
        // close may have hidden the window and btnLoad may have loaded other.json, so it is shown
        // again and units and document are reset before the edit.
        window.show();
        TProgramUnits::Finalize();
        TProgramUnits::Initialize();
        window.Document().Reset(QString());

        // Typing a colour into the body field is the one edit that makes the document modified.
        WINDOW_PART(window, edtBody)->setText("ff010203");
        QVERIFY(window.isWindowModified());
        FAnswers = {answer};
        // The first dialog is the save dialog (when saving), then the open dialog.
        QStringList choices = {saveCancelled ? QString() : savePath, other};
        // Without Save no save dialog opens, so only the open dialog's choice stays; on close, the
        // second choice is never taken.
        if (answer != TAnswer::Save)
            choices.removeFirst();
        // Replaces the default chooser so the save and open dialogs get different answers, in the
        // order they are asked.
        TFileDialog::SetChooser([&choices](const TFileDialog &) { return choices.takeFirst(); });
        bool closed = false;
        if (open)
            WINDOW_PART(window, btnLoad)->click();
        else
            closed = window.close();
        // Exactly one question, whichever way the row answers it.
        QCOMPARE(FQuestions, 1);
        QCOMPARE(QFile::exists(savePath), saved);
        if (open) {
            QCOMPARE(TColorThemes::Name == "other set", goesOn);
            // After a load the window is clean; it stays modified only when the load was stopped
            // and nothing was saved.
            QCOMPARE(window.isWindowModified(), !goesOn && !saved);
        } else {
            QCOMPARE(closed, goesOn);
        }
        if (!goesOn) {
            // Everything as it was, the edit included.
            QCOMPARE(TColorThemes::Items(0).FBody, TAlphaColor(0xFF010203));
            QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ff010203"));
            QVERIFY(window.isWindowModified());
        }
        if (saved)
            QVERIFY(TestSupport::ReadBytes(savePath).contains("4278256131")); // 0xff010203
    }

    // The modified flag follows the saved state, not the edit count: undo past the save marks it
    // dirty, and redo back to it clean again.
    void cleanAfterSaveAndAfterUndoingBack()
    {
        TProgramUnits::Initialize();
        TfrmMain window;
        WINDOW_PART(window, edtName)->setText("set");
        QVERIFY(window.isWindowModified());
        FChoice = DataFile("saved.json");
        // Saves through the chooser hook to FChoice, so the save dialog is not shown.
        window.Files().SaveThemeSet();
        QVERIFY(!window.isWindowModified());
        window.Document().Undo();
        QVERIFY(window.isWindowModified());
        window.Document().Redo();
        QVERIFY(!window.isWindowModified());
        QCOMPARE(FQuestions, 0);
        // close succeeds without a question, because the redo left the window clean.
        QVERIFY(window.close());
    }

    // The themes file is unreadable, so start-up keeps the built-in set. Saving over that same
    // path asks once per attempt until the user agrees. After one successful write, saving there
    // again, or to any other file, asks nothing.
    void failedStartFileIsReplacedOnlyWhenAgreed()
    {
        const QString themes = TDataSerializer::GetThemesFile();
        QVERIFY(TestSupport::WriteBytes(themes, "not a theme set"));
        TProgramUnits::Initialize();
        QStringList asked;
        bool agree = false;
        // Records each confirmation text and answers with agree, which the test flips between the
        // two attempts.
        TQuestion::SetConfirmReplace([&](QWidget *, const QString &AText) {
            asked << AText;
            return agree;
        });
        TfrmMain window;
        FChoice = themes;
        window.Files().SaveThemeSet();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().contains(themes));
        // A refused overwrite leaves the broken bytes exactly as they were.
        QCOMPARE(TestSupport::ReadBytes(themes), QByteArray("not a theme set"));
        QVERIFY(window.isWindowModified() == false);

        agree = true;
        window.Files().SaveThemeSet();
        QCOMPARE(asked.size(), 2);
        QVERIFY(TestSupport::ReadBytes(themes).contains("\"themes\""));
        window.Files().SaveThemeSet();
        QCOMPARE(asked.size(), 2);

        // Another file is saved without a question.
        FChoice = DataFile("elsewhere.json");
        window.Files().SaveThemeSet();
        QCOMPARE(asked.size(), 2);
    }

    // Builds a set with a name, a non-date creation text, and one relative and one absolute back
    // file with unusual opacities, then writes it. The test then loads it into a fresh window,
    // shows every theme, expands the window and saves a copy. The copy must match byte for byte,
    // so showing a theme must not change any stored value.
    void openThenSaveIsByteIdentical()
    {
        TProgramUnits::Initialize();
        TColorThemes::Name = "set";
        TColorThemes::CreateDate = "いつか";
        TColorTheme theme = TColorThemes::Items(1);
        theme.FBackFile = "pics/back.png";
        // Opacity 0 shows as 50 in the editor and must stay 0 while the theme is only viewed.
        theme.FBackOpacity = 0;
        TColorThemes::SetItems(1, theme);
        theme = TColorThemes::Items(2);
        theme.FBackFile = "/absolute/elsewhere.png";
        // Three decimals that must survive read, display and write unchanged.
        theme.FBackOpacity = 0.555f;
        TColorThemes::SetItems(2, theme);
        const QString original = DataFile("original.json");
        TThemeSetFile::Write(original, TColorThemes::AsJSON());
        TProgramUnits::Finalize();

        TProgramUnits::Initialize();
        TfrmMain window;
        WINDOW_PART(window, chbxRelative)->setChecked(true);
        FChoice = original;
        WINDOW_PART(window, btnLoad)->click();
        // Selecting each theme in turn runs every theme through the editor before saving.
        for (int i = 0; i < TColorThemes::Count(); ++i)
            WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(i);
        WINDOW_PART(window, btnExpand)->click();
        const QString copy = DataFile("copy.json");
        FChoice = copy;
        window.Files().SaveThemeSet();
        QCOMPARE(TestSupport::ReadBytes(copy), TestSupport::ReadBytes(original));
        QCOMPARE(WINDOW_PART(window, edtCreated)->text(), QStringLiteral("いつか"));
    }

    // Both rows are text that cannot be shown as a valid date: one is no date at all and the other
    // names February 30.
    void creationDateTextIsKeptUntilChanged_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not a date") << "いつか";
        QTest::newRow("a day that does not exist") << "2021-02-30";
    }

    // The stored text is shown and saved verbatim until the user changes the date. From then on,
    // CreateDate follows the field's own text.
    void creationDateTextIsKeptUntilChanged()
    {
        QFETCH(QString, stored);
        TProgramUnits::Initialize();
        TColorThemes::CreateDate = stored;
        TfrmMain window;
        QCOMPARE(WINDOW_PART(window, edtCreated)->text(), stored);
        FChoice = DataFile("dated.json");
        window.Files().SaveThemeSet();
        // Checks the exact serialized form, including the space after the colon, so the text is
        // saved untouched.
        QVERIFY(QString::fromUtf8(TestSupport::ReadBytes(FChoice)).contains("\"createdate\": \"" + stored + "\""));

        // The first step up picks today; from there any date.
        WINDOW_PART(window, edtCreated)->stepBy(1);
        QCOMPARE(WINDOW_PART(window, edtCreated)->date(), QDate::currentDate());
        WINDOW_PART(window, edtCreated)->setDate(QDate(2024, 5, 6));
        QCOMPARE(WINDOW_PART(window, edtCreated)->date(), QDate(2024, 5, 6));
        QCOMPARE(TColorThemes::CreateDate, WINDOW_PART(window, edtCreated)->text());
        // One run of date changes: one undo brings the text back.
        window.Document().Undo();
        QCOMPARE(TColorThemes::CreateDate, stored);
        QCOMPARE(WINDOW_PART(window, edtCreated)->text(), stored);
    }

    // Saves renderings of a modified window and of the real save question, then cancels that
    // question. close must then fail and leave the window shown. The three Japanese button labels
    // must be present.
    void renderedQuestion()
    {
        TProgramUnits::Initialize();
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WINDOW_PART(window, edtBody)->setText("ff3060c0");
        QVERIFY(window.isWindowModified());
        TestSupport::SaveRendered(window.grab().toImage(), "unsaved-changes-window.png");
        // With the hook removed, close shows a real message box.
        TQuestion::SetSaveChanges({});
        QStringList buttons;
        // close blocks in the box's modal loop, so this timer only fires once the box is up and
        // can be inspected.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            TestSupport::SaveRendered(box->grab().toImage(), "unsaved-changes-question.png");
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            // Texts are collected in a separate loop first, because clicking Cancel closes the
            // box.
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QStringLiteral("キャンセル"))
                    button->click();
        });
        QVERIFY(!window.close());
        // Sorted so the check does not depend on the order in which the style lays out the
        // buttons.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"キャンセル", "保存", "保存しない"}));
        QVERIFY(window.isVisible());
        // From here any further save question is answered Don't save without opening a box.
        TQuestion::SetSaveChanges([](QWidget *) { return TAnswer::DontSave; });
    }
};

// Builds the program's own TApplication before running the tests, where QTEST_MAIN would build a
// plain QApplication.
int main(int argc, char **argv)
{
    TApplication application(argc, argv);
    tst_UnsavedChanges test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_UnsavedChanges.moc"
