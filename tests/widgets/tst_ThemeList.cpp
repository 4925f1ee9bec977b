/*
 * Exercises the main window's theme list against the TColorThemes registry: adding, deleting,
 * renaming through the name dialog, and showing a theme's opacity. init() and cleanup() reset the
 * program units around every test function and data row, so each test starts from the eight themes
 * the counts below rely on, and builds its own TfrmMain from that registry. The name dialog is
 * modal, so its answer is scheduled with OnNameDialog or AnswerNameDialog before the click that
 * opens it. Aligned is the shared check that combo rows and registry entries stay in step after
 * each change.
 */
#include "app/ProgramUnits.h"
#include "app/frmInputName.h"
#include "app/frmMain.h"
#include "controls/ColorEdit.h"
#include "controls/PreviewNote.h"
#include "controls/Rectangle.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "ui_frmInputName.h"
#include "support/WindowPart.h"

#include <QPlainTextEdit>
#include "support/TestSupport.h"

#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Rows and registry entries name the same themes in the same order.
bool Aligned(TfrmMain &AWindow)
{
    // The counts must match first so the loop below can index the registry by combo row; lists of
    // different lengths fail here.
    QComboBox *list = WINDOW_PART(AWindow, cmbbxThemes);
    if (list->count() != TColorThemes::Count())
        return false;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) != TColorThemes::Items(i).FName)
            return false;
    return true;
}

