/*
 * Widget tests for the designer window's undo history. Each scripted edit must add exactly one
 * undo step and mark the window modified, and Undo and Redo must reverse and reapply it exactly.
 * Snapshot flattens the theme registry, the set's metadata and every editor control into a string
 * list, so the state before an edit, after it and after each undo or redo can be compared as a
 * whole. Each data row pairs a theme index with an optional preparation, run before the history is
 * cleared, and the edit itself. Further tests check how typing, drags and spin presses merge into
 * steps, that shortcuts and toolbar buttons drive the history, and that browsing themes records
 * nothing.
 */
#include "app/ColorFieldMenu.h"
#include "app/ProgramUnits.h"
#include "app/frmInputName.h"
#include "app/frmMain.h"
#include "controls/ColorEdit.h"
#include "controls/ColorPanel.h"
#include "notemodel/DataSerializer.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "support/TestSupport.h"
#include "ui_frmInputName.h"
#include "support/WindowPart.h"

#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

using TEdit = std::function<void(TfrmMain &)>;
// Registering the callable type lets QTest carry edits as data columns, which QFETCH reads back.
Q_DECLARE_METATYPE(TEdit)

namespace {

// Everything an edit or its undo may touch: the registry and every editor.
QStringList Snapshot(TfrmMain &AWindow)
{
    QStringList state;
    // One line per theme: its name, each slot's colour in AllColorSlots order, the picture path in
    // brackets, and the opacity printed with nine significant digits, which is enough to tell any
    // two floats apart.
    for (int i = 0; i < TColorThemes::Count(); ++i) {
        const TColorTheme theme = TColorThemes::Items(i);
        QStringList colours;
        for (TColorSlot slot : AllColorSlots)
            colours << AlphaColorText(ColorOf(theme, slot));
        state << QStringLiteral("theme %1: %2 %3 [%4] %5")
                     .arg(theme.FName, colours.join(u' '), theme.FBackFile)
                     .arg(double(theme.FBackOpacity), 0, 'g', 9);
    }
    // The set-wide metadata is joined by '|' into one line, so a change to any of the five fields
    // alters the snapshot.
    state << QStringList{TColorThemes::Name, TColorThemes::Author, TColorThemes::Copyright, TColorThemes::CreateDate,
                         TColorThemes::Remarks}
                 .join(u'|');
    // The combo's row texts and its selected index catch adds, deletes, renames and changes of the
    // current theme.
    QStringList rows;
    for (int i = 0; i < WINDOW_PART(AWindow, cmbbxThemes)->count(); ++i)
        rows << WINDOW_PART(AWindow, cmbbxThemes)->itemText(i);
    state << "rows: " + rows.join(u',') << QStringLiteral("selected %1").arg(WINDOW_PART(AWindow, cmbbxThemes)->currentIndex());
    // A field shows the colour it means: a half-typed text comes back in
    // full after undo and redo.
    for (TColorSlot slot : AllColorSlots)
        state << "field " + AlphaColorText(AWindow.ColorFields().Edit(slot)->Color());
    // Editor values are read from the widgets rather than from the registry, so an edit that
    // updates only one of them still fails the comparison; the opacity line records both the track
    // position and the spin field's text.
    state << "path " + WINDOW_PART(AWindow, edtBackFile)->text() << QStringLiteral("relative %1").arg(WINDOW_PART(AWindow, chbxRelative)->isChecked())
          << QStringLiteral("track %1 shows %2").arg(WINDOW_PART(AWindow, trackOpacity)->value()).arg(WINDOW_PART(AWindow, edtOpacity)->text())
          << QStringList{WINDOW_PART(AWindow, edtName)->text(), WINDOW_PART(AWindow, edtAuthor)->text(), WINDOW_PART(AWindow, edtCopyright)->text(), WINDOW_PART(AWindow, edtCreated)->text(),
                         WINDOW_PART(AWindow, edtRemarks)->text()}
                 .join(u'|');
    return state;
}

// The widget gets focus first, so focus moves, which end a merged typing run, happen as they would
// for a user.
void Type(QWidget *AEdit, const QString &AText)
{
    AEdit->setFocus();
    QTest::keyClicks(AEdit, AText);
}

void Wheel(QWidget *AWidget, int ADelta)
{
    // A vertical wheel event at local point (5,5) with the matching global position, sent
    // synchronously; a delta of 120 is one notch of a standard wheel.
    QWheelEvent event(QPointF(5, 5), AWidget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(AWidget, &event);
}

// A picture in the data folder.
QString MakePicture(const QString &AName)
{
    // Writes an 8x8 solid red image under the data folder and returns its full path; QImage picks
    // the file format from the name's suffix.
    const QString path = QDir(TDataSerializer::GetDataPath()).filePath(AName);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(path);
    return path;
}

// Confirms the next name dialog with AName. Any other modal window is
// closed before the failure is reported, so the test goes on instead of
// waiting for it.
void AnswerNameDialog(const QString &AName)
{
    // The zero-timeout single shot runs once the event loop spins inside the dialog's modal exec,
    // so it has to be armed before the click that opens the dialog.
    QTimer::singleShot(0, [AName] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<TfrmInputName *>(modal);
        if (!dialog) {
            if (modal)
                modal->close();
            // QFAIL returns only from this lambda and marks the test failed; the modal was closed
            // first so the click that opened it can return.
            QFAIL("the name dialog did not open");
        }
        dialog->UI().memoName->setPlainText(AName);
        dialog->accept();
    });
}

// Takes the first QToolButton child of the opacity spin field as its up arrow, so the tests rely
// on that child order.
QToolButton *SpinUp(TfrmMain &AWindow) { return WINDOW_PART(AWindow, edtOpacity)->findChildren<QToolButton *>().at(0); }

} // namespace

