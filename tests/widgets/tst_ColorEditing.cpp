/*
 * Drives the main window and the colour panel through user input to check how colour fields filter
 * text, store every accepted value into the first registry theme and repaint the preview. Each
 * test builds a fresh TfrmMain between Initialize and Finalize of TProgramUnits, so registry edits
 * from one test do not carry into the next. The picker tests open the overlay through a field's
 * tool button, change the colour and close it by OK, Cancel, Escape, Enter or a click on the
 * dimmed area. They then compare the field text, the stored theme and the preview fill.
 */
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "controls/ColorEdit.h"
#include "controls/ColorPanel.h"
#include "controls/PreviewNote.h"
#include "controls/Rectangle.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class tst_ColorEditing : public QObject
{
    Q_OBJECT

private:
    // Looks up the first QToolButton child of the field, which the tests use as the button that
    // opens the picker overlay.
    static QToolButton *PickerButton(TColorEdit *AEdit) { return AEdit->findChild<QToolButton *>(); }

    // Reads the fill of the preview's body rectangle, so tests can check that a stored colour also
    // reaches what is drawn.
    static TAlphaColor BodyFill(TfrmMain &AWindow) { return WINDOW_PART(AWindow, layoutPreviewBase)->rectBodyBack->Fill(); }

private Q_SLOTS:
    // Applied once for the whole run, before any window is built.
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    // Runs before every test function and data row, so each one starts from freshly initialised
    // units.
    void init() { TProgramUnits::Initialize(); }
    void cleanup() { TProgramUnits::Finalize(); }

    void fieldFiltering_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("upper case turns lower") << "FF00FF00" << "ff00ff00";
        QTest::newRow("ninth character refused") << "ff00ff001" << "ff00ff00";
        // Only hex digits pass: "fgf-0 0x+z1" loses g, -, the space, x, + and z, which leaves
        // "ff001".
        QTest::newRow("non-hex refused") << "fgf-0 0x+z1" << "ff001";
        // Full-width letters are not ASCII hex digits, so nothing from this row is expected in the
        // field.
        QTest::newRow("japanese refused") << "ｆｆ" << "";
    }

    void fieldFiltering()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TfrmMain window;
        TColorEdit *edit = WINDOW_PART(window, edtBody);
        // Starts from an empty field so the typed characters alone decide the text and the change
        // count.
        edit->clear();
        QSignalSpy changes(edit, &TColorEdit::TextChange);
        edit->setFocus();
        for (const QChar c : typed) {
            // QTest::keyClick only takes a Latin-1 character, so non-ASCII input is committed
            // through an input method event instead.
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, c.toLatin1());
            else {
                QInputMethodEvent commit;
                commit.setCommitString(c);
                QCoreApplication::sendEvent(edit, &commit);
            }
        }
        QCOMPARE(edit->text(), shown);
        // Exactly one change event for each character that was taken.
        QCOMPARE(changes.count(), int(shown.size()));
    }

    void assignedTextIsFilteredAndChangesOnce()
    {
        TfrmMain window;
        TColorEdit *edit = WINDOW_PART(window, edtLink);
        QSignalSpy changes(edit, &TColorEdit::TextChange);
        // Text set from code goes through the same filter as typed text and is expected to come
        // back lower case.
        edit->setText("80FFAA00");
        QCOMPARE(edit->text(), QStringLiteral("80ffaa00"));
        QCOMPARE(changes.count(), 1);
        edit->setText("80ffaa00");
        // Both calls produce text equal to what is already shown once filtered, so the change
        // count must stay at one.
        edit->setText("80FFAA00");
        QCOMPARE(changes.count(), 1);
        // The test expects the change to be stored at once in the first theme's FLink, alpha
        // included.
        QCOMPARE(TColorThemes::Items(0).FLink, TAlphaColor(0x80FFAA00));
    }

    void everyIntermediateTextIsStored()
    {
        TfrmMain window;
        TColorEdit *edit = WINDOW_PART(window, edtBody);
        edit->clear();
        // An empty field is expected to store 0xFF000000, and the preview is expected to show the
        // same value.
        QCOMPARE(TColorThemes::Items(0).FBody, TAlphaColor(0xFF000000));
        QCOMPARE(BodyFill(window), TAlphaColor(0xFF000000));
        edit->setFocus();
        QTest::keyClicks(edit, "ff0");
        // Partial text is stored as its own hex value, so "ff0" becomes 0x00000FF0 and is not
        // padded.
        QCOMPARE(TColorThemes::Items(0).FBody, TAlphaColor(0x00000FF0));
        QCOMPARE(BodyFill(window), TAlphaColor(0x00000FF0));
        QTest::keyClicks(edit, "000ff");
        // After "ff0" plus "000ff" the field reads "ff0000ff", and the test expects it to be
        // stored as 0xFF0000FF.
        QCOMPARE(TColorThemes::Items(0).FBody, TAlphaColor(0xFF0000FF));
        QCOMPARE(BodyFill(window), TAlphaColor(0xFF0000FF));
        // Name, other colours and background stay as they were.
        TColorTheme expected = TColorThemes::DefaultThemes().at(0);
        expected.FBody = 0xFF0000FF;
        TColorTheme stored = TColorThemes::Items(0);
        QCOMPARE(stored.FName, expected.FName);
        QCOMPARE(stored.FBorder, expected.FBorder);
        QCOMPARE(stored.FLink, expected.FLink);
    }

    void storesPathAndOpacityWithTheColours()
    {
        TfrmMain window;
        // The test expects 3760 on the track to be stored as the opacity 0.376.
        WINDOW_PART(window, trackOpacity)->setValue(3760);
        WINDOW_PART(window, edtBackFile)->setText("/pictures/back.png");
        // Writing this field is expected to store the path and opacity set above together with the
        // colour, which lands in FBorder.
        WINDOW_PART(window, edtTItle)->setText("ff112233");
        const TColorTheme stored = TColorThemes::Items(0);
        QCOMPARE(stored.FBorder, TAlphaColor(0xFF112233));
        QCOMPARE(stored.FBackFile, QStringLiteral("/pictures/back.png"));
        QCOMPARE(stored.FBackOpacity, 0.376f);
    }

    void noSelectionStoresNothing()
    {
        TfrmMain window;
        // An index of -1 leaves the combo box with no theme selected.
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(-1);
        const QList<TColorTheme> before = {TColorThemes::Items(0), TColorThemes::Items(1)};
        WINDOW_PART(window, edtBody)->setText("ff00ff00");
        // The preview shows a new theme's colours while no theme is selected.
        QCOMPARE(BodyFill(window), TAlphaColor(0xFF808080));
        // Both themes are snapshotted beforehand, so any write to either one would show up here.
        QCOMPARE(TColorThemes::Items(0), before[0]);
        QCOMPARE(TColorThemes::Items(1), before[1]);
    }

    void pickerOpensOnTheFieldsColour()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WINDOW_PART(window, edtText)->setText("80ff0000");
        PickerButton(WINDOW_PART(window, edtText))->click();
        QVERIFY(WINDOW_PART(window, rectPickerBase)->isVisible());
        // The overlay must cover the whole central widget, so it takes every click aimed at the
        // window.
        QCOMPARE(WINDOW_PART(window, rectPickerBase)->geometry(), WINDOW_PART(window, centralwidget)->rect());
        QCOMPARE(WINDOW_PART(window, colorPicker)->Color(), TAlphaColor(0x80FF0000));
        QCOMPARE(WINDOW_PART(window, lblColor)->text(), QStringLiteral("80ff0000"));
        // Keeps an image of the open picker for inspection. It is not compared against anything.
        TestSupport::SaveRendered(window.grab().toImage(), "picker-open.png");

        // OK without a change: the text stays, so nothing is stored (the
        // registry's differing value survives), and the preview repaints.
        TColorTheme theme = TColorThemes::Items(0);
        // Stores a value that differs from the field's text, so any write made on OK would
        // overwrite it and be detected.
        theme.FText = 0xFF123456;
        TColorThemes::SetItems(0, theme);
        WINDOW_PART(window, btnOK)->click();
        QVERIFY(!WINDOW_PART(window, rectPickerBase)->isVisible());
        QCOMPARE(WINDOW_PART(window, edtText)->text(), QStringLiteral("80ff0000"));
        // OK with the colour unchanged must leave the registry value set above in place.
        QCOMPARE(TColorThemes::Items(0).FText, TAlphaColor(0xFF123456));
    }

    void pickerOkWritesStoresAndRepaints()
    {
        TfrmMain window;
        PickerButton(WINDOW_PART(window, edtBody))->click();
        WINDOW_PART(window, colorPicker)->SetColor(0xFF0000FF);
        // The label is expected to follow the panel's colour while the picker is still open.
        QCOMPARE(WINDOW_PART(window, lblColor)->text(), QStringLiteral("ff0000ff"));
        WINDOW_PART(window, btnOK)->click();
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ff0000ff"));
        QCOMPARE(TColorThemes::Items(0).FBody, TAlphaColor(0xFF0000FF));
        QCOMPARE(BodyFill(window), TAlphaColor(0xFF0000FF));
    }

    void pickerDismissedChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel button") << "cancel";
        QTest::newRow("escape") << "escape";
        QTest::newRow("dimmed area") << "dimmed";
    }

    void pickerDismissedChangesNothing()
    {
        QFETCH(QString, how);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = WINDOW_PART(window, edtButtonHover)->text();
        const TColorTheme theme = TColorThemes::Items(0);
        PickerButton(WINDOW_PART(window, edtButtonHover))->click();
        WINDOW_PART(window, colorPicker)->SetColor(0xFF00FF00);
        if (how == "cancel")
            WINDOW_PART(window, btnCancel)->click();
        else if (how == "escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(WINDOW_PART(window, rectPickerBase), Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(!WINDOW_PART(window, rectPickerBase)->isVisible());
        QCOMPARE(WINDOW_PART(window, edtButtonHover)->text(), text);
        // All three ways of closing must leave the whole stored theme equal to the snapshot taken
        // before opening.
        QCOMPARE(TColorThemes::Items(0), theme);
    }

    void pickerEnterTakesTheColourShown_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("dragged in the panel") << "panel";
        QTest::newRow("typed as text") << "typed";
        QTest::newRow("enter on the OK button") << "button";
    }

    void pickerEnterTakesTheColourShown()
    {
        QFETCH(QString, how);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PickerButton(WINDOW_PART(window, edtButtonHover))->click();
        // The keyboard is in the colour's text, all of it selected.
        auto *text = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(text);
        // Opening the picker must put the focus in the colour text with all of it selected, so
        // typing replaces it.
        QCOMPARE(text->selectedText(), text->text());
        if (how == "typed") {
            // Typed with a leading "#", but the field is still expected to end up as "ff00ff00".
            QTest::keyClicks(text, "#ff00ff00");
        } else {
            WINDOW_PART(window, colorPicker)->SetColor(0xFF00FF00);
            if (how == "button")
                WINDOW_PART(window, btnOK)->setFocus();
        }
        // Enter goes to whichever widget has the focus: the panel, the text or the OK button,
        // depending on the row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!WINDOW_PART(window, rectPickerBase)->isVisible());
        QCOMPARE(WINDOW_PART(window, edtButtonHover)->text(), QStringLiteral("ff00ff00"));
        // The test expects the ButtonHover field to be stored in FHover.
        QCOMPARE(TColorThemes::Items(0).FHover, TAlphaColor(0xFF00FF00));
    }

    void clickOnThePanelKeepsThePickerOpen()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        PickerButton(WINDOW_PART(window, edtBody))->click();
        // A click inside the colour area picks a colour but must not count as a click on the
        // dimmed area.
        QTest::mouseClick(WINDOW_PART(window, colorPicker), Qt::LeftButton, {}, WINDOW_PART(window, colorPicker)->ColorArea().center());
        QVERIFY(WINDOW_PART(window, rectPickerBase)->isVisible());
    }

    void pickerKeepsTheKeyboard()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        bool fileDialogShown = false;
        // Records any file dialog request instead of showing one, so a stray shortcut that reached
        // the load button would be caught without blocking the test.
        TFileDialog::SetChooser([&](const TFileDialog &) {
            fileDialogShown = true;
            return QString();
        });
        PickerButton(WINDOW_PART(window, edtBody))->click();
        // Tab and Shift+Tab cycle through the overlay only.
        QSet<QWidget *> visited;
        // Five Tabs forward, then five Shift+Tabs back. After every step the focus must stay
        // inside the overlay.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), i < 5 ? Qt::Key_Tab : Qt::Key_Backtab,
                            i < 5 ? Qt::NoModifier : Qt::ShiftModifier);
            QVERIFY(WINDOW_PART(window, rectPickerBase)->isAncestorOf(QApplication::focusWidget()));
            visited << QApplication::focusWidget();
        }
        QVERIFY(visited.contains(WINDOW_PART(window, btnOK)) && visited.contains(WINDOW_PART(window, btnCancel)));

        // Nothing beneath answers a key while it is open: "開く" cannot take
        // Alt+O from the overlay's OK.
        QVERIFY(!WINDOW_PART(window, btnLoad)->isEnabled());
        WINDOW_PART(window, btnCancel)->click();
        QVERIFY(!WINDOW_PART(window, rectPickerBase)->isVisible());
        // Closed, the window's own controls answer again and the field has
        // the focus back.
        QVERIFY(WINDOW_PART(window, btnLoad)->isEnabled());
        // Closing the overlay hands the focus back to the field whose button opened it.
        QCOMPARE(QApplication::focusWidget(), WINDOW_PART(window, edtBody));
        QVERIFY(!fileDialogShown);
        // Clears the chooser again so later tests do not inherit the recording lambda.
        TFileDialog::SetChooser({});
    }

    void panelEditsAllFourChannels()
    {
        TColorPanel panel;
        // Tracks whose thirds and halves fall on whole rows.
        panel.resize(292, 291);
        QCOMPARE((panel.HueTrack().height() - 1) % 6, 0);
        panel.SetColor(0xFFFF0000);
        QSignalSpy changes(&panel, &TColorPanel::ColorChange);
        // Setting the colour it already has must emit no ColorChange.
        panel.SetColor(0xFFFF0000);
        QCOMPARE(changes.count(), 0);

        // Dragged past the top-left of the colour area: white; bottom: black.
        // (QTest takes a point of 0, 0 for the widget's centre.)
        QTest::mousePress(&panel, Qt::LeftButton, {}, panel.ColorArea().topLeft() + QPoint(2, 2));
        QTest::mouseMove(&panel, QPoint(-4, -4));
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(-4, -4));
        QCOMPARE(panel.Color(), TAlphaColor(0xFFFFFFFF));
        QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.ColorArea().bottomRight());
        QCOMPARE(panel.Color(), TAlphaColor(0xFF000000));
        // The test expects exactly three ColorChange signals from the drag and the click before
        // this point.
        QCOMPARE(changes.count(), 3);

        // Full saturation and brightness, then a third down the hue track.
        QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.ColorArea().topRight());
        // The top-right corner means full saturation and brightness at hue 0, which gives pure
        // red.
        QCOMPARE(panel.Color(), TAlphaColor(0xFFFF0000));
        const QRect hue = panel.HueTrack();
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(hue.center().x(), hue.top() + (hue.height() - 1) / 3));
        // A third of the hue track is 120 degrees, pure green, so the low 24 bits are 0x00FF00,
        // which QString::number prints as "ff00" with no leading zeros.
        QCOMPARE(QString::number(panel.Color() & 0xFFFFFF, 16), QStringLiteral("ff00"));

        // The bottom of the alpha track is clear, the middle half.
        const QRect alpha = panel.AlphaTrack();
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(alpha.center().x(), alpha.bottom()));
        // The bottom of the alpha track sets alpha to 0 and keeps the green from above.
        QCOMPARE(panel.Color(), TAlphaColor(0x0000FF00));
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(alpha.center().x(), alpha.top() + (alpha.height() - 1) / 2));
        // Halfway down, the alpha is expected to be 0x80.
        QCOMPARE(panel.Color() >> 24, TAlphaColor(0x80));
        TestSupport::SaveRendered(panel.grab().toImage(), "colour-panel.png");
    }
};

int main(int argc, char **argv)
{
    // The program's application object is created before the test object, so every widget the
    // tests build has an application.
    TApplication application(argc, argv);
    tst_ColorEditing test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ColorEditing.moc"
