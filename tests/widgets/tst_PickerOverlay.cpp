/*
 * Widget tests for the colour picker overlay of the main window and for TColorPanel on its own.
 * Open sets a colour edit's text and clicks its tool button, after which rectPickerBase shows.
 * From there the tests follow how the panel, the lblColor readout, and the TPickerExtras text
 * field, comparison swatches and reason label keep each other in step, and how Enter, Escape and
 * OK close the overlay. The TColorPanel tests check that its markers fit inside it, presses beside
 * its parts, Tab order between its three parts, and key steps on each part. Units are initialized
 * and finalized around every test.
 */
#include "app/ProgramUnits.h"
#include "app/comfort/PickerExtras.h"
#include "app/frmMain.h"
#include "controls/ColorCompare.h"
#include "controls/ColorEdit.h"
#include "controls/ColorPanel.h"
#include "controls/ColorTextEdit.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QLabel>
#include <QSignalSpy>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

class tst_PickerOverlay : public QObject
{
    Q_OBJECT

private:
    // Opens the overlay on AEdit holding AText.
    static void Open(TfrmMain &AWindow, TColorEdit *AEdit, const QString &AText)
    {
        AEdit->setText(AText);
        // findChild takes the first QToolButton under the edit; the tests rely on it being the
        // button that opens the overlay.
        AEdit->findChild<QToolButton *>()->click();
        QVERIFY(!WINDOW_PART(AWindow, rectPickerBase)->isHidden());
    }

private Q_SLOTS:
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    void init() { TProgramUnits::Initialize(); }
    void cleanup() { TProgramUnits::Finalize(); }

    void opensWithReadoutTextAndBothColours_data()
    {
        QTest::addColumn<QString>("field");
        // The panel starts on opaque white and reports no change for it.
        QTest::newRow("opaque white") << "ffffffff";
        QTest::newRow("half red") << "80ff0000";
    }

    void opensWithReadoutTextAndBothColours()
    {
        QFETCH(QString, field);
        TfrmMain window;
        TPickerExtras &extras = window.Picker().Extras();
        Open(window, WINDOW_PART(window, edtBody), field);
        // The field is eight hex digits, AARRGGBB, so toUInt with base 16 gives the colour itself,
        // for example 80ff0000 to 0x80FF0000.
        const TAlphaColor color = field.toUInt(nullptr, 16);
        QCOMPARE(WINDOW_PART(window, lblColor)->text(), field);
        // The text field shows the same digits after a #, and both swatches start on the colour
        // the overlay opened with.
        QCOMPARE(extras.TextField()->text(), QStringLiteral("#") + field);
        QCOMPARE(extras.Compare()->OldColor(), color);
        QCOMPARE(extras.Compare()->NewColor(), color);
        // An empty reason label means nothing was refused.
        QVERIFY(extras.Reason()->text().isEmpty());
    }

