/*
 * Qt Test suite that drives a whole TfrmMain window through its colour conveniences: colour paste
 * and copy with alpha, the colour field context menu, colours dragged between fields and from
 * swatches, the eyedropper over the preview and over the screen, the recent-files menu on the open
 * button, and dropped theme sets and pictures. Each test builds its own window. init resets
 * program units, the collected errors and the settings file, and cleanup removes the screen
 * grabber and save-question hooks, so no test sees another's state. Many tests read the undo
 * history's length before and after an action: an accepted change must add one step and a refused
 * one none.
 */
#include "app/ColorFieldMenu.h"
#include "app/ProgramUnits.h"
#include "app/comfort/ColorClipboard.h"
#include "app/comfort/Comfort.h"
#include "app/comfort/Eyedropper.h"
#include "app/comfort/FieldSwatches.h"
#include "app/comfort/RecentFilesMenu.h"
#include "app/comfort/StatusLine.h"
#include "app/frmMain.h"
#include "controls/ColorEdit.h"
#include "controls/ColorMime.h"
#include "controls/ColorSwatch.h"
#include "controls/BackgroundImage.h"
#include "controls/PreviewNote.h"
#include "controls/Rectangle.h"
#include "controls/URLMemo.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "platform/ErrorDisplay.h"
#include "platform/FileDialog.h"
#include "platform/Question.h"
#include "platform/ScreenGrab.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sends a drag of AData over APos of ATarget and drops it there; true when
// the drop was taken.
bool DropOn(QWidget *ATarget, const QPoint &APos, QMimeData *AData)
{
    // The unique_ptr owns the mime data, so it is freed on every return, including the early one
    // after a refused enter. Both events only borrow it.
    const std::unique_ptr<QMimeData> owned(AData);
    QDragEnterEvent enter(APos, Qt::CopyAction | Qt::MoveAction, AData, Qt::LeftButton, {});
    QCoreApplication::sendEvent(ATarget, &enter);
    // As in a real drag, the drop is only sent when the target accepted the enter event. Otherwise
    // the result is false.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(APos, Qt::CopyAction | Qt::MoveAction, AData, Qt::LeftButton, {});
    QCoreApplication::sendEvent(ATarget, &drop);
    // Opening is queued after the drop.
    QCoreApplication::processEvents();
    // Taken from the drop event, so a target that accepts the enter but ignores the drop still
    // gives false.
    return drop.isAccepted();
}

// Mime data with a single local-file URL. The caller passes it to DropOn, which takes ownership.
QMimeData *FileData(const QString &APath)
{
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(APath)});
    return data;
}

} // namespace

class tst_ColourComfort : public QObject
{
    Q_OBJECT

private:
    // Holds the saved theme sets and pictures. It is removed with the test object.
    QTemporaryDir FDir;
    // Filled by the error display hook set in initTestCase and emptied in init, so tests can
    // assert that no error was shown.
    QStringList FErrors;

    static TComfort &Comfort(TfrmMain &AWindow) { return AWindow.Comfort(); }
    static QString Status(TfrmMain &AWindow) { return AWindow.Comfort().StatusLine().Text(); }
    static int Steps(TfrmMain &AWindow) { return AWindow.Document().History().count(); }

    // The file dialog's chooser answers with the path in FDir, the set is saved, and the chooser
    // is reset so later dialogs are not answered by this path.
    QString SaveSet(TfrmMain &AWindow, const QString &AName)
    {
        const QString path = FDir.filePath(AName);
        TFileDialog::SetChooser([path](const TFileDialog &) { return path; });
        AWindow.Files().SaveThemeSet();
        TFileDialog::SetChooser({});
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TDarkStyle::Apply(*qApp);
        // Error messages are collected instead of being displayed.
        TErrorDisplay::SetDisplay([this](const QString &AMessage) { FErrors << AMessage; });
    }
    void init()
    {
        TProgramUnits::Initialize();
        FErrors.clear();
        // Deleting the settings file gives each test fresh settings, such as the empty
        // recent-files list that recentFilesOnTheOpenButton relies on.
        QFile::remove(TDesignerSettings::FileName());
    }
    void cleanup()
    {
        // The hooks hold lambdas that capture test locals by reference, so they must not outlive
        // the test.
        TScreenGrab::SetGrabber({});
        TQuestion::SetSaveChanges({});
        TProgramUnits::Finalize();
    }

