#include "app/ProgramUnits.h"
#include "controls/BackgroundImage.h"
#include "controls/PreviewNote.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QApplication>
#include <QScreen>
#include <QComboBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The window as a person uses it from the keyboard: one Tab order through
// what is visible, the standard shortcuts, and a preview that shows what
// the notes application paints.
class tst_Keyboard : public QObject
{
    Q_OBJECT

    static void ShowActive(TfrmMain &AWindow)
    {
        AWindow.show();
        AWindow.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&AWindow));
    }

    // The names of the widgets Tab visits from the theme list until it
    // comes back there (a "..." button is named after its field).
    static QStringList TabWalk(TfrmMain &AWindow)
    {
        QComboBox *start = WINDOW_PART(AWindow, cmbbxThemes);
        start->setFocus(Qt::TabFocusReason);
        QStringList stops;
        for (int i = 0; i < 60; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            if (focus == start)
                return stops;
            QString name = focus->objectName();
            if (name.isEmpty() && focus->parentWidget())
                name = focus->parentWidget()->objectName() + "…";
            stops << name;
        }
        return stops << "(no way back to the theme list)";
    }

private Q_SLOTS:
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    void init() { TProgramUnits::Initialize(); }
    void cleanup() { TProgramUnits::Finalize(); }

    void tabReachesEveryVisibleControlInReadingOrder()
    {
        TfrmMain window;
        ShowActive(window);
        const QStringList column{"btnEditName", "btnAdd", "btnDelete", "edtTItle", "edtTItle…", "edtBody", "edtBody…",
                                 "edtTitleText", "edtTitleText…", "edtText", "edtText…", "badge_button",
                                 "edtButtonNormal", "edtButtonNormal…", "edtButtonHover", "edtButtonHover…",
                                 "badge_link", "edtLink", "edtLink…", "cmbbxColorVision", "edtBackFile",
                                 "edtBackFile…", "chbxRelative", "trackOpacity", "edtOpacity", "btnLoad",
                                 "btnSave", "btnExpand"};
        // Collapsed: the panel's fields are hidden and never take the focus.
        // The built-in pink theme's button and link colours fail, so their
        // badges offer a fix; the others, and 画像から配色 without a
        // picture, are disabled and skipped, as are undo and redo with
        // nothing to undo.
        QCOMPARE(TabWalk(window), column);
        QVERIFY(WINDOW_PART(window, edtAuthor)->isHidden() || !WINDOW_PART(window, edtAuthor)->isVisibleTo(&window));

        // Space on the toggle opens the panel; its fields follow, and the
        // date field passes Tab on.
        WINDOW_PART(window, btnExpand)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(WINDOW_PART(window, btnExpand), Qt::Key_Space);
        QVERIFY(WINDOW_PART(window, layoutRIght)->isVisible());
        const QStringList panel{"qt_tabwidget_tabbar", "edtName", "edtAuthor", "edtCopyright", "edtCreated", "edtRemarks"};
        QCOMPARE(TabWalk(window), column + panel);
        TestSupport::SaveRendered(window.grab().toImage(), "keyboard-panel-open.png");
        // The gallery's page in place of the information fields.
        WINDOW_PART(window, tabsRight)->setCurrentWidget(WINDOW_PART(window, pageGallery));
        const QStringList gallery{"qt_tabwidget_tabbar", "lstGallery",      "btnDuplicate", "btnImport",
                                  "btnDarkVariant",      "btnLightVariant", "btnFromBody"};
        QCOMPARE(TabWalk(window), column + gallery);
        WINDOW_PART(window, tabsRight)->setCurrentWidget(WINDOW_PART(window, pageInfo));

        // And closes it again; after an edit, undo is on the way.
        QTest::keyClick(WINDOW_PART(window, btnExpand), Qt::Key_Space);
        QVERIFY(!WINDOW_PART(window, layoutRIght)->isVisible());
        window.Document().SetMetadata(TMetadataField::Author, "me");
        QStringList edited = column;
        edited.insert(edited.indexOf("btnSave"), "btnUndo");
        QCOMPARE(TabWalk(window), edited);
    }

    void typingInTheHiddenPanelIsImpossible()
    {
        TfrmMain window;
        ShowActive(window);
        WINDOW_PART(window, edtOpacity)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "x");
        QCOMPARE(TColorThemes::Author, QString());
        QCOMPARE(TColorThemes::Name, QString());
    }

    void ctrlSSavesTheOpenFileWithoutADialog()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("mine.json");
        TfrmMain window;
        ShowActive(window);
        window.Document().SaveAs(path);
        QCOMPARE(window.windowTitle(), QStringLiteral("mine.json[*] – Notavell2 Color Designer\u3000Version 1.1.0"));
        int dialogs = 0;
        TFileDialog::SetChooser([&dialogs](const TFileDialog &) {
            ++dialogs;
            return QString();
        });
        window.Document().SetColor(0, TColorSlot::Body, 0xFF102030, "test");
        QVERIFY(window.isWindowModified());
        QTest::keySequence(&window, QKeySequence::Save);
        TFileDialog::SetChooser({});
        QCOMPARE(dialogs, 0);
        QVERIFY(!window.isWindowModified());
        QVERIFY(TestSupport::ReadBytes(path).contains(QByteArray::number(0xFF102030u)));
    }

    void shortcutsShowInTooltips()
    {
        TfrmMain window;
        QVERIFY(WINDOW_PART(window, btnSave)->toolTip().contains("Ctrl+S"));
        QVERIFY(WINDOW_PART(window, btnLoad)->toolTip().contains("Ctrl+O"));
        QVERIFY(WINDOW_PART(window, btnEditName)->toolTip().contains("F2"));
    }

    void storedZeroOpacityShowsNoPicture()
    {
        QTemporaryDir dir;
        TColorTheme theme = TColorThemes::Items(0);
        TfrmMain plain;
        ShowActive(plain);
        const QImage without = WINDOW_PART(plain, layoutPreviewBase)->grab().toImage();
        plain.hide();

        theme.FBackFile = TestSupport::MakePicture(dir.filePath("back.png"));
        theme.FBackOpacity = 0;
        TColorThemes::SetItems(0, theme);
        TfrmMain window;
        ShowActive(window);
        QTRY_VERIFY(!WINDOW_PART(window, layoutPreviewBase)->imgBack->Bitmap().isNull());
        QCOMPARE(WINDOW_PART(window, edtOpacity)->text(), QStringLiteral("0"));
        QCOMPARE(WINDOW_PART(window, layoutPreviewBase)->grab().toImage(), without);
    }

    void visionSwitchRepaintsAPreviewWithAPicture()
    {
        QTemporaryDir dir;
        TColorTheme theme = TColorThemes::Items(0);
        theme.FBackFile = TestSupport::MakePicture(dir.filePath("back.png"));
        theme.FBackOpacity = 1;
        TColorThemes::SetItems(0, theme);
        TfrmMain window;
        ShowActive(window);
        TPreviewNote *preview = WINDOW_PART(window, layoutPreviewBase);
        // The picture read for the note's final size, with none still to come.
        QTRY_VERIFY(!preview->IsReadingPicture() && !preview->imgBack->Bitmap().isNull());
        QComboBox *vision = window.findChild<QComboBox *>("cmbbxColorVision");
        // What the screen shows, not a fresh render of the preview: the
        // repaint requests the switch made, and only those, have been painted.
        const auto shown = [&] {
            QCoreApplication::processEvents();
            const QPoint at = preview->mapToGlobal(QPoint());
            return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), preview->width(), preview->height()).toImage();
        };
        const QImage normal = shown();
        QList<QImage> seen;
        for (int mode = 1; mode < vision->count(); ++mode) {
            vision->setCurrentIndex(mode);
            seen << shown();
            QVERIFY2(seen.last() != normal, qPrintable(vision->currentText()));
            QVERIFY(!seen.contains(normal));
        }
        vision->setCurrentIndex(0);
        QCOMPARE(shown(), normal);
        // Switching theme in a simulated mode shows the new theme simulated.
        vision->setCurrentIndex(vision->count() - 1);
        WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(1);
        const QImage grey = shown();
        QCOMPARE(grey.pixelColor(grey.width() / 2, grey.height() - 10).saturation(), 0);
    }
};

QTEST_MAIN(tst_Keyboard)
#include "tst_Keyboard.moc"