    void typedTextMovesThePanel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<uint>("color");
        QTest::newRow("#AARRGGBB") << "#80ff0000" << 0x80FF0000u;
        // An alpha of 50% gives 0x80 here: 255 × 0.5 = 127.5, taken up to 128.
        QTest::newRow("rgba percent") << "rgba(0, 0, 255, 50%)" << 0x800000FFu;
        QTest::newRow("name") << "lime" << 0xFF00FF00u;
    }

    void typedTextMovesThePanel()
    {
        QFETCH(QString, typed);
        QFETCH(uint, color);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TPickerExtras &extras = window.Picker().Extras();
        Open(window, WINDOW_PART(window, edtLink), "ff123456");
        // Selecting all first makes the typed text replace the #-prefixed value instead of adding
        // to it.
        extras.TextField()->setFocus();
        extras.TextField()->selectAll();
        QTest::keyClicks(extras.TextField(), typed);
        // The text stays as typed while it means the panel's colour.
        QCOMPARE(extras.TextField()->text(), typed);
        QCOMPARE(WINDOW_PART(window, colorPicker)->Color(), TAlphaColor(color));
        QCOMPARE(WINDOW_PART(window, lblColor)->text(), AlphaColorText(color));
        QCOMPARE(extras.Compare()->NewColor(), TAlphaColor(color));
        // The old swatch keeps ff123456, the colour the overlay opened with.
        QCOMPARE(extras.Compare()->OldColor(), TAlphaColor(0xFF123456));
        QVERIFY(extras.Reason()->text().isEmpty());

        // Enter takes the typed colour.
        QTest::keyClick(extras.TextField(), Qt::Key_Return);
        // Enter closes the overlay and writes the colour to the edit in the readout's eight-digit
        // form.
        QVERIFY(!WINDOW_PART(window, rectPickerBase)->isVisible());
        QCOMPARE(WINDOW_PART(window, edtLink)->text(), AlphaColorText(color));
    }

    void panelMovesTheText()
    {
        TfrmMain window;
        TPickerExtras &extras = window.Picker().Extras();
        Open(window, WINDOW_PART(window, edtBody), "ff000000");
        // Setting the panel's colour directly rewrites the text field in lower-case #aarrggbb.
        WINDOW_PART(window, colorPicker)->SetColor(0x4000FF00);
        QCOMPARE(extras.TextField()->text(), QStringLiteral("#4000ff00"));
        QCOMPARE(extras.Compare()->NewColor(), TAlphaColor(0x4000FF00));
        // A click on the old colour brings it back.
        extras.Compare()->resize(140, 56);
        QTest::mouseClick(extras.Compare(), Qt::LeftButton, {}, extras.Compare()->OldSwatch().center());
        QCOMPARE(WINDOW_PART(window, colorPicker)->Color(), TAlphaColor(0xFF000000));
        QCOMPARE(extras.TextField()->text(), QStringLiteral("#ff000000"));
    }

    void textThatIsNoColourChangesNothing()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TPickerExtras &extras = window.Picker().Extras();
        Open(window, WINDOW_PART(window, edtText), "ff0000ff");
        extras.TextField()->setFocus();
        extras.TextField()->selectAll();
        // 300 lies outside rgb's 0 to 255 range, so the text is refused: the panel keeps its
        // colour, the text stays as typed, Enter does not close the overlay, and the reason label
        // quotes the value.
        QTest::keyClicks(extras.TextField(), "rgb(300, 0, 0)");
        QTest::keyClick(extras.TextField(), Qt::Key_Enter);
        QVERIFY(WINDOW_PART(window, rectPickerBase)->isVisible());
        QCOMPARE(WINDOW_PART(window, colorPicker)->Color(), TAlphaColor(0xFF0000FF));
        QCOMPARE(extras.TextField()->text(), QStringLiteral("rgb(300, 0, 0)"));
        QVERIFY2(extras.Reason()->text().contains(QStringLiteral("「300」")), qPrintable(extras.Reason()->text()));
        TestSupport::SaveRendered(window.grab().toImage(), "picker-text-refused.png");

        // Escape still cancels from the field.
        QTest::keyClick(extras.TextField(), Qt::Key_Escape);
        // Escape closes the overlay without writing, so the edit keeps ff0000ff.
        QVERIFY(!WINDOW_PART(window, rectPickerBase)->isVisible());
        QCOMPARE(WINDOW_PART(window, edtText)->text(), QStringLiteral("ff0000ff"));
    }

    void markersStayInsideThePanel_data()
    {
        QTest::addColumn<uint>("color");
        QTest::newRow("white, area top left") << 0xFFFFFFFFu;
        QTest::newRow("clear red, area top right, hue top, alpha bottom") << 0x00FF0000u;
        QTest::newRow("black, area bottom left") << 0xFF000000u;
    }

    void markersStayInsideThePanel()
    {
        QFETCH(uint, color);
        TColorPanel panel;
        panel.resize(292, 292);
        // A grey first, so that SetColor(color) is a real change even for white, the colour the
        // panel starts on.
        panel.SetColor(0xFF808080);
        panel.SetColor(color);
        const QImage image = panel.grab().toImage();
        TestSupport::SaveRendered(image, QStringLiteral("colour-panel-%1.png").arg(color, 8, 16, QLatin1Char('0')));
        // The ring reaches 6.5 pixels from its centre, the track lines 2
        // pixels past the track and 1.5 above and below their row.
        QVERIFY(panel.rect().contains(panel.ColorArea().adjusted(-7, -7, 7, 7)));
        QVERIFY(panel.rect().contains(panel.HueTrack().adjusted(-2, -2, 2, 2)));
        QVERIFY(panel.rect().contains(panel.AlphaTrack().adjusted(-2, -2, 2, 2)));
        if (color == 0xFFFFFFFF) {
            // The ring's dark outer edge left of and above the top-left
            // corner, where the panel's edges would cut it: the pixels from
            // 6 to 7 away from its centre (which lies on pixel corners).
            const QPoint mark = panel.ColorArea().topLeft();
            for (const QPoint offset : {QPoint(-7, 0), QPoint(0, -7)})
                QVERIFY(qGray(image.pixel(mark + offset)) < 96);
        }
    }

    void aPressBesideTheAreaTakesItsEdge()
    {
        TColorPanel panel;
        panel.resize(292, 292);
        panel.SetColor(0xFFFF0000);
        // A press at x 1, left of the colour area and near the bottom, takes the area's left and
        // bottom edges; from red this gives opaque black.
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(1, panel.height() - 2));
        QCOMPARE(panel.Color(), TAlphaColor(0xFF000000));
        // A press on the last row under the alpha track takes the track's bottom end, alpha 0.
        QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(panel.AlphaTrack().center().x(), panel.height() - 1));
        QCOMPARE(panel.Color() >> 24, 0u);
    }

    // Nothing of the window shows through the column beside the panel.
    void sideColumnIsOpaque()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Open(window, WINDOW_PART(window, edtBody), "ff336699");
        const QWidget *column = WINDOW_PART(window, layoutPickerRightBase);
        const QRect columnArea(column->mapTo(&window, QPoint(0, 0)), column->size());
        // The column is grabbed while the window is under it; every other direct child of the
        // central widget is then hidden, and an unchanged grab shows nothing of them came through.
        const QImage overWindow = window.grab(columnArea).toImage();
        TestSupport::SaveRendered(window.grab().toImage(), "picker-side-column.png");
        const QWidget *overlay = WINDOW_PART(window, rectPickerBase);
        for (QWidget *beneath : window.centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (beneath != overlay)
                beneath->hide();
        QCOMPARE(window.grab(columnArea).toImage(), overWindow);
    }

    // Tab walks the colour area and both tracks between the widgets before
    // and after the panel; the focused part is framed.
    void tabWalksThePanelsParts()
    {
        QWidget window;
        auto *before = new QLineEdit(&window);
        auto *panel = new TColorPanel(&window);
        auto *after = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *widget : {static_cast<QWidget *>(before), static_cast<QWidget *>(panel), static_cast<QWidget *>(after)})
            layout->addWidget(widget);
        panel->setFixedSize(292, 292);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        using TPart = TColorPanel::TPart;
        // Each key goes to whichever widget has focus, as a real Tab would.
        const auto press = [](Qt::Key AKey) { QTest::keyClick(QApplication::focusWidget(), AKey); };
        press(Qt::Key_Tab);
        QVERIFY(panel->hasFocus());
        QCOMPARE(panel->FocusPart(), TPart::Area);
        press(Qt::Key_Tab);
        QCOMPARE(panel->FocusPart(), TPart::Hue);
        const QImage framed = panel->grab().toImage();
        TestSupport::SaveRendered(framed, "colour-panel-hue-focused.png");
        const QColor highlight = panel->palette().color(QPalette::Highlight);
        const QRect hue = panel->HueTrack();
        // The focus frame is drawn 4 pixels left of the focused track in the highlight colour, and
        // not beside the colour area on the same row.
        QCOMPARE(framed.pixelColor(hue.left() - 4, hue.center().y()), highlight);
        QVERIFY(framed.pixelColor(panel->ColorArea().left() - 4, hue.center().y()) != highlight);
        press(Qt::Key_Tab);
        QCOMPARE(panel->FocusPart(), TPart::Alpha);
        press(Qt::Key_Tab);
        QVERIFY(after->hasFocus());
        // Once focus leaves the panel, the frame is gone.
        QVERIFY(panel->grab().toImage().pixelColor(hue.left() - 4, hue.center().y()) != highlight);
        press(Qt::Key_Backtab);
        QCOMPARE(panel->FocusPart(), TPart::Alpha);
        // Backtab walks the parts in reverse, Alpha, Hue and Area, and then out to the line edit
        // before the panel.
        press(Qt::Key_Backtab);
        press(Qt::Key_Backtab);
        QCOMPARE(panel->FocusPart(), TPart::Area);
        press(Qt::Key_Backtab);
        QVERIFY(before->hasFocus());
        // A press on a track gives the focus to that track.
        QTest::mouseClick(panel, Qt::LeftButton, {}, panel->AlphaTrack().center());
        QVERIFY(panel->hasFocus());
        QCOMPARE(panel->FocusPart(), TPart::Alpha);
    }

    // From opaque red (hue 0, full saturation and brightness).
    void keysMoveTheFocusedPart_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<int>("presses");
        QTest::addColumn<uint>("color");
        // The number of tabs chooses the part: none stays on the area, one reaches hue, and two
        // reach alpha.
        const int area = 0, hue = 1, alpha = 2;
        // Each Shift step takes 10% off brightness, so 255 × 0.8 = 204, that is 0xCC.
        QTest::newRow("area: Shift+Down twice, 80 % brightness") << area << int(Qt::Key_Down) << true << 2 << 0xFFCC0000u;
        // Twenty plain steps take 20% off saturation, raising green and blue to 255 × 0.2 = 51,
        // that is 0x33.
        QTest::newRow("area: Left 20 times, 80 % saturation") << area << int(Qt::Key_Left) << false << 20 << 0xFFFF3333u;
        QTest::newRow("area: Up at the top stays") << area << int(Qt::Key_Up) << false << 1 << 0xFFFF0000u;
        QTest::newRow("area: Page Down is no move") << area << int(Qt::Key_PageDown) << false << 1 << 0xFFFF0000u;
        // Plain hue steps are one degree: 120 reach green. Shift steps are ten: 12 go back from 0
        // round to 240, blue. Page Down 4 times reaches 40 degrees, where green is 40/60 × 255 =
        // 170, that is 0xAA.
        QTest::newRow("hue: Down 120 times, green") << hue << int(Qt::Key_Down) << false << 120 << 0xFF00FF00u;
        QTest::newRow("hue: Shift+Up 12 times comes round to blue") << hue << int(Qt::Key_Up) << true << 12 << 0xFF0000FFu;
        QTest::newRow("hue: Page Down 4 times, 40 degrees") << hue << int(Qt::Key_PageDown) << false << 4 << 0xFFFFAA00u;
        QTest::newRow("hue: Left is no move") << hue << int(Qt::Key_Left) << false << 1 << 0xFFFF0000u;
        // Two Shift steps on alpha take 20 off 255, leaving 235 (0xEB); 30 Page Down presses run
        // past the bottom and stop at 0.
        QTest::newRow("alpha: Shift+Down twice") << alpha << int(Qt::Key_Down) << true << 2 << 0xEBFF0000u;
        QTest::newRow("alpha: Page Down past the bottom") << alpha << int(Qt::Key_PageDown) << false << 30 << 0x00FF0000u;
        QTest::newRow("alpha: Up at the top stays") << alpha << int(Qt::Key_Up) << false << 1 << 0xFFFF0000u;
    }

    void keysMoveTheFocusedPart()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(int, presses);
        QFETCH(uint, color);
        TColorPanel panel;
        panel.resize(292, 292);
        panel.SetColor(0xFFFF0000);
        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        panel.setFocus(Qt::TabFocusReason);
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(&panel, Qt::Key_Tab);
        // The spy is attached after the tabs, so it counts only the key presses, and a colour that
        // ends unchanged must have emitted nothing.
        QSignalSpy changes(&panel, &TColorPanel::ColorChange);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(&panel, Qt::Key(key), shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(panel.Color(), TAlphaColor(color));
        QCOMPARE(changes.isEmpty(), color == 0xFFFF0000u);
    }

    // In the overlay: the keys move the panel, and OK takes what they chose.
    void keysChooseAColourInTheOverlay()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        TColorEdit *edit = WINDOW_PART(window, edtBody);
        Open(window, edit, "ffff0000");
        TColorPanel *panel = WINDOW_PART(window, colorPicker);
        // Focus given by TabFocusReason lands on the area part, where Shift+Down steps brightness
        // from ff0000 to cc0000.
        panel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(panel, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(WINDOW_PART(window, lblColor)->text(), QStringLiteral("ffcc0000"));
        QCOMPARE(window.Picker().Extras().TextField()->text(), QStringLiteral("#ffcc0000"));
        TestSupport::SaveRendered(window.grab().toImage(), "picker-keyboard.png");
        // OK writes the panel's colour to the edit that opened the overlay.
        WINDOW_PART(window, btnOK)->click();
        QCOMPARE(edit->text(), QStringLiteral("ffcc0000"));
    }
};

int main(int argc, char **argv)
{
    // As in the main window tests, a TApplication is built before qExec so the tests run under the
    // program's own application class.
    TApplication application(argc, argv);
    tst_PickerOverlay test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_PickerOverlay.moc"
