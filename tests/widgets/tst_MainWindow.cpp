/*
 * Widget tests for the main window's starting state, for the panel that btnExpand opens and closes
 * beside the fixed-width left column, and for how an exception escaping a queued callback reaches
 * TErrorDisplay. Qt calls init and cleanup around every test function, so each TfrmMain is built
 * on units that were just initialized and are finalized afterwards. The dark style is applied once
 * for the whole run.
 */
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <stdexcept>

class tst_MainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TDarkStyle::Apply(*qApp);
    }

    void init() { TProgramUnits::Initialize(); }
    void cleanup() { TProgramUnits::Finalize(); }

    void firstStart()
    {
        TfrmMain window;
        QCOMPARE(window.windowTitle(), QStringLiteral("[*]Notavell2 Color Designer\u3000Version 1.1.0"));
        QVERIFY(!window.isWindowModified());
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->count(), 8);
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->currentIndex(), 0);
        QCOMPARE(WINDOW_PART(window, cmbbxThemes)->currentText(), QStringLiteral("ピンク"));
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("fff8e8e8"));
        QCOMPARE(WINDOW_PART(window, edtTItle)->text(), QStringLiteral("ffe7a9b1"));
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), QStringLiteral("(default)"));
        QCOMPARE(WINDOW_PART(window, edtName)->text(), QString());
        QCOMPARE(WINDOW_PART(window, edtCreated)->date(), QDate::currentDate());
        QVERIFY(WINDOW_PART(window, rectPickerBase)->isHidden());
    }

    void collapseOnceThenExpand()
    {
        TfrmMain window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Collapsed, only the 640-wide column shows; expanding adds the 320-wide panel, giving
        // 960.
        QCOMPARE(window.centralWidget()->width(), 640);
        TestSupport::SaveRendered(window.grab().toImage(), "mainwindow-collapsed.png");

        WINDOW_PART(window, btnExpand)->click();
        QCOMPARE(window.centralWidget()->width(), 960);
        QVERIFY(WINDOW_PART(window, btnExpand)->isVisible());
        QCOMPARE(WINDOW_PART(window, layoutRIght)->width(), 320);
        TestSupport::SaveRendered(window.grab().toImage(), "mainwindow-expanded.png");

        // A later activation (after a dialog, say) keeps the panel open.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.centralWidget()->width(), 960);
        // Nothing is squeezed: the window is no narrower than what it shows.
        QCOMPARE(window.minimumWidth(), 960);

        // Large, the column and the panel stay together in the middle.
        window.resize(1400, 700);
        // QTRY_COMPARE keeps processing events until the width matches, since the layout follows
        // the resize through the event loop.
        QTRY_COMPARE(window.centralWidget()->width(), 1400);
        const QRect left = WINDOW_PART(window, layoutLeft)->geometry();
        const QRect panel = WINDOW_PART(window, layoutRIght)->geometry();
        QCOMPARE(panel.left(), left.right() + 1);
        // With the 960 pixels of column and panel centred in 1400, the left column starts at (1400
        // - 960) / 2 = 220.
        QCOMPARE(left.left(), (1400 - 960) / 2);
        TestSupport::SaveRendered(window.grab().toImage(), "mainwindow-large.png");

        // The toggle closes the panel again.
        WINDOW_PART(window, btnExpand)->click();
        QVERIFY(WINDOW_PART(window, layoutRIght)->isHidden());
        QCOMPARE(window.minimumWidth(), 640);
    }

    void escapedErrorIsShownAndProgramGoesOn()
    {
        QStringList shown;
        // The display is replaced by a lambda that collects messages so the test can see what
        // would be shown; it is reset to an empty function before the checks.
        TErrorDisplay::SetDisplay([&](const QString &AMessage) { shown << AMessage; });
        QObject receiver;
        bool after = false;
        // The first timer throws out of the event loop; the second, 5 ms later, can only set the
        // flag if the loop kept running after the exception, and QTRY_VERIFY waits for that.
        QTimer::singleShot(0, &receiver, [] { throw std::runtime_error("ファイルを開けません"); });
        QTimer::singleShot(5, &receiver, [&] { after = true; });
        QTRY_VERIFY(after);
        TErrorDisplay::SetDisplay({});
        QCOMPARE(shown, QStringList{"ファイルを開けません"});
    }
};

int main(int argc, char **argv)
{
    // A TApplication is built before qExec instead of using QTEST_MAIN, so the tests run under the
    // program's own application class.
    TApplication application(argc, argv);
    tst_MainWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_MainWindow.moc"
