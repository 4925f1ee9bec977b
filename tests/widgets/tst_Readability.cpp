/*
 * Checks the main window's readability aids: contrast badges, the picker's readout, one-click
 * fixes, the colour-vision choice and a theme proposed from the background picture. Most checks
 * read and change TColorThemes::Items(0), a store that init and cleanup set up and tear down
 * through TProgramUnits around every test. A badge shows a ratio figure, prefixed with ✕ when the
 * pair fails. Each fix or applied proposal adds one step to the document's undo history, which
 * Undo reverts. Picture checks wait with QTRY, because the picture is read in the background and
 * its ratio is worked out once the event loop comes round.
 */
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "app/readability/ContrastBadge.h"
#include "app/readability/PickerContrast.h"
#include "app/readability/PictureThemeDialog.h"
#include "app/readability/Readability.h"
#include "colour/ColorVision.h"
#include "colour/Contrast.h"
#include "colour/PaintedPair.h"
#include "colour/PictureContrast.h"
#include "controls/BackgroundImage.h"
#include "controls/ColorEdit.h"
#include "controls/ColorPanel.h"
#include "controls/PreviewNote.h"
#include "platform/DarkStyle.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// One entry per pair, in the order PaintedPair::All gives them.
QStringList BadgeTexts(TReadability &AReadability)
{
    QStringList shown;
    for (TPaintedPair pair : PaintedPair::All())
        shown << AReadability.Badge(pair)->Shown();
    return shown;
}

// A picture file with a pale top and a dark-blue bottom.
QString WritePicture(const QTemporaryDir &ADir)
{
    // The picture is 120 by 80: rows 0 to 49 are pale, and rows 50 to 79 are dark blue whose blue
    // channel rises from 0x70 at x = 0 to 0x70 + 59 = 0xAB at x = 119.
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0xF4, 0xE4, 0xC8));
    for (int y = 50; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            picture.setPixel(x, y, qRgb(0x20, 0x30, 0x70 + x / 2));
    const QString path = ADir.filePath(QStringLiteral("picture.png"));
    picture.save(path);
    return path;
}