// Runs AAnswer on the next name dialog once it is active; a dialog that the
// answer leaves open is cancelled, so a failing check cannot hang the test.
void OnNameDialog(std::function<void(TfrmInputName *)> AAnswer)
{
    // A zero-delay timer only fires once an event loop runs. Here that is the modal dialog's own
    // loop, started by the click that follows, so this must be called before that click.
    QTimer::singleShot(0, [AAnswer] {
        auto *dialog = qobject_cast<TfrmInputName *>(QApplication::activeModalWidget());
        // On failure QVERIFY returns from this lambda only; the click that opened the dialog is
        // still blocked waiting for it.
        QVERIFY(dialog);
        // If the dialog never becomes active, AAnswer is skipped and the dialog is only rejected
        // below.
        if (QTest::qWaitForWindowActive(dialog))
            AAnswer(dialog);
        // AAnswer may already have closed the dialog with Enter, Escape or a button; only a dialog
        // still showing is rejected.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Answers the next name dialog: types AText over the selected old name (if
// not null) and ends it with AKey.
void AnswerNameDialog(const QString &AText, Qt::Key AKey)
{
    OnNameDialog([AText, AKey](TfrmInputName *dialog) {
        QPlainTextEdit *memo = dialog->UI().memoName;
        // Keystrokes and the commit below go to the editor, so it must have focus as soon as the
        // dialog opens.
        QVERIFY(memo->hasFocus());
        // A null AText sends only the key. Callers with an empty but non-null text delete the old
        // name by other means.
        if (!AText.isNull()) {
            // A committed input-method string reaches the editor as typed text, including
            // non-ASCII names.
            QInputMethodEvent commit;
            commit.setCommitString(AText);
            QCoreApplication::sendEvent(memo, &commit);
        }
        QTest::keyClick(memo, AKey);
        // Enter closes the dialog and never reaches the text.
        QVERIFY(!memo->toPlainText().contains(u'\n'));
    });
}


} // namespace

class tst_ThemeList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The style is applied once for the whole run, while the registry is rebuilt for each test.
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    void init() { TProgramUnits::Initialize(); }
    void cleanup() { TProgramUnits::Finalize(); }

    void addShowsTheDefaults()
    {
        TfrmMain window;
        WINDOW_PART(window, edtBackFile)->setText("/nowhere/picture.png");
        WINDOW_PART(window, btnAdd)->click();
        // The eight starting themes plus the added one, which becomes the selected row.
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->count(), 9);
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->currentIndex(), 8);
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->currentText(), QStringLiteral("未設定"));
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ff808080"));
        QCOMPARE(WINDOW_PART(window, edtTItle)->text(), QStringLiteral("ff404040"));
        QCOMPARE(WINDOW_PART(window, edtButtonNormal)->text(), QStringLiteral("ff808080"));
        QCOMPARE(WINDOW_PART(window, edtButtonHover)->text(), QStringLiteral("ffffffff"));
        QCOMPARE(WINDOW_PART(window, edtText)->text(), QStringLiteral("ff000000"));
        QCOMPARE(WINDOW_PART(window, edtTitleText)->text(), QStringLiteral("ffffffff"));
        QCOMPARE(WINDOW_PART(window, edtLink)->text(), QStringLiteral("ff0f83fd"));
        // The back file typed before the click does not carry over into the new theme's editor.
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), QString());
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("50"));
        // Shown as 50, stored as it is until the opacity is changed.
        const TColorTheme stored = TColorThemes::Items(8);
        // The editor shows 50 while the stored opacity stays 0.
        QCOMPARE(stored.FBackOpacity, 0.0f);
        QCOMPARE(stored.FBackFile, QString());
        // The preview's body fill matches the default body colour shown in edtBody.
        QCOMPARE(WINDOW_PART(window, layoutPreviewBase)->rectBodyBack->Fill(), TAlphaColor(0xFF808080));
        QVERIFY(Aligned(window));
    }

    void addWhileUnsetExistsTakesTheNextFreeName()
    {
        TfrmMain window;
        WINDOW_PART(window, btnAdd)->click();
        WINDOW_PART(window, btnAdd)->click();
        WINDOW_PART(window, btnAdd)->click();
        // From index 8 on, the first add takes the plain name and later ones add " (2)" and "
        // (3)". The last one added, at index 10, is selected.
        QCOMPARE(TestSupport::RegistryNames().mid(8), (QStringList{"未設定", "未設定 (2)", "未設定 (3)"}));
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->currentIndex(), 10);
        QVERIFY(Aligned(window));
    }

    // Each row gives the number of themes kept, the row deleted, and the row selected afterwards.
    // For example, deleting row 2 of three selects row 1, and deleting row 0 keeps row 0, which
    // now holds the former second theme.
    void deleteSelectsTheNeighbour_data()
    {
        QTest::addColumn<int>("themes");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("expected");
        QTest::newRow("middle of three") << 3 << 1 << 1;
        QTest::newRow("last row") << 3 << 2 << 1;
        QTest::newRow("first row") << 3 << 0 << 0;
    }

    void deleteSelectsTheNeighbour()
    {
        QFETCH(int, themes);
        QFETCH(int, selected);
        QFETCH(int, expected);
        // Themes are trimmed from the end before the window is built, so its combo is filled from
        // the trimmed registry.
        while (TColorThemes::Count() > themes)
            TColorThemes::Delete(TColorThemes::Count() - 1);
        TfrmMain window;
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(selected);
        // The expected names are the old names minus the selected one, taken before the click.
        QStringList names = TestSupport::RegistryNames();
        names.removeAt(selected);
        WINDOW_PART(window, btnDelete)->click();
        QCOMPARE(TestSupport::RegistryNames(), names);
        QVERIFY(Aligned(window));
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->currentIndex(), expected);
        // The theme now selected is the one in the editors.
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("%1").arg(TColorThemes::Items(expected).FBody, 8, 16, QLatin1Char('0')));
    }

    void deletingTheOnlyThemeEmptiesTheEditors()
    {
        // One theme is left, so the delete below removes the last one.
        while (TColorThemes::Count() > 1)
            TColorThemes::Delete(TColorThemes::Count() - 1);
        TfrmMain window;
        WINDOW_PART(window, btnDelete)->click();
        QCOMPARE(TColorThemes::Count(), 0);
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->count(), 0);
        for (TColorEdit *edit : {WINDOW_PART(window, edtBody), WINDOW_PART(window, edtTItle), WINDOW_PART(window, edtLink)})
            QCOMPARE(edit->text(), QString());
        // The preview shows the colours of a new theme.
        QCOMPARE(WINDOW_PART(window, layoutPreviewBase)->rectBodyBack->Fill(), TAlphaColor(0xFF808080));
        QCOMPARE(WINDOW_PART(window, layoutPreviewBase)->rectTitle->Fill(), TAlphaColor(0xFF404040));
        // Nothing is selected: deleting again and editing do nothing.
        WINDOW_PART(window, btnDelete)->click();
        WINDOW_PART(window, edtBody)->setText("ff00ff00");
        QCOMPARE(TColorThemes::Count(), 0);
        // Adding afterwards starts naming again at the plain name, with no suffix.
        WINDOW_PART(window, btnAdd)->click();
        QCOMPARE(TestSupport::RegistryNames(), QStringList{"未設定"});
        QVERIFY(Aligned(window));
    }

    // Columns are the text typed (null sends just the key), the key that ends the dialog, and the
    // resulting name of theme 0, which starts as "ピンク". The rows show that empty text keeps the
    // old name, spaces are accepted, and a name another theme already has is allowed.
    void renameThroughTheDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("enter confirms") << "若草" << int(Qt::Key_Return) << "若草";
        QTest::newRow("escape cancels") << "若草" << int(Qt::Key_Escape) << "ピンク";
        QTest::newRow("empty keeps the old name") << "" << int(Qt::Key_Return) << "ピンク";
        QTest::newRow("spaces are a name") << "   " << int(Qt::Key_Return) << "   ";
        QTest::newRow("a name another theme has") << "ブルー" << int(Qt::Key_Return) << "ブルー";
        QTest::newRow("enter without typing keeps it") << QString() << int(Qt::Key_Return) << "ピンク";
    }

    void renameThroughTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, name);
        TfrmMain window;
        window.show();
        const QString colours = WINDOW_PART(window, edtBody)->text();
        // The empty non-null row clears the selected old name with Delete instead of committing an
        // empty string.
        if (typed.isEmpty() && !typed.isNull()) {
            // Delete the selected old name, leaving the text empty.
            OnNameDialog([](TfrmInputName *dialog) {
                QTest::keyClick(dialog->UI().memoName, Qt::Key_Delete);
                QTest::keyClick(dialog->UI().memoName, Qt::Key_Return);
            });
        } else {
            AnswerNameDialog(typed, Qt::Key(key));
        }
        // The click blocks inside the modal dialog until the answer scheduled above closes it.
        WINDOW_PART(window, btnEditName)->click();
        QCOMPARE(TColorThemes::Items(0).FName, name);
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->itemText(0), name);
        // Renaming neither adds nor drops a theme, and the colour editors keep their values.
        QCOMPARE(TColorThemes::Count(), 8);
        QVERIFY(Aligned(window));
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), colours);
    }

    void cancelButtonOfTheDialog()
    {
        QString name = QStringLiteral("ピンク");
        OnNameDialog([](TfrmInputName *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("テーマの名前"));
            dialog->UI().memoName->setPlainText("別名");
            WINDOW_PART(*dialog, btnCancel)->click();
        });
        // InputThemeName is called directly with a null parent. Cancel makes it return false and
        // leaves the name as it was, even though the text was edited.
        QVERIFY(!InputThemeName(name, nullptr));
        QCOMPARE(name, QStringLiteral("ピンク"));
    }

    void opacityZeroShowsFiftyAndStaysZero()
    {
        // Items 1 and 2 are given the opacities 0 and 0.555 before the window is built, so the
        // window reads them from the registry.
        TColorTheme zero = TColorThemes::Items(1);
        zero.FBackOpacity = 0;
        TColorThemes::SetItems(1, zero);
        TColorTheme odd = TColorThemes::Items(2);
        odd.FBackOpacity = 0.555f;
        TColorThemes::SetItems(2, odd);
        TfrmMain window;
        // The slider is moved first, so the 50 shown for theme 1 comes from the zero-opacity rule,
        // not from the slider's old position.
        WINDOW_PART(window, trackOpacity)->setValue(8000);
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(1);
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("50"));
        // Looking stores nothing: the stored value stays until it is changed.
        QCOMPARE(TColorThemes::Items(1).FBackOpacity, 0.0f);
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(2);
        // 0.555 is shown as 55, and the stored value stays 0.555.
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("55"));
        QCOMPARE(TColorThemes::Items(2).FBackOpacity, 0.555f);
        // A stored 0.29 is 0.28999999 as a float: it stays 29 percent.
        odd.FBackOpacity = 0.29f;
        TColorThemes::SetItems(0, odd);
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(0);
        // 0.29f times 100 is just under 29, which truncation would turn into 28, so 29 shows the
        // display rounds rather than truncates.
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("29"));
        QCOMPARE(TColorThemes::Items(0).FBackOpacity, 0.29f);
    }
};

int main(int argc, char **argv)
{
    // The application object must exist before the test object's widgets are built. qExec runs the
    // private slots as tests.
    TApplication application(argc, argv);
    tst_ThemeList test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ThemeList.moc"
