/*
 * Checks what a user sees at once in the dark-styled main window. It covers the expand handle's
 * click area and arrow, the theme drop-down's row limit, and opacity changes by key, wheel and
 * spin button. It also covers file-dialog filter conversion, middle elision of long paths, palette
 * contrast, and text clearance from embedded field buttons. init and cleanup initialize and
 * finalize the program units around every test, so each window starts from the same theme set.
 * Several tests save enlarged screenshots through TestSupport::SaveRendered for people to look at;
 * no check reads those files.
 */
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "colour/Contrast.h"
#include "controls/ColorEdit.h"
#include "controls/ExpandHandle.h"
#include "controls/PathLabel.h"
#include "platform/DarkFusionStyle.h"
#include "platform/DarkStyle.h"
#include "platform/FileDialog.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Turns each colour into luminance through the sRGB conversion, then returns the ratio of the two.
// The tests require at least 4.5.
double ContrastOf(const QColor &AFore, const QColor &ABack)
{
    const auto luminance = [](const QColor &AColor) { return Contrast::Luminance(Srgb::FromColor(AColor.rgba())); };
    return Contrast::Ratio(luminance(AFore), luminance(ABack));
}

// Sends a synthetic vertical wheel event straight to the widget at local point (5, 5). Qt counts
// 120 angle-delta units per wheel notch.
void Wheel(QWidget *AWidget, int ADelta)
{
    QWheelEvent event(QPointF(5, 5), AWidget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(AWidget, &event);
}

// A part of the window enlarged four times, for people to look at.
QImage Enlarged(QWidget *AWidget, const QRect &ARect)
{
    const QImage part = AWidget->grab(ARect).toImage();
    // FastTransformation keeps each pixel as a sharp 4 x 4 block, so edges stay visible.
    return part.scaled(part.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

// What a user sees at once in the main window: the expand handle, the theme
// list's rows, the opacity controls, the file path, the dark fields.
class tst_WindowPolish : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    void init() { TProgramUnits::Initialize(); }
    void cleanup() { TProgramUnits::Finalize(); }

    // The touch area is 14 x 46 around the 6 x 22 button, a margin of 4 left and right and 12
    // above and below. So (-4, -12) and (9, 33) are its outermost corner pixels, and rows -13 and
    // 34 fall one pixel outside.
    void expandHandleTouchArea_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("expands");
        // Offsets from the top-left corner of the drawn 6 x 22 button.
        QTest::newRow("on the button") << QPoint(3, 11) << true;
        QTest::newRow("4 left, 12 above") << QPoint(-4, -12) << true;
        QTest::newRow("4 right, 12 below") << QPoint(6 + 3, 22 + 11) << true;
        QTest::newRow("13 above") << QPoint(3, -13) << false;
        QTest::newRow("13 below") << QPoint(3, 22 + 12) << false;
    }

    // Clicks whatever child sits on top at the point, so the row proves the handle, not another
    // widget, receives the click. Expanding widens the central widget from 640 to 960.
    void expandHandleTouchArea()
    {
        QFETCH(QPoint, offset);
        QFETCH(bool, expands);
        TfrmMain window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *handle = qobject_cast<TExpandHandle *>(WINDOW_PART(window, btnExpand));
        QVERIFY(handle);
        QCOMPARE(handle->VisibleRect().size(), QSize(6, 22));
        // The whole touch area lies inside the collapsed window.
        const QRect touch(handle->mapTo(&window, QPoint(0, 0)), handle->size());
        QVERIFY(window.rect().contains(touch));
        QCOMPARE(touch.size(), QSize(14, 46));

        const QPoint point = handle->mapTo(&window, handle->VisibleRect().topLeft() + offset);
        QWidget *target = window.childAt(point);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, point));
        QCOMPARE(window.centralWidget()->width(), expands ? 960 : 640);
    }

    // The middle pixel of the drawn button must contrast with the button colour by at least 4.5,
    // which holds only where the arrow is drawn.
    void expandHandleShowsArrow()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TExpandHandle *handle = WINDOW_PART(window, btnExpand);
        const QImage picture = handle->grab().toImage();
        // The arrow's body, in the button text colour, sits in the button's middle.
        const QColor middle = picture.pixelColor(handle->VisibleRect().center());
        QVERIFY2(ContrastOf(middle, handle->palette().color(QPalette::Button)) >= 4.5, qPrintable(middle.name()));
        // Widens the picture 20 to the left and 10 above and below, so the handle is seen with its
        // surroundings.
        const QRect around = QRect(handle->mapTo(&window, QPoint(0, 0)), handle->size()).adjusted(-20, -10, 0, 10);
        TestSupport::SaveRendered(Enlarged(&window, around), "polish-expand-handle.png");
    }

    void themeListDropsDownAtMostSixteenRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        QTest::newRow("built-in eight") << 8 << 8;
        QTest::newRow("sixteen") << 16 << 16;
        QTest::newRow("thirty") << 30 << 16;
    }

    // Adds numbered placeholder themes up to the row count, opens the drop-down and counts the
    // rows that lie wholly inside its viewport. With 30 rows, 16 are shown and the scroll bar
    // appears. With 8 or 16 rows, all of them fit and there is no scroll bar.
    void themeListDropsDownAtMostSixteenRows()
    {
        QFETCH(int, rows);
        QFETCH(int, shown);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QComboBox *list = WINDOW_PART(window, cmbbxThemes);
        while (list->count() < rows)
            list->addItem(QStringLiteral("テーマ %1").arg(list->count() + 1));
        list->showPopup();
        QAbstractItemView *view = list->view();
        // The popup opens asynchronously, so visibility is polled.
        QTRY_VERIFY(view->isVisible());
        // The last row that the drop-down shows whole.
        const QRect viewport = view->viewport()->rect();
        int whole = 0;
        // Stops at the first row that is cut off or missing.
        while (whole < rows && viewport.contains(view->visualRect(list->model()->index(whole, 0))))
            ++whole;
        QCOMPARE(whole, shown);
        QCOMPARE(view->verticalScrollBar()->isVisible(), rows > shown);
        if (rows == 30)
            TestSupport::SaveRendered(view->window()->grab().toImage(), "polish-theme-list.png");
        list->hidePopup();
    }

    // An arrow key moves 1, a page key 10, and a wheel notch of 120 moves 1. Two half notches add
    // up to one step, but a single half notch moves nothing.
    void opacitySteps_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        // The first theme starts at 50 %.
        QTest::newRow("right arrow") << "Right" << "51";
        QTest::newRow("left arrow") << "Left" << "49";
        QTest::newRow("page up") << "PageUp" << "60";
        QTest::newRow("page down") << "PageDown" << "40";
        QTest::newRow("wheel notch up") << "wheel 120" << "51";
        QTest::newRow("wheel notch down") << "wheel -120" << "49";
        QTest::newRow("two half notches") << "wheel 60 60" << "51";
        QTest::newRow("half a notch") << "wheel 60" << "50";
        QTest::newRow("spin up") << "up" << "51";
        QTest::newRow("spin down") << "down" << "49";
    }

    // Applies the row's input to the slider or to the spin buttons embedded in the opacity field.
    // It then checks both the shown number and the stored fraction.
    void opacitySteps()
    {
        QFETCH(QString, input);
        QFETCH(QString, shown);
        TfrmMain window;
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("50"));
        const QStringList words = input.split(u' ');
        // The two spin arrows are QToolButton children of the opacity field; they are found by
        // arrow type, not by order.
        const auto spin = WINDOW_PART(window, edtOpacity)->findChildren<QToolButton *>();
        if (words.first() == u"wheel") {
            for (const QString &delta : words.mid(1))
                Wheel(WINDOW_PART(window, trackOpacity), delta.toInt());
        } else if (words.first() == u"up" || words.first() == u"down") {
            // Stacked as in a spin box: up above down.
            QCOMPARE(spin.size(), 2);
            QToolButton *up = spin.at(0)->arrowType() == Qt::UpArrow ? spin.at(0) : spin.at(1);
            QToolButton *down = up == spin.at(0) ? spin.at(1) : spin.at(0);
            QCOMPARE(up->mapTo(WINDOW_PART(window, edtOpacity), QPoint()).x(), down->mapTo(WINDOW_PART(window, edtOpacity), QPoint()).x());
            QVERIFY(up->mapTo(WINDOW_PART(window, edtOpacity), QPoint()).y() < down->mapTo(WINDOW_PART(window, edtOpacity), QPoint()).y());
            (words.first() == u"up" ? up : down)->click();
        } else {
            const QMap<QString, Qt::Key> keys{{"Right", Qt::Key_Right}, {"Left", Qt::Key_Left},
                                              {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}};
            QTest::keyClick(WINDOW_PART(window, trackOpacity), keys.value(words.first()));
        }
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), shown);
        // The first theme's stored 0 shows as 50 and stays 0 while nothing moved.
        QCOMPARE(TColorThemes::Items(0).FBackOpacity, shown == u"50" ? 0.0f : shown.toFloat() / 100);
    }

    // Pipe-separated name and pattern pairs become name filters joined by ";;". A name that
    // already ends in its patterns is kept as it is, and ";"-separated patterns are joined with
    // spaces. Other parentheses in a name do not count as patterns, so the patterns are still
    // appended.
    void imageFilterNames_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("names");
        QTest::newRow("bare names") << "Json|*.json|txt|*.txt" << "Json (*.json);;txt (*.txt)";
        QTest::newRow("names with patterns") << "PNG (*.png)|*.png|Jpeg (*.jpg)|*.jpg|All (*.*)|*.*"
                                             << "PNG (*.png);;Jpeg (*.jpg);;All (*.*)";
        QTest::newRow("several patterns") << "Pictures|*.png;*.jpg" << "Pictures (*.png *.jpg)";
        QTest::newRow("other parentheses") << "PNG (lossless)|*.png" << "PNG (lossless) (*.png)";
    }

    void imageFilterNames()
    {
        QFETCH(QString, filter);
        QFETCH(QString, names);
        QCOMPARE(TFileDialog(TFileDialog::TKind::Open, filter, QStringLiteral(".png")).NameFilter(), names);
    }

    void longPathElidedInTheMiddle_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("elided");
        QTest::newRow("short") << QStringLiteral("/home/user/themes.json") << false;
        QTest::newRow("two lines") << QStringLiteral("/home/user/") + QString(40, u'a') + QStringLiteral("/themes.json") << false;
        QTest::newRow("very long") << QStringLiteral("/home/user/") + QString(200, u'b') + QStringLiteral("/色見本.json") << true;
        QTest::newRow("long name without separators") << QString(300, u'x') + QStringLiteral(".json") << true;
    }

    // The label keeps the full path as its text and tooltip but shows at most two lines, each
    // fitting the width. Short paths wrap without losing characters. Long ones keep the start and
    // the end around an ellipsis.
    void longPathElidedInTheMiddle()
    {
        QFETCH(QString, path);
        QFETCH(bool, elided);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TPathLabel *label = WINDOW_PART(window, textFilePath);
        label->setText(path);
        QCOMPARE(label->text(), path);
        QCOMPARE(label->toolTip(), path);
        const QStringList lines = label->ShownLines();
        QVERIFY(lines.size() <= 2);
        for (const QString &line : lines)
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->width(), qPrintable(line));
        // Joined lines equal the path exactly when nothing was elided, so wrapping neither drops
        // nor adds characters.
        QCOMPARE(lines.join(QString()) == path, !elided);
        if (elided) {
            // The start and the file name stay; the ellipsis stands for the middle.
            QVERIFY(path.startsWith(lines.first()));
            QVERIFY(lines.last().startsWith(u'\u2026'));
            QVERIFY(path.endsWith(lines.last().mid(1)));
            // The last line must hold more than the ellipsis plus about the file name. For
            // "/色見本.json" (9 characters), that means at least one directory character as well.
            QVERIFY(lines.last().size() > 10);
            // The label's geometry is relative to its parent, so it is moved into window
            // coordinates before grabbing.
            TestSupport::SaveRendered(Enlarged(&window, label->geometry().translated(label->parentWidget()->mapTo(&window, QPoint()))),
                                      "polish-long-path.png");
        }
    }

    // Each text role must reach a ratio of 4.5 against its background, disabled text included. The
    // field border must reach it against both Window and Base. The border must also appear in real
    // pixels, at the left edge of a text field and of the check box's indicator.
    void darkFieldsReadable()
    {
        const QPalette palette = QApplication::palette();
        using P = QPalette;
        for (const auto &[fore, back] : {std::pair{P::Text, P::Base}, std::pair{P::WindowText, P::Window},
                                         std::pair{P::ButtonText, P::Button}, std::pair{P::PlaceholderText, P::Base}})
            QVERIFY2(ContrastOf(palette.color(fore), palette.color(back)) >= 4.5, qPrintable(palette.color(fore).name()));
        QVERIFY(ContrastOf(palette.color(P::Disabled, P::Text), palette.color(P::Window)) >= 4.5);
        for (const P::ColorRole back : {P::Window, P::Base})
            QVERIFY(ContrastOf(TDarkFusionStyle::FieldBorder(), palette.color(back)) >= 4.5);

        // The border is really drawn: the left edge of a text field and of
        // the check box's frame.
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage field = WINDOW_PART(window, edtBackFile)->grab().toImage();
        QCOMPARE(field.pixelColor(0, field.height() / 2), TDarkFusionStyle::FieldBorder());
        QCheckBox *check = WINDOW_PART(window, chbxRelative);
        QStyleOptionButton option;
        option.initFrom(check);
        // The indicator rectangle comes from the style, so the sampled pixel follows its layout
        // rather than a fixed offset.
        const QRect box = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        const QImage checkPicture = check->grab().toImage();
        QCOMPARE(checkPicture.pixelColor(box.left(), box.center().y()), TDarkFusionStyle::FieldBorder());
        // Checked only after the pixel test, for the saved picture.
        check->setChecked(true);
        TestSupport::SaveRendered(Enlarged(&window, QRect(380, 270, 250, 120)), "polish-dark-fields.png");
        TestSupport::SaveRendered(Enlarged(&window, QRect(385, 4, 250, 40)), "polish-theme-buttons.png");
        TestSupport::SaveRendered(window.grab().toImage(), "polish-mainwindow.png");
    }

    // The text of a field with embedded buttons stops clear of them, the
    // cursor at its end included; eight digits fit a colour field whole.
    void textClearsTheEmbeddedButtons_data()
    {
        // field is the widget's object name; whole means the text fits, so moving the cursor to
        // the end must not scroll it.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("colour field, eight wide digits") << "edtBody" << "ffffffff" << true;
        QTest::newRow("colour field, eight narrow digits") << "edtLink" << "11111111" << true;
        QTest::newRow("picture path longer than the field") << "edtBackFile" << QString(120, u'W') << false;
    }

    // Finds the leftmost visible embedded button and locates the text's ink by comparing the field
    // with an empty rendering of itself. It checks a gap of at least 4 pixels before the buttons
    // at rest and 3 while editing with the cursor at the end.
    void textClearsTheEmbeddedButtons()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        // A flash time of 0 stops the cursor blinking, so two grabs of the same state draw the
        // same pixels.
        QApplication::setCursorFlashTime(0);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *edit = window.findChild<TButtonEdit *>(field);
        QVERIFY(edit);
        int buttonsLeft = edit->width();
        // Only visible direct children count; with none, the limit stays the field's full width.
        for (const QWidget *button : edit->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (button->isVisible())
                buttonsLeft = std::min(buttonsLeft, button->x());
        // Where the text's ink lies: the columns left of the buttons that
        // differ from the empty field.
        const auto inkColumns = [&] {
            const QImage empty = [&] {
                const QString kept = edit->text();
                edit->clear();
                const QImage image = edit->grab().toImage();
                edit->setText(kept);
                return image;
            }();
            const QImage shown = edit->grab().toImage();
            // Starting values mean no ink was found: left stays at buttonsLeft and right at -1.
            int left = buttonsLeft, right = -1;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < buttonsLeft; ++x)
                    if (shown.pixel(x, y) != empty.pixel(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            return std::pair{left, right};
        };
        edit->clearFocus();
        edit->setText(text);
        edit->home(false);
        // At rest the field has no focus and shows the text from its start.
        const auto [leftAtRest, rightAtRest] = inkColumns();
        edit->setFocus();
        edit->end(false);
        const auto [leftEditing, rightEditing] = inkColumns();
        TestSupport::SaveRendered(Enlarged(edit, edit->rect()), QStringLiteral("polish-field-%1.png").arg(field));
        QVERIFY2(rightAtRest <= buttonsLeft - 4, qPrintable(QString::number(buttonsLeft - rightAtRest)));
        QVERIFY2(rightEditing <= buttonsLeft - 3, qPrintable(QString::number(buttonsLeft - rightEditing)));
        if (whole)
            QCOMPARE(leftEditing, leftAtRest);
    }
};

// QTEST_MAIN supplies a QApplication, as the widget tests need.
QTEST_MAIN(tst_WindowPolish)
#include "tst_WindowPolish.moc"