// A widget enlarged eight times, for people to look at.
QImage Enlarged(QWidget *AWidget)
{
    const QImage image = AWidget->grab().toImage();
    // Fast transformation repeats pixels, so each source pixel becomes a sharp 8 by 8 block.
    return image.scaled(image.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

// The readability aids of the main window: the live contrast badges, the
// picker's readout, the one-click fixes, the colour-vision switch and the
// theme from the picture.
class tst_Readability : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    void init() { TProgramUnits::Initialize(); }
    void cleanup() { TProgramUnits::Finalize(); }

    void badgesFollowEveryEdit()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TReadability &readability = window.Readability();
        // The first built-in theme: blue links and rose glyphs on a pale pink note.
        QCOMPARE(BadgeTexts(readability),
                 QStringList({"17.69", "✕3.11", "10.70", "✕2.05", "3.24"}));
        // A passing badge is disabled with an arrow cursor; a failing one is enabled with a
        // pointing hand, offering its fix.
        QVERIFY(!readability.Badge(TPaintedPair::Text)->isEnabled());
        QVERIFY(readability.Badge(TPaintedPair::Link)->isEnabled());
        QCOMPARE(readability.Badge(TPaintedPair::Text)->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(readability.Badge(TPaintedPair::Link)->cursor().shape(), Qt::PointingHandCursor);
        TestSupport::SaveRendered(window.grab().toImage(), "readability-failing.png");

        // A black body: the text now fails and the link passes.
        window.ColorFields().Edit(TColorSlot::Body)->setText("ff000000");
        // 1.00 is the lowest possible ratio: text and body have equal luminance.
        QCOMPARE(readability.Badge(TPaintedPair::Text)->Shown(), QStringLiteral("✕1.00"));
        QCOMPARE(readability.Badge(TPaintedPair::Link)->Shown(), QStringLiteral("5.68"));
        QCOMPARE(readability.Badge(TPaintedPair::Text)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(readability.Badge(TPaintedPair::Link)->cursor().shape(), Qt::ArrowCursor);
        // Typing: every intermediate text counts.
        window.ColorFields().Edit(TColorSlot::Text)->setText("fff");
        // The badge follows each change of the text; the partial entry "fff" still leaves the
        // ratio at 1.00.
        QCOMPARE(readability.Badge(TPaintedPair::Text)->Shown(), QStringLiteral("✕1.00"));
        window.ColorFields().Edit(TColorSlot::Text)->setText("ffffffff");
        // 21.00 is the highest possible ratio.
        QCOMPARE(readability.Badge(TPaintedPair::Text)->Shown(), QStringLiteral("21.00"));
    }

    void fixIsOneUndoableStep()
    {
        // The window is not shown; badges and history work without it.
        TfrmMain window;
        TReadability &readability = window.Readability();
        QUndoStack &stack = window.Document().History();
        const int steps = stack.count();
        // Clicking the failing link badge applies its fix as exactly one undo step.
        QTest::mouseClick(readability.Badge(TPaintedPair::Link), Qt::LeftButton);
        QCOMPARE(stack.count(), steps + 1);
        const TColorTheme fixed = TColorThemes::Items(0);
        // The link has moved away from its starting colour and now passes, both in the store and
        // in its field.
        QVERIFY(fixed.FLink != 0xFF0F83FD);
        QCOMPARE(window.ColorFields().Edit(TColorSlot::Link)->Color(), fixed.FLink);
        QVERIFY(PaintedPair::Measure(fixed, TPaintedPair::Link).Passes());
        QVERIFY(readability.Badge(TPaintedPair::Link)->Passes());

        // Fix returns true when it changed the theme.
        QVERIFY(readability.Fix(TPaintedPair::Button));
        QCOMPARE(stack.count(), steps + 2);
        // After these two fixes every pair of the theme passes.
        for (const TPairContrast &pair : PaintedPair::MeasureAll(TColorThemes::Items(0)))
            QVERIFY(pair.Passes());
        TestSupport::SaveRendered(window.grab().toImage(), "readability-passing.png");

        // Two undos restore the original link colour, and the field and badge follow.
        window.Document().Undo();
        window.Document().Undo();
        QCOMPARE(TColorThemes::Items(0).FLink, TAlphaColor(0xFF0F83FD));
        QCOMPARE(window.ColorFields().Edit(TColorSlot::Link)->text(), QStringLiteral("ff0f83fd"));
        QCOMPARE(readability.Badge(TPaintedPair::Link)->Shown(), QStringLiteral("✕3.11"));
    }

    void fixThatCannotBe()
    {
        TfrmMain window;
        // A text colour with alpha 0x20, mostly transparent.
        window.ColorFields().Edit(TColorSlot::Text)->setText("20000000");
        const int steps = window.Document().History().count();
        const TColorTheme before = TColorThemes::Items(0);
        // When Fix returns false, neither the history nor the theme has changed.
        QVERIFY(!window.Readability().Fix(TPaintedPair::Text));
        QCOMPARE(window.Document().History().count(), steps);
        QCOMPARE(TColorThemes::Items(0), before);
    }

    void pickerShowsTheColourBeingChosen()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TPickerContrast *readout = window.Readability().PickerReadout();
        // The Body field's tool button opens the picker; the readout then lists the pairs the body
        // takes part in: text and link.
        QTest::mouseClick(window.ColorFields().Edit(TColorSlot::Body)->findChild<QToolButton *>(), Qt::LeftButton);
        QVERIFY(readout->isVisible());
        QCOMPARE(readout->Shown(), QStringList({"文字 17.69", "リンク ✕3.11"}));
        // A drag through the panel: black body.
        WINDOW_PART(window, colorPicker)->SetColor(0xFF000000);
        QCOMPARE(readout->Shown(), QStringList({"文字 ✕1.00", "リンク 5.68"}));
        TestSupport::SaveRendered(window.grab().toImage(), "readability-picker.png");
        // Nothing is stored before OK.
        QCOMPARE(TColorThemes::Items(0).FBody, TAlphaColor(0xFFF8E8E8));
        // Cancel leaves the stored theme, so the badge shows the original ratio again.
        WINDOW_PART(window, btnCancel)->click();
        QCOMPARE(window.Readability().Badge(TPaintedPair::Text)->Shown(), QStringLiteral("17.69"));

        // The title bar's colour takes part in three pairs.
        QTest::mouseClick(window.ColorFields().Edit(TColorSlot::Title)->findChild<QToolButton *>(), Qt::LeftButton);
        QCOMPARE(readout->Shown().size(), 3);
    }

    void colourVision_data()
    {
        QTest::addColumn<int>("kind");
        // One data row per colour-vision kind, named by ColorVision::Name.
        for (TColorVision vision : ColorVision::All())
            QTest::newRow(qPrintable(ColorVision::Name(vision))) << int(vision);
    }

    void colourVision()
    {
        QFETCH(int, kind);
        const auto vision = TColorVision(kind);
        QTemporaryDir dir;
        {
            // The window is scoped so that it is destroyed before the next one is built, which
            // shows that the setting outlives it.
            TfrmMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.ColorFields().Edit(TColorSlot::Body)->setText("ffff0000");
            QComboBox *choice = window.Readability().VisionChoice();
            choice->setCurrentIndex(choice->findData(int(vision)));
            QCOMPARE(window.Readability().Vision(), vision);

            // The preview shows the simulated red, the badges its contrast.
            const QImage preview = WINDOW_PART(window, layoutPreviewBase)->grab().toImage();
            // The point (300, 60) of the preview is taken to lie in the body.
            QCOMPARE(preview.pixel(300, 60), QRgb(ColorVision::Simulate(TAlphaColor(0xFFFF0000), vision)));
            const TPairContrast seen = PaintedPair::Measure(TColorThemes::Items(0), TPaintedPair::Text, vision);
            // With the fail mark removed, the badge must equal the ratio measured under the
            // simulated vision.
            QCOMPARE(window.Readability().Badge(TPaintedPair::Text)->Shown().remove(QStringLiteral("✕")), Contrast::Format(seen.Ratio));
            TestSupport::SaveRendered(window.grab().toImage(),
                                      QStringLiteral("readability-%1.png").arg(ColorVision::Name(vision)));

            // Editing goes on with the real colours.
            window.ColorFields().Edit(TColorSlot::Body)->setText("ff00ff00");
            // The store receives the real colour, not the simulated one.
            QCOMPARE(TColorThemes::Items(0).FBody, TAlphaColor(0xFF00FF00));
        }
        // The choice is the designer's own setting: the next window starts with it.
        TfrmMain next;
        QCOMPARE(next.Readability().Vision(), vision);
        // Set back to Normal, because the choice carries over to later windows.
        next.Readability().SetVision(TColorVision::Normal);
    }

    // The ratio over the picture is worked out once the event loop comes
    // round, for the colours and the picture shown then: after a run of
    // edits, and after a picture that comes without an edit (read in the
    // background).
    void pictureRatioFollowsEditsAndPicture()
    {
        QTemporaryDir dir;
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TReadability &readability = window.Readability();
        TBackgroundImage *back = WINDOW_PART(window, layoutPreviewBase)->imgBack;
        // Evaluated at each check, using the fitted picture and the shown theme of that moment.
        const auto expected = [&] {
            const std::optional<double> ratio =
                TPictureContrast(back->FittedBitmap()).BodyText(window.Document().ShownTheme());
            return ratio ? Contrast::Format(*ratio) : QString();
        };
        WINDOW_PART(window, edtBackFile)->setText(WritePicture(dir));
        WINDOW_PART(window, trackOpacity)->setValue(8000);
        // Three edits in a row; only the final colour may count.
        for (const char *body : {"ff000000", "ff808080", "fff0f0f0"})
            window.ColorFields().Edit(TColorSlot::Body)->setText(body);
        QTRY_VERIFY(readability.PictureBadge()->isVisible());
        QVERIFY(readability.PictureBadge()->Shown().endsWith(expected()));

        QImage dark(40, 30, QImage::Format_RGB32);
        dark.fill(Qt::black);
        // The picture changes here with no edit, yet the badge must still follow it.
        back->SetBitmap(dark);
        QTRY_VERIFY(readability.PictureBadge()->Shown().endsWith(expected()));
        back->ClearBitmap();
        // Clearing the picture hides the badge and disables the picture-theme button.
        QTRY_VERIFY(!readability.PictureBadge()->isVisible());
        QVERIFY(!readability.PictureThemeButton()->isEnabled());
    }

    void themeFromPicture()
    {
        QTemporaryDir dir;
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TReadability &readability = window.Readability();
        QVERIFY(!readability.PictureThemeButton()->isEnabled());
        QVERIFY(!readability.PictureBadge()->isVisible());
        WINDOW_PART(window, edtBackFile)->setText(WritePicture(dir));
        // Both once the picture, read in the background, is there.
        QTRY_VERIFY(readability.PictureThemeButton()->isEnabled());
        QTRY_VERIFY(readability.PictureBadge()->isVisible());
        const TColorTheme before = TColorThemes::Items(0);

        TPictureThemeDialog *dialog = readability.ProposeFromPicture();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        TestSupport::SaveRendered(dialog->grab().toImage(), "readability-proposal.png");
        // Looking changes nothing.
        QCOMPARE(TColorThemes::Items(0), before);
        const int steps = window.Document().History().count();
        // The apply button is found by its object name.
        dialog->findChild<QPushButton *>(QStringLiteral("btnApply"))->click();

        const TColorTheme applied = TColorThemes::Items(0);
        // Applying the proposal adds exactly one undo step, keeps the background file, and makes
        // every pair pass.
        QCOMPARE(window.Document().History().count(), steps + 1);
        for (const TPairContrast &pair : PaintedPair::MeasureAll(applied))
            QVERIFY(pair.Passes());
        QCOMPARE(applied.FBackFile, before.FBackFile);
        QCOMPARE(window.ColorFields().Edit(TColorSlot::Body)->Color(), applied.FBody);
        for (TPaintedPair pair : PaintedPair::All())
            QVERIFY(readability.Badge(pair)->Passes());
        TestSupport::SaveRendered(window.grab().toImage(), "readability-from-picture.png");

        window.Document().Undo();
        // One undo restores the whole theme as it was before applying.
        QCOMPARE(TColorThemes::Items(0), before);
    }

    // The figure keeps clear of the pill's rounded ends (their radius is 8):
    // on every row of the text, at least six pixels of pill colour lie
    // between the text and the outside. The badges beside the labels and
    // those of the picker, passing and failing.
    void badgeTextClearsThePillsEnds()
    {
        TfrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.ColorFields().Edit(TColorSlot::Body)->findChild<QToolButton *>(), Qt::LeftButton);
        // The picker's badges plus the main badge of each pair, covering both passing and failing
        // ones.
        QList<TContrastBadge *> badges = window.Readability().PickerReadout()->findChildren<TContrastBadge *>();
        for (TPaintedPair pair : PaintedPair::All())
            badges << window.Readability().Badge(pair);
        for (TContrastBadge *badge : std::as_const(badges)) {
            // Transparent around the pill, light text on it.
            const QImage image = badge->grab().toImage();
            int closest = image.width();
            for (int y = 0; y < image.height(); ++y) {
                int pillLeft = -1, pillRight = -1, inkLeft = -1, inkRight = -1;
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    // Pixels with alpha below 128 count as outside the pill.
                    if (qAlpha(pixel) < 128)
                        continue;
                    pillLeft = pillLeft < 0 ? x : pillLeft;
                    pillRight = x;
                    // Gray above 180 counts as text ink.
                    if (qGray(pixel) > 180) {
                        inkLeft = inkLeft < 0 ? x : inkLeft;
                        inkRight = x;
                    }
                }
                if (inkLeft >= 0)
                    closest = std::min({closest, inkLeft - pillLeft, pillRight - inkRight});
            }
            // A failure reports the badge's text together with the smallest gap found.
            QVERIFY2(closest >= 6, qPrintable(badge->Shown() + QStringLiteral(": %1").arg(closest)));
        }
        TestSupport::SaveRendered(Enlarged(window.Readability().PickerReadout()), "readability-picker-badges.png");
    }

    // The figure is laid out again in a new font, not kept in the old one.
    void badgeFollowsItsFont()
    {
        TContrastBadge badge;
        badge.SetCaption(QStringLiteral("文字"));
        // A failing badge with caption and figure, whose width is measured before the font
        // changes.
        badge.SetContrast(3.11, 4.5, false);
        const int width = badge.sizeHint().width();
        QFont larger = badge.font();
        // Doubled through QFontInfo, because QFont::pixelSize returns -1 for a font sized in
        // points.
        larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
        badge.setFont(larger);
        // The width must grow by more than half: 60 pixels must become more than 90, using integer
        // division.
        QVERIFY2(badge.sizeHint().width() > width * 3 / 2, qPrintable(QStringLiteral("%1 -> %2").arg(width).arg(badge.sizeHint().width())));
    }
};

QTEST_MAIN(tst_Readability)
#include "tst_Readability.moc"