class tst_EditHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Applied once before all tests, so every window the tests create has the same style.
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    void init()
    {
        // Each test starts from freshly initialized program units, and cleanup finalizes them
        // again.
        TProgramUnits::Initialize();
        // Theme 1 has a picture in the data folder, stored relative, and a
        // stored opacity 0; theme 2 one stored absolute.
        TColorTheme theme = TColorThemes::Items(1);
        // Only the file name is stored for theme 1, so it resolves against the data folder; theme
        // 2 keeps the full path.
        theme.FBackFile = QFileInfo(MakePicture("back.png")).fileName();
        TColorThemes::SetItems(1, theme);
        theme = TColorThemes::Items(2);
        theme.FBackFile = MakePicture("abs.png");
        TColorThemes::SetItems(2, theme);
    }
    void cleanup()
    {
        // Hooks a test may have set are reset to empty before Finalize, so later tests get the
        // default chooser and error display.
        TFileDialog::SetChooser({});
        TErrorDisplay::SetDisplay({});
        TProgramUnits::Finalize();
    }

    void everyEditIsOneStepUndoneAndRedone_data()
    {
        // Index selected in the theme combo before the history is cleared.
        QTest::addColumn<int>("theme");
        // Run before the history starts, where a row needs more than init's set.
        QTest::addColumn<TEdit>("prepare");
        // The edit under test; it must leave exactly one undo step.
        QTest::addColumn<TEdit>("edit");
        const TEdit none = [](TfrmMain &) {};
        // Replaces the whole body text; the focus move after the edit ends the run as one step.
        QTest::newRow("typing in a colour field") << 0 << none << TEdit([](TfrmMain &W) {
            WINDOW_PART(W, edtBody)->selectAll();
            Type(WINDOW_PART(W, edtBody), "80ff00ff");
        });
        // Leaves an incomplete colour text in the link field; Snapshot reads the field's Color(),
        // so undo must restore the colour the field stands for, not the raw keystrokes.
        QTest::newRow("half-typed colour") << 0 << none << TEdit([](TfrmMain &W) {
            WINDOW_PART(W, edtLink)->selectAll();
            Type(WINDOW_PART(W, edtLink), "ff0");
        });
        // Opens the picker from the text field's tool button, sets a colour and confirms with OK,
        // all as one step.
        QTest::newRow("picker OK") << 0 << none << TEdit([](TfrmMain &W) {
            WINDOW_PART(W, edtText)->findChild<QToolButton *>()->click();
            WINDOW_PART(W, colorPicker)->SetColor(0xFF0000FF);
            WINDOW_PART(W, btnOK)->click();
        });
        // Edits theme 3 directly through the document, with no widget involved, under the step
        // label "paste".
        QTest::newRow("SetColor") << 3 << none << TEdit([](TfrmMain &W) {
            W.Document().SetColor(3, TColorSlot::ButtonHover, 0x12345678, "paste");
        });
        // One SetTheme call changes a colour, the picture path and the opacity together, and must
        // still be one step.
        QTest::newRow("SetTheme") << 2 << none << TEdit([](TfrmMain &W) {
            TColorTheme theme = TColorThemes::Items(2);
            theme.FTitleText = 0xFFABCDEF;
            theme.FBackFile = "x.png";
            theme.FBackOpacity = 0.25f;
            W.Document().SetTheme(2, theme, "theme");
        });
        // The chooser hook returns a freshly made picture, so the browse button sets the path
        // without a real dialog.
        QTest::newRow("path chosen") << 0 << none << TEdit([](TfrmMain &W) {
            const QString path = MakePicture("chosen.png");
            TFileDialog::SetChooser([path](const TFileDialog &) { return path; });
            WINDOW_PART(W, edtBackFile)->findChild<QToolButton *>()->click();
        });
        // Appends to theme 1's relative path; the run ends when the test moves focus.
        QTest::newRow("path typed") << 1 << none << TEdit([](TfrmMain &W) { Type(WINDOW_PART(W, edtBackFile), "/other"); });
        QTest::newRow("relative-path box on") << 2 << none << TEdit([](TfrmMain &W) {
            WINDOW_PART(W, chbxRelative)->setChecked(true);
        });
        // The box is turned on before the history is cleared, so only turning it off is recorded.
        QTest::newRow("relative-path box off") << 2 << TEdit([](TfrmMain &W) {
            WINDOW_PART(W, chbxRelative)->setChecked(true);
        }) << TEdit([](TfrmMain &W) { WINDOW_PART(W, chbxRelative)->setChecked(false); });
        // Several values set while the slider is held down must collapse into a single step when
        // it is released.
        QTest::newRow("drag of the track") << 1 << none << TEdit([](TfrmMain &W) {
            WINDOW_PART(W, trackOpacity)->setSliderDown(true);
            for (int value : {4000, 3000, 2512})
                WINDOW_PART(W, trackOpacity)->setValue(value);
            WINDOW_PART(W, trackOpacity)->setSliderDown(false);
        });
        // Two arrow clicks and one wheel notch on the opacity field make up one step.
        QTest::newRow("spin presses and wheel turns") << 1 << none << TEdit([](TfrmMain &W) {
            SpinUp(W)->click();
            SpinUp(W)->click();
            Wheel(WINDOW_PART(W, edtOpacity), 120);
        });
        QTest::newRow("set name") << 0 << none << TEdit([](TfrmMain &W) { Type(WINDOW_PART(W, edtName), "My set"); });
        QTest::newRow("author") << 0 << none << TEdit([](TfrmMain &W) { Type(WINDOW_PART(W, edtAuthor), "me"); });
        QTest::newRow("copyright") << 0 << none << TEdit([](TfrmMain &W) { Type(WINDOW_PART(W, edtCopyright), "(c)"); });
        QTest::newRow("remarks") << 0 << none << TEdit([](TfrmMain &W) { Type(WINDOW_PART(W, edtRemarks), "r"); });
        QTest::newRow("creation date") << 0 << none << TEdit([](TfrmMain &W) {
            WINDOW_PART(W, edtCreated)->setDate(QDate(2001, 2, 3));
        });
        QTest::newRow("add") << 1 << none << TEdit([](TfrmMain &W) { WINDOW_PART(W, btnAdd)->click(); });
        // The dialog's answer is queued before the click that opens the dialog modally.
        QTest::newRow("rename") << 1 << none << TEdit([](TfrmMain &W) {
            AnswerNameDialog("renamed");
            WINDOW_PART(W, btnEditName)->click();
        });
        QTest::newRow("delete the middle") << 4 << none << TEdit([](TfrmMain &W) { WINDOW_PART(W, btnDelete)->click(); });
        // The preparation leaves a single theme, so the delete removes the last remaining one and
        // undo has to bring it back.
        QTest::newRow("delete the only theme") << 0 << TEdit([](TfrmMain &W) {
            while (TColorThemes::Count() > 1)
                TColorThemes::Delete(1);
            W.Document().SetCurrent(0);
        }) << TEdit([](TfrmMain &W) { WINDOW_PART(W, btnDelete)->click(); });
        // The preparation puts a different colour into the title field before the history starts,
        // so the revert has a change to undo.
        QTest::newRow("revert to the saved colour") << 0 << TEdit([](TfrmMain &W) {
            WINDOW_PART(W, edtTItle)->setText("ff000000");
        }) << TEdit([](TfrmMain &W) {
            // The context menu is built but never shown; unique_ptr frees it when the lambda
            // returns.
            std::unique_ptr<QMenu> menu(W.ColorFields().Menu().CreateMenu(*WINDOW_PART(W, edtTItle)));
            for (QAction *action : menu->actions())
                if (action->text() == QStringLiteral("保存時の色に戻す")) {
                    QVERIFY(action->isEnabled());
                    action->trigger();
                }
            // Afterwards the first theme's FBorder must equal the first default theme's value.
            QCOMPARE(TColorThemes::Items(0).FBorder, TColorThemes::DefaultThemes().at(0).FBorder);
        });
    }

    void everyEditIsOneStepUndoneAndRedone()
    {
        QFETCH(int, theme);
        QFETCH(TEdit, prepare);
        QFETCH(TEdit, edit);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(theme);
        // The preparation runs and the history is cleared before the baseline is taken, so only
        // the edit's own step counts, and the window must start unmodified.
        prepare(window);
        window.Document().History().clear();
        const QStringList before = Snapshot(window);
        QVERIFY(!window.isWindowModified());

        edit(window);
        // Moving focus to the window ends any typing run still open in a field before the snapshot
        // and the step count are checked.
        window.setFocus();
        const QStringList after = Snapshot(window);
        QVERIFY(after != before);
        QCOMPARE(window.Document().History().count(), 1);
        QVERIFY(window.isWindowModified());

        // Undo, Redo, Undo must each land exactly on the recorded snapshots; the second undo shows
        // that the redone state can be undone again.
        window.Document().Undo();
        QCOMPARE(Snapshot(window), before);
        window.Document().Redo();
        QCOMPARE(Snapshot(window), after);
        window.Document().Undo();
        QCOMPARE(Snapshot(window), before);
    }

    void runsMergeUntilTheFocusMoves()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QUndoStack &stack = window.Document().History();
        WINDOW_PART(window, edtBody)->selectAll();
        // Two typing calls in the same focused field form one run, so there is one step.
        Type(WINDOW_PART(window, edtBody), "ff00");
        Type(WINDOW_PART(window, edtBody), "ff00");
        QCOMPARE(stack.count(), 1);
        WINDOW_PART(window, edtText)->selectAll();
        // Typing in another field starts a second step.
        Type(WINDOW_PART(window, edtText), "1");
        QCOMPARE(stack.count(), 2);
        // Back in the first field: a new run.
        WINDOW_PART(window, edtBody)->setFocus();
        QTest::keyClick(WINDOW_PART(window, edtBody), Qt::Key_Backspace);
        QTest::keyClicks(WINDOW_PART(window, edtBody), "1");
        QCOMPARE(stack.count(), 3);

        // Two drags are two steps; spin presses right after a drag are a third.
        for (int drag = 0; drag < 2; ++drag) {
            WINDOW_PART(window, trackOpacity)->setSliderDown(true);
            WINDOW_PART(window, trackOpacity)->setValue(1000 + drag * 1000);
            WINDOW_PART(window, trackOpacity)->setValue(1500 + drag * 1000);
            WINDOW_PART(window, trackOpacity)->setSliderDown(false);
        }
        SpinUp(window)->click();
        SpinUp(window)->click();
        // 3 steps from typing, plus 2 drags, plus 1 for the spin presses, gives 6.
        QCOMPARE(stack.count(), 6);

        // Typing that ends where the run began leaves no step.
        const QString link = WINDOW_PART(window, edtLink)->text();
        // Typing nothing only gives the field focus.
        Type(WINDOW_PART(window, edtLink), "");
        WINDOW_PART(window, edtLink)->setFocus();
        QTest::keyClick(WINDOW_PART(window, edtLink), Qt::Key_Backspace);
        // Deleting the last character and typing it back ends on the starting text, so the count
        // stays at 6.
        QTest::keyClicks(WINDOW_PART(window, edtLink), link.right(1));
        QCOMPARE(stack.count(), 6);

    }

    void keysAndButtonsUndoAndRedo()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QString body = WINDOW_PART(window, edtBody)->text();
        WINDOW_PART(window, edtBody)->selectAll();
        Type(WINDOW_PART(window, edtBody), "ff123456");
        // The field's own undo does not take the key.
        QTest::keyClick(WINDOW_PART(window, edtBody), Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Z in the field undoes the document's step and restores the original text.
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), body);
        QTest::keyClick(WINDOW_PART(window, edtBody), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ff123456"));
        // The shortcuts also work from another field: Ctrl+Z then Ctrl+Shift+Z reapplies the body
        // edit, checked here in the registry.
        QTest::keyClick(WINDOW_PART(window, edtText), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(WINDOW_PART(window, edtText), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(TColorThemes::Items(0).FBody, TAlphaColor(0xFF123456));

        // The undo and redo buttons are picked out of the left layout's direct tool-button
        // children by tooltip prefix.
        const QList<QToolButton *> buttons = WINDOW_PART(window, layoutLeft)->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
        QToolButton *undo = nullptr;
        QToolButton *redo = nullptr;
        for (QToolButton *button : buttons) {
            if (button->toolTip().startsWith(QStringLiteral("元に戻す")))
                undo = button;
            if (button->toolTip().startsWith(QStringLiteral("やり直し")))
                redo = button;
        }
        QVERIFY(undo && redo);
        // With the single step just redone, nothing is left to redo.
        QVERIFY(!redo->isEnabled());
        undo->click();
        QCOMPARE(TColorThemes::Items(0).FBody, TColorEdit::TextToColor(body));
        // After the single step is undone, the undo button is disabled.
        QVERIFY(!undo->isEnabled());
        redo->click();
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ff123456"));
        // The buttons sit between open and save, clear of both.
        for (QToolButton *button : {undo, redo}) {
            QVERIFY(!button->geometry().intersects(WINDOW_PART(window, btnLoad)->geometry()));
            QVERIFY(!button->geometry().intersects(WINDOW_PART(window, btnSave)->geometry()));
        }
        TestSupport::SaveRendered(window.grab().toImage(), "edit-history-buttons.png");
    }

    void lookingStoresNothing()
    {
        // Theme 2 is given a bare file name and opacity 0 before the window opens; browsing must
        // leave every theme equal to this copy.
        TColorTheme theme = TColorThemes::Items(2);
        theme.FBackFile = "back.png";
        theme.FBackOpacity = 0;
        TColorThemes::SetItems(2, theme);
        QList<TColorTheme> before;
        for (int i = 0; i < TColorThemes::Count(); ++i)
            before << TColorThemes::Items(i);
        TfrmMain window;
        WINDOW_PART(window, chbxRelative)->setChecked(false);
        // Browsing ends on theme 2 after visiting the others, so its fields are filled again from
        // stored data.
        for (int i : {2, 1, 2, 0, 2})
            WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(i);
        // A picture at a stored 0 shows as 0, as the notes application paints it.
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("0"));
        // The bare stored name is shown expanded to a full path under the data folder.
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), QDir(TDataSerializer::GetDataPath()).filePath("back.png"));
        for (int i = 0; i < TColorThemes::Count(); ++i)
            QCOMPARE(TColorThemes::Items(i), before.at(i));
        // Neither unchecking the box nor browsing may add a step or mark the window modified.
        QCOMPARE(window.Document().History().count(), 0);
        QVERIFY(!window.isWindowModified());
    }

    void revertIsOffForThemesWithoutASavedState()
    {
        TfrmMain window;
        // A freshly added theme has no saved state, so the revert entry must be present but
        // disabled.
        WINDOW_PART(window, btnAdd)->click();
        std::unique_ptr<QMenu> menu(window.ColorFields().Menu().CreateMenu(*WINDOW_PART(window, edtBody)));
        bool found = false;
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("保存時の色に戻す")) {
                found = true;
                QVERIFY(!action->isEnabled());
            }
        QVERIFY(found);
    }
};

int main(int argc, char **argv)
{
    // The program's TApplication is used instead of QTEST_MAIN's plain application object.
    TApplication application(argc, argv);
    tst_EditHistory test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_EditHistory.moc"