    // Each row gives the clipboard text, the expected field text as lower-case ARGB hex (empty
    // when refused) and a fragment the status line must contain when refused. Eight digits are
    // read as ARGB, so "FF000080" keeps FF as alpha. "#0f0" expands to ff00ff00 with full alpha,
    // and the rgba alpha 0.5 becomes 80.
    void paste_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("reason");
        QTest::newRow("#AARRGGBB") << "#80ff0000" << "80ff0000" << "";
        QTest::newRow("eight digits are ARGB") << "FF000080" << "ff000080" << "";
        QTest::newRow("#RGB") << "#0f0" << "ff00ff00" << "";
        QTest::newRow("rgba fraction") << "rgba(0, 0, 255, 0.5)" << "800000ff" << "";
        QTest::newRow("name") << "white" << "ffffffff" << "";
        // Six bare digits are refused rather than read as a colour.
        QTest::newRow("six digits without #") << "123456" << "" << "6 桁";
        QTest::newRow("alpha out of range") << "rgba(0, 0, 0, 300)" << "" << "「300」";
        QTest::newRow("prose") << "see the red one" << "" << "色として読めません";
    }

    void paste()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, field);
        QFETCH(QString, reason);
        TfrmMain window;
        TColorEdit *edit = WINDOW_PART(window, edtBody);
        const QString before = edit->text();
        const int steps = Steps(window);
        QApplication::clipboard()->setText(clipboard);
        edit->setFocus();
        // Ctrl+Shift+V is the colour paste, the shortcut that contextMenuCopiesAndPastes expects
        // on the menu's paste entry.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        if (reason.isEmpty()) {
            QCOMPARE(edit->text(), field);
            // The hex text converts to the stored value: "80ff0000" gives 0x80FF0000, which must
            // equal theme 0's body colour.
            QCOMPARE(TColorThemes::Items(0).FBody, field.toUInt(nullptr, 16));
            QCOMPARE(Steps(window), steps + 1);
            // Undo must bring back the old text, which shows the paste went through the history.
            window.Document().Undo();
            QCOMPARE(edit->text(), before);
        } else {
            QCOMPARE(edit->text(), before);
            QCOMPARE(Steps(window), steps);
            QVERIFY2(Status(window).contains(reason), qPrintable(Status(window)));
        }
    }

    void copyAndPasteKeepAlpha()
    {
        TfrmMain window;
        WINDOW_PART(window, edtLink)->setText("80ff8800");
        WINDOW_PART(window, edtLink)->setFocus();
        QTest::keyClick(WINDOW_PART(window, edtLink), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // Copy puts the colour on the clipboard twice, as text with a leading '#' and as colour
        // data, and both keep the 0x80 alpha.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("#80ff8800"));
        QCOMPARE(qvariant_cast<QColor>(QApplication::clipboard()->mimeData()->colorData()).rgba(), 0x80FF8800u);

        // A plain Ctrl+V of a colour replaces the whole field, as one step.
        const int steps = Steps(window);
        WINDOW_PART(window, edtText)->setFocus();
        // The cursor sits inside the digits, yet a colour paste replaces the whole text instead of
        // inserting at the cursor.
        WINDOW_PART(window, edtText)->setCursorPosition(3);
        QTest::keyClick(WINDOW_PART(window, edtText), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(WINDOW_PART(window, edtText)->text(), QStringLiteral("80ff8800"));
        QCOMPARE(Steps(window), steps + 1);

        // Ctrl+C still copies the selected digits, and Ctrl+V of digits that
        // are no colour pastes them as text.
        WINDOW_PART(window, edtText)->setSelection(2, 4);
        // Selection 2..4 of "80ff8800" is "ff88".
        QTest::keyClick(WINDOW_PART(window, edtText), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ff88"));
        WINDOW_PART(window, edtBody)->setText("");
        WINDOW_PART(window, edtBody)->setFocus();
        // "ff88" is not a colour, so it is pasted as plain text into the emptied field.
        QTest::keyClick(WINDOW_PART(window, edtBody), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ff88"));
    }

    void contextMenuCopiesAndPastes()
    {
        TfrmMain window;
        WINDOW_PART(window, edtTitleText)->setText("cc112233");
        // The menu is built for one field and freed by the unique_ptr.
        std::unique_ptr<QMenu> menu(window.ColorFields().Menu().CreateMenu(*WINDOW_PART(window, edtTitleText)));
        QAction *copy = nullptr;
        QAction *paste = nullptr;
        // Entries are found by their text. Copy is matched by prefix, paste by the whole text.
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(QStringLiteral("色をコピー")))
                copy = action;
            if (action->text() == QStringLiteral("色を貼り付け"))
                paste = action;
        }
        QVERIFY(copy && paste);
        QVERIFY(std::any_of(menu->actions().cbegin(), menu->actions().cend(),
                            [](QAction *AAction) { return AAction->text() == QStringLiteral("スポイトで色を取る"); }));
        QCOMPARE(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
        QCOMPARE(paste->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        menu->adjustSize();
        // Renders the menu into an image through TestSupport.
        TestSupport::SaveRendered(menu->grab().toImage(), "colour-field-menu.png");

        copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("#cc112233"));
        // A menu built for another field pastes the copied colour into that field, alpha included.
        std::unique_ptr<QMenu> other(window.ColorFields().Menu().CreateMenu(*WINDOW_PART(window, edtButtonNormal)));
        for (QAction *action : other->actions())
            if (action->text() == QStringLiteral("色を貼り付け"))
                action->trigger();
        QCOMPARE(WINDOW_PART(window, edtButtonNormal)->text(), QStringLiteral("cc112233"));
        QVERIFY(WINDOW_PART(window, edtButtonNormal)->toolTip().contains(QStringLiteral("ARGB")));
    }

    void dragBetweenFields()
    {
        TfrmMain window;
        // A translucent colour, so the drags below must carry the alpha.
        WINDOW_PART(window, edtTItle)->setText("40a0b0c0");
        const TColorTheme before = TColorThemes::Items(0);
        const int steps = Steps(window);

        // The digits as a field drags them, dropped on another field: a copy.
        auto *digits = new QMimeData;
        digits->setText(WINDOW_PART(window, edtTItle)->text());
        // Plain digits dropped on a field copy the colour: the source field keeps its text, and
        // the target and theme 0's body change in one step.
        QVERIFY(DropOn(WINDOW_PART(window, edtBody), WINDOW_PART(window, edtBody)->rect().center(), digits));
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("40a0b0c0"));
        QCOMPARE(WINDOW_PART(window, edtTItle)->text(), QStringLiteral("40a0b0c0"));
        QCOMPARE(TColorThemes::Items(0).FBody, 0x40A0B0C0u);
        QCOMPARE(Steps(window), steps + 1);

        // From a swatch.
        TColorSwatch *swatch = Comfort(window).Swatches().Swatch(WINDOW_PART(window, edtLink));
        QVERIFY(swatch);
        QCOMPARE(swatch->Color(), TColorThemes::Items(0).FLink);
        // Drag data built from the swatch colour. The field then shows that colour as
        // AlphaColorText writes it, as a second step.
        QVERIFY(DropOn(WINDOW_PART(window, edtText), QPoint(5, 5), TColorMime::Create(swatch->Color())));
        QCOMPARE(WINDOW_PART(window, edtText)->text(), AlphaColorText(before.FLink));
        QCOMPARE(Steps(window), steps + 2);

        // Part of a colour is no colour: refused, nothing changes.
        auto *part = new QMimeData;
        part->setText("a0b0");
        // Four digits are refused at the enter event, so theme 0's hover colour and the history
        // stay as they were.
        QVERIFY(!DropOn(WINDOW_PART(window, edtButtonHover), QPoint(5, 5), part));
        QCOMPARE(TColorThemes::Items(0).FHover, before.FHover);
        QCOMPARE(Steps(window), steps + 2);
    }

    // In the picture row the body is white, but the pick is the picture's green (ff00c000). The
    // eyedropper takes what is painted, not the field value.
    void eyedropperTakesThePaintedColour_data()
    {
        QTest::addColumn<uint>("body");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<uint>("picked");
        QTest::newRow("opaque body") << 0xFF336699u << false << 0xFF336699u;
        QTest::newRow("translucent body keeps its alpha") << 0x80FF0000u << false << 0x80FF0000u;
        QTest::newRow("background picture") << 0xFFFFFFFFu << true << 0xFF00C000u;
    }

    void eyedropperTakesThePaintedColour()
    {
        QFETCH(uint, body);
        QFETCH(bool, picture);
        QFETCH(uint, picked);
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        WINDOW_PART(window, edtBody)->setText(AlphaColorText(body));
        if (picture) {
            QImage green(64, 64, QImage::Format_ARGB32);
            green.fill(QColor(0, 0xC0, 0));
            const QString file = FDir.filePath("green.png");
            QVERIFY(green.save(file));
            WINDOW_PART(window, trackOpacity)->setValue(10000);
            window.Background().ChooseBackFile(file);
            // The picture loads later, so this polls until the background image holds a bitmap.
            QTRY_VERIFY(!WINDOW_PART(window, layoutPreviewBase)->imgBack->Bitmap().isNull());
        }
        int screenReads = 0;
        // Returns a colour unlike any row's expectation and counts the calls. The test then
        // expects none, because a pick inside the preview must not read the screen.
        TScreenGrab::SetGrabber([&](const QPoint &) {
            ++screenReads;
            return std::optional<TAlphaColor>(0xFF010203);
        });
        const int steps = Steps(window);
        TColorSwatch *swatch = Comfort(window).Swatches().Swatch(WINDOW_PART(window, edtText));
        // Clicking the swatch starts the eyedropper for the text field and puts a hint in the
        // status line.
        QTest::mouseClick(swatch, Qt::LeftButton);
        QVERIFY(Comfort(window).Swatches().Eyedropper().IsActive());
        QVERIFY(!Status(window).isEmpty());

        // Low in the middle of the body, below the sample text, where a
        // square picture lies too; the click lands on the memo, which must
        // not see it.
        TRectangle *bodyBack = WINDOW_PART(window, layoutPreviewBase)->rectBodyBack;
        // Horizontally centred, 12 pixels above the bottom of the body rectangle.
        const QPoint at(bodyBack->width() / 2, bodyBack->height() - 12);
        // The click goes to whatever widget is topmost at that spot, as a real click would.
        QWidget *under = window.childAt(window.mapFromGlobal(bodyBack->mapToGlobal(at)));
        QVERIFY(under);
        const QString memoText = window.Memo()->toPlainText();
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(bodyBack->mapToGlobal(at)));
        QVERIFY(!Comfort(window).Swatches().Eyedropper().IsActive());
        QCOMPARE(WINDOW_PART(window, edtText)->text(), AlphaColorText(picked));
        QCOMPARE(TColorThemes::Items(0).FText, TAlphaColor(picked));
        QCOMPARE(Steps(window), steps + 1);
        QCOMPARE(screenReads, 0);
        // An unchanged memo shows the click was taken by the eyedropper and never reached the
        // memo.
        QCOMPARE(window.Memo()->toPlainText(), memoText);
        // The image name comes from the data tag with spaces turned into hyphens, e.g.
        // "eyedropper-opaque-body.png".
        TestSupport::SaveRendered(window.grab().toImage(), QStringLiteral("eyedropper-%1.png").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    }

    void eyedropperElsewhereAndEscape()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A translucent screen colour. It is reset further down to make the screen unreadable.
        std::optional<TAlphaColor> screen = 0x7F010203;
        QPoint asked;
        TScreenGrab::SetGrabber([&](const QPoint &AAt) {
            asked = AAt;
            return screen;
        });
        TEyedropper &dropper = Comfort(window).Swatches().Eyedropper();
        TColorSwatch *swatch = Comfort(window).Swatches().Swatch(WINDOW_PART(window, edtLink));

        // Outside the preview: the screen, read where the click was.
        QTest::mouseClick(swatch, Qt::LeftButton);
        QTest::mouseClick(WINDOW_PART(window, lblFilePathTitle), Qt::LeftButton, {}, QPoint(3, 3));
        // The grabber is asked at the global position of the click.
        QCOMPARE(asked, WINDOW_PART(window, lblFilePathTitle)->mapToGlobal(QPoint(3, 3)));
        // The screen colour's alpha is kept in the field.
        QCOMPARE(WINDOW_PART(window, edtLink)->text(), QStringLiteral("7f010203"));

        // Escape cancels; the overlay's own Escape is not pressed either.
        const int steps = Steps(window);
        QTest::mouseClick(swatch, Qt::LeftButton);
        QVERIFY(dropper.IsActive());
        // Escape sent to the window ends the eyedropper without adding a step.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!dropper.IsActive());
        QCOMPARE(Steps(window), steps);

        // A screen the window system keeps to itself: a message, no change.
        screen.reset();
        QTest::mouseClick(swatch, Qt::LeftButton);
        QTest::mouseClick(WINDOW_PART(window, lblFilePathTitle), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(WINDOW_PART(window, edtLink)->text(), QStringLiteral("7f010203"));
        // When the grabber returns nothing, the field keeps its colour and the status line
        // explains why.
        QVERIFY(Status(window).contains(QStringLiteral("読み取れません")));
        QCOMPARE(Steps(window), steps);
    }

    void recentFilesOnTheOpenButton()
    {
        TfrmMain window;
        TRecentFilesMenu &recent = Comfort(window).RecentFiles();
        QVERIFY(recent.Arrow()->isVisibleTo(WINDOW_PART(window, btnLoad)));
        const QString first = SaveSet(window, "first.json");
        const QString second = SaveSet(window, "second.json");
        // Saving adds a file to the recent list, newest first.
        QCOMPARE(recent.Files().Files(), QStringList({second, first}));
        std::unique_ptr<QMenu> menu(recent.CreateMenu());
        QCOMPARE(menu->actions().size(), 2);
        // Entries are numbered with an accelerator before the file name.
        QVERIFY(menu->actions().at(0)->text().startsWith(QStringLiteral("&1  second.json")));
        menu->adjustSize();
        TestSupport::SaveRendered(menu->grab().toImage(), "recent-files-menu.png");

        // Choosing one opens it.
        QFile::remove(second);
        TColorThemes::Delete(0);
        menu->actions().at(1)->trigger();
        QVERIFY2(FErrors.isEmpty(), qPrintable(FErrors.join('\n')));
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), first);
        // Opening moves the file to the top: first, then second.
        QCOMPARE(recent.Files().Files(), QStringList({first, second}));

        // One that has gone is taken off the list, with a message.
        recent.Open(second);
        QCOMPARE(recent.Files().Files(), QStringList{first});
        QVERIFY(Status(window).contains(QStringLiteral("second.json")));
    }

    void droppedThemeSetOpensAfterTheQuestion()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString file = SaveSet(window, "dropped.json");
        WINDOW_PART(window, edtBody)->setText("ff00ff00");
        // The save question is answered in order, Cancel first and DontSave second, because
        // takeFirst consumes the answers.
        QList<TQuestion::TSaveAnswer> answers{TQuestion::TSaveAnswer::Cancel, TQuestion::TSaveAnswer::DontSave};
        int asked = 0;
        TQuestion::SetSaveChanges([&](QWidget *) {
            ++asked;
            return answers.takeFirst();
        });

        // Dropped on the theme list: cancelled, nothing changes.
        QVERIFY(DropOn(WINDOW_PART(window, cmbbxThemes), QPoint(5, 5), FileData(file)));
        QCOMPARE(asked, 1);
        QCOMPARE(WINDOW_PART(window, edtBody)->text(), QStringLiteral("ff00ff00"));
        // Dropped on the preview's text, which would otherwise take the
        // path as text: not saved, opened.
        QVERIFY(DropOn(window.Memo()->viewport(), QPoint(5, 5), FileData(file)));
        QCOMPARE(asked, 2);
        QVERIFY(WINDOW_PART(window, edtBody)->text() != QStringLiteral("ff00ff00"));
        QCOMPARE(WINDOW_PART(window, textFilePath)->text(), file);
        QVERIFY(window.Document().IsClean());
        QVERIFY(!window.Memo()->toPlainText().contains(QStringLiteral("file:")));
    }

    void droppedPictureBecomesTheBackground()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        const QString file = FDir.filePath("dropped.png");
        QVERIFY(picture.save(file));
        const QString before = WINDOW_PART(window, edtBackFile)->text();
        const int steps = Steps(window);

        // Not on the theme list: a picture is for the preview.
        QVERIFY(!DropOn(WINDOW_PART(window, cmbbxThemes), QPoint(5, 5), FileData(file)));
        // Dropped on the preview's title, the picture becomes the background file in one undoable
        // step.
        QVERIFY(DropOn(WINDOW_PART(window, layoutPreviewBase)->rectTitle, QPoint(5, 5), FileData(file)));
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), file);
        QCOMPARE(TColorThemes::Items(0).FBackFile, file);
        QCOMPARE(Steps(window), steps + 1);
        window.Document().Undo();
        QCOMPARE(WINDOW_PART(window, edtBackFile)->text(), before);

        // Several files, a folder: not taken.
        auto *two = new QMimeData;
        two->setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(file)});
        QVERIFY(!DropOn(WINDOW_PART(window, layoutPreviewBase)->rectTitle, QPoint(5, 5), two));
        QVERIFY(!DropOn(WINDOW_PART(window, layoutPreviewBase)->rectTitle, QPoint(5, 5), FileData(FDir.path())));
        TestSupport::SaveRendered(window.grab().toImage(), "comfort-window.png");
    }
};

int main(int argc, char **argv)
{
    // The application object is created before the test object, because the tests build widgets.
    TApplication application(argc, argv);
    tst_ColourComfort test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_ColourComfort.moc"
