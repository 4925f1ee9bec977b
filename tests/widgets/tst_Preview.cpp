/*
 * Renders the main window's note preview and checks its pixels against the colours typed into the
 * seven colour fields. Each test builds a fresh TfrmMain through ShowWindow and fills the fields
 * through SetColors in a fixed order. It grabs the preview base widget with Shot and reads pixels
 * either at fixed probe points (Probe with PixelAt) or by counting text-like pixels in a rectangle
 * (CountTextPixels). Probe points are given in each element widget's own coordinates and mapped
 * into the preview base, the same widget Shot grabs, so a mapped point indexes the shot directly.
 * init and cleanup bracket every test with TProgramUnits Initialize and Finalize.
 */
#include "app/ProgramUnits.h"
#include "app/frmMain.h"
#include "controls/ColorEdit.h"
#include "controls/GlyphPath.h"
#include "controls/PreviewNote.h"
#include "controls/Splitter.h"
#include "controls/Text.h"
#include "controls/URLMemo.h"
#include "controls/StyledControl.h"
#include "platform/Application.h"
#include "platform/DarkStyle.h"
#include "support/TestSupport.h"
#include "support/WindowPart.h"

#include <QFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QPointer>
#include <QTest>

#include <array>

namespace {

// Where to look at each element of the preview: a widget and a point in it
// that the element's colour covers completely.
struct TProbe
{
    // The element's widget; null in the default TProbe that Probe returns for a name it does not
    // list, so callers pass only listed names.
    QWidget *Widget;
    // In Widget's own coordinates, not the preview's.
    QPoint At;
};

// The probe widget must lie inside the preview base for mapTo to work, and the shot must come from
// Shot so that both use the preview base's coordinates.
QRgb PixelAt(const QImage &AShot, TfrmMain &AWindow, const TProbe &AProbe)
{
    // Example: a point (300, 40) in the body widget becomes that widget's offset inside the
    // preview plus (300, 40).
    const QPoint at = AProbe.Widget->mapTo(WINDOW_PART(AWindow, layoutPreviewBase), AProbe.At);
    return AShot.pixel(at);
}

// ARGB32 makes pixel() return plain 0xAARRGGBB values, comparable with the QRgb constants the
// tests expect.
QImage Shot(TfrmMain &AWindow)
{
    return WINDOW_PART(AWindow, layoutPreviewBase)->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The strings go to the edits in this order: body, border (edtTItle), normal button, hover, text,
// title text, link. The list needs at least seven entries, because it is indexed up to the count
// of edits.
void SetColors(TfrmMain &AWindow, const QStringList &ABodyBorderButtonHoverTextTitleLink)
{
    const QList<TColorEdit *> edits{WINDOW_PART(AWindow, edtBody), WINDOW_PART(AWindow, edtTItle), WINDOW_PART(AWindow, edtButtonNormal), WINDOW_PART(AWindow, edtButtonHover),
                                    WINDOW_PART(AWindow, edtText), WINDOW_PART(AWindow, edtTitleText), WINDOW_PART(AWindow, edtLink)};
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(ABodyBorderButtonHoverTextTitleLink[i]);
}

// Pixels of text in a pure red, green or blue AColor over white: antialiased
// edges blend towards white, so the colour's full channel stays at 255
// while the other two drop.
int CountTextPixels(const QImage &AShot, const QRect &AArea, QRgb AColor)
{
    // Alpha is dropped; only red, green and blue are compared.
    const auto channels = [](QRgb APixel) { return std::array<int, 3>{qRed(APixel), qGreen(APixel), qBlue(APixel)}; };
    const std::array<int, 3> wanted = channels(AColor);
    int count = 0;
    // Both loops include the bottom and right edges, since QRect's bottom() and right() are
    // inclusive.
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x) {
            const std::array<int, 3> pixel = channels(AShot.pixel(x, y));
            bool match = true;
            for (int c = 0; c < 3; ++c)
                match = match && (wanted[c] == 255 ? pixel[c] == 255 : pixel[c] < 128);
            // A match adds one, a miss adds zero.
            count += match;
        }
    return count;
}

} // namespace

class tst_Preview : public QObject
{
    Q_OBJECT

private:
    // The window under test; ShowWindow replaces it and cleanup destroys it before the program
    // units are finalized.
    std::unique_ptr<TfrmMain> FWindow;

    // A new window, shown; false when the window system never exposed it.
    bool ShowWindow()
    {
        // Assigning destroys any window left from before the new one takes its place.
        FWindow = std::make_unique<TfrmMain>();
        FWindow->show();
        // Tests wrap this in QVERIFY, so a window that is never exposed fails the test before
        // anything is grabbed.
        return QTest::qWaitForWindowExposed(FWindow.get());
    }

    // The memo's last line, the sample address, in preview coordinates.
    static QRect LinkRow(TfrmMain &AWindow)
    {
        // The rectangle's top and height come from the cursor at the start of the last block, so
        // for a wrapped last block only its first visual line is covered.
        TURLMemo *memo = AWindow.Memo();
        const QRect row = memo->cursorRect(QTextCursor(memo->document()->lastBlock()));
        // cursorRect is in viewport coordinates, so the mapping starts from the viewport rather
        // than from the memo.
        const QPoint topLeft = memo->viewport()->mapTo(WINDOW_PART(AWindow, layoutPreviewBase), QPoint(0, row.top()));
        // The width is the whole viewport's, so the row covers the address however long it is.
        return QRect(topLeft, QSize(memo->viewport()->width(), row.height()));
    }

    // Built on each call because the widgets belong to the current FWindow; the splitter's
    // background and grip are looked up among its style resources by name.
    TProbe Probe(const QString &AElement)
    {
        TPreviewNote *note = WINDOW_PART(*FWindow, layoutPreviewBase);
        QWidget *splitterBackground = note->splitterImage->FindStyleResource<QWidget>("background");
        QWidget *grip = note->splitterImage->FindStyleResource<QWidget>("grip");
        const QHash<QString, TProbe> probes{
            {"body", {note->rectBodyBack, {300, 40}}},
            {"title bar", {note->rectTitle, {270, 10}}},
            {"frame top", {note->rectFrameTop, {170, 1}}},
            {"frame bottom", {note->rectFrameBottom, {170, 2}}},
            {"frame left", {note->rectFrameLeft, {1, 140}}},
            {"frame right", {note->rectFrameRight, {2, 140}}},
            {"splitter background", {splitterBackground, {20, 3}}},
            {"grip", {grip, {12, 3}}},
            // Fully inside each glyph's outline.
            {"close glyph", {note->btnClose, {6, 2}}},
            {"fit glyph", {note->btnFit, {4, 4}}},
            {"minimize glyph", {note->btnMinimize, {6, 2}}},
        };
        // An unknown element gives a TProbe with a null widget.
        return probes.value(AElement);
    }

private Q_SLOTS:
    // The dark style is applied once, for every test in the run.
    void initTestCase() { TDarkStyle::Apply(*qApp); }
    void init() { TProgramUnits::Initialize(); }
    void cleanup()
    {
        // Done before Finalize, so the window goes while the program units are still in place.
        FWindow.reset();
        TProgramUnits::Finalize();
    }

    // The expected colours follow the list that colourTable passes to SetColors: body red; title
    // bar, frame edges and splitter background in the green border colour; grip and glyphs in the
    // blue button colour.
    void colourTable_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QRgb>("expected");
        // body red, border green, button blue, hover white, text, title, link.
        QTest::newRow("body") << "body" << QRgb(0xFFFF0000);
        QTest::newRow("title bar") << "title bar" << QRgb(0xFF00FF00);
        QTest::newRow("frame top") << "frame top" << QRgb(0xFF00FF00);
        QTest::newRow("frame bottom") << "frame bottom" << QRgb(0xFF00FF00);
        QTest::newRow("frame left") << "frame left" << QRgb(0xFF00FF00);
        QTest::newRow("frame right") << "frame right" << QRgb(0xFF00FF00);
        QTest::newRow("splitter background") << "splitter background" << QRgb(0xFF00FF00);
        QTest::newRow("grip") << "grip" << QRgb(0xFF0000FF);
        QTest::newRow("close glyph") << "close glyph" << QRgb(0xFF0000FF);
        QTest::newRow("fit glyph") << "fit glyph" << QRgb(0xFF0000FF);
        QTest::newRow("minimize glyph") << "minimize glyph" << QRgb(0xFF0000FF);
    }

    void colourTable()
    {
        QFETCH(QString, element);
        QFETCH(QRgb, expected);
        QVERIFY(ShowWindow());
        TfrmMain &window = *FWindow;
        // Every colour is opaque, so each probed pixel should equal its colour exactly.
        SetColors(window, {"ffff0000", "ff00ff00", "ff0000ff", "ffffffff", "ff101010", "ff202020", "ff303030"});
        const QImage shot = Shot(window);
        TestSupport::SaveRendered(shot, "preview-colour-table.png");
        // Compared as hex strings, so a failure prints readable colour values.
        QCOMPARE(QString::number(PixelAt(shot, window, Probe(element)), 16), QString::number(expected, 16));
    }

    // Body, border, buttons and hover are white, so coloured text stands out in the way
    // CountTextPixels expects; text is red, title text blue and the link green.
    void textColours()
    {
        QVERIFY(ShowWindow());
        TfrmMain &window = *FWindow;
        SetColors(window, {"ffffffff", "ffffffff", "ffffffff", "ffffffff", "ffff0000", "ff0000ff", "ff00ff00"});
        const QImage shot = Shot(window);
        TPreviewNote *note = WINDOW_PART(window, layoutPreviewBase);
        // Both rectangles are mapped into the note, the preview base that Shot grabs.
        const QRect memo(window.Memo()->mapTo(note, QPoint()), window.Memo()->size());
        const QRect title(note->textTitle->mapTo(note, QPoint()), note->textTitle->size());
        TestSupport::SaveRendered(shot, "preview-text-colours.png");
        // Each area must show its own colour and none of the other's; the counts above 50 and 20
        // are lower bounds only.
        QVERIFY(CountTextPixels(shot, memo, 0xFFFF0000) > 50);
        QCOMPARE(CountTextPixels(shot, memo, 0xFF0000FF), 0);
        QVERIFY(CountTextPixels(shot, title, 0xFF0000FF) > 20);
        QCOMPARE(CountTextPixels(shot, title, 0xFFFF0000), 0);
        QVERIFY(CountTextPixels(shot, LinkRow(window), 0xFF00FF00) > 20);

        // A new link colour repaints the address at once.
        WINDOW_PART(window, edtLink)->setText("ff0000ff");
        // grab paints at call time without handling pending events, so the new link colour must be
        // in place as soon as setText returns.
        const QImage relinked = Shot(window);
        // The old green must be gone from the address row, not merely joined by blue.
        QCOMPARE(CountTextPixels(relinked, LinkRow(window), 0xFF00FF00), 0);
        QVERIFY(CountTextPixels(relinked, LinkRow(window), 0xFF0000FF) > 20);
    }

    // A body alpha of 00 makes the body fully transparent; the panel behind is grabbed on its own
    // as the reference.
    void transparentBodyShowsThePanelBehind()
    {
        QVERIFY(ShowWindow());
        TfrmMain &window = *FWindow;
        SetColors(window, {"00ff0000", "ff00ff00", "ff0000ff", "ffffffff", "ff000000", "ff000000", "ff0f83fd"});
        const QImage shot = Shot(window);
        const QImage panel = WINDOW_PART(window, layoutPreviewBase)->pnlBackDummy->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        TestSupport::SaveRendered(shot, "preview-transparent-body.png");
        for (const QString element : {"body"}) {
            const TProbe probe = Probe(element);
            const QPoint at = probe.Widget->mapTo(WINDOW_PART(window, layoutPreviewBase), probe.At);
            // One point indexes both images, which holds only while the panel's grab and the
            // preview's grab share their origin.
            QCOMPARE(shot.pixel(at), panel.pixel(at));
        }
        // The memo has no background of its own: below the text, the panel.
        TURLMemo *memo = window.Memo();
        // Three pixels in from the memo's bottom-right corner, below the sample text.
        const QPoint belowText = memo->mapTo(WINDOW_PART(window, layoutPreviewBase), QPoint(memo->width() - 3, memo->height() - 3));
        QCOMPARE(shot.pixel(belowText), panel.pixel(belowText));
    }

    void hoverEachButtonOnItsOwn_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("close") << "close";
        QTest::newRow("fit") << "fit";
        QTest::newRow("minimize") << "minimize";
    }

    // One row per button: hovering it must change only its own glyph, and leaving it must restore
    // that glyph.
    void hoverEachButtonOnItsOwn()
    {
        QFETCH(QString, button);
        QVERIFY(ShowWindow());
        TfrmMain &window = *FWindow;
        // Button colour half transparent: the hover colour replaces red,
        // green and blue and keeps that alpha.
        SetColors(window, {"ffffffff", "ffffffff", "800000ff", "ffff0000", "ff000000", "ff000000", "ff0f83fd"});
        TPreviewNote *note = WINDOW_PART(window, layoutPreviewBase);
        const QMap<QString, TStyledControl *> buttons{{"close", note->btnClose}, {"fit", note->btnFit}, {"minimize", note->btnMinimize}};
        const QImage before = Shot(window);
        // The point (6, 6) inside the button is mapped to window coordinates, where mouseMove
        // expects it.
        QTest::mouseMove(&window, buttons[button]->mapTo(&window, QPoint(6, 6)));
        // The enter event is delivered through the event loop, so the check retries until the
        // button reports the mouse.
        QTRY_VERIFY(buttons[button]->underMouse());
        const QImage hovered = Shot(window);
        TestSupport::SaveRendered(hovered, "preview-hover-" + button + ".png");
        // Blended over white, 80 alpha of blue gives 7f7fff; of red ff7f7f.
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
            const TProbe probe = Probe(it.key() + " glyph");
            // 0x80 alpha is 128/255 of the colour, so a zero channel blended over white becomes
            // 255 × (1 − 128/255) ≈ 127, that is 0x7f.
            const QRgb expected = it.key() == button ? qRgb(0xff, 0x7f, 0x7f) : qRgb(0x7f, 0x7f, 0xff);
            // Before hovering, all three glyphs show the blended button colour.
            QCOMPARE(QString::number(PixelAt(before, window, probe), 16), QString::number(qRgb(0x7f, 0x7f, 0xff), 16));
            QCOMPARE(QString::number(PixelAt(hovered, window, probe), 16), QString::number(expected, 16));
        }
        // A point that the test takes to lie off every button; the retried check below confirms
        // that the mouse has left.
        QTest::mouseMove(&window, QPoint(200, 200));
        QTRY_VERIFY(!buttons[button]->underMouse());
        const QImage after = Shot(window);
        QCOMPARE(PixelAt(after, window, Probe(button + " glyph")), qRgb(0x7f, 0x7f, 0xff));
    }

    void glyphTakesTheThemeWhenStyled()
    {
        // Not shown: no style is applied yet.
        TfrmMain window;
        // The window is never shown, so the button's style is applied only by the explicit call
        // below.
        TStyledControl *close = WINDOW_PART(window, layoutPreviewBase)->btnClose;
        QVERIFY(!close->IsStyleApplied());
        close->ApplyStyle();
        auto *path = close->FindStyleResource<TGlyphPath>("CloseButtonPath");
        QVERIFY(path);
        // Before any edit the glyph is filled with the first theme's button colour.
        QCOMPARE(path->Fill(), TColorThemes::Items(0).FButton);
        WINDOW_PART(window, edtButtonNormal)->setText("ff123456");
        // Editing the field recolours the glyph that already exists.
        QCOMPARE(path->Fill(), TAlphaColor(0xFF123456));
        // A new application of the style gives a new glyph, painted in the
        // theme at once with its hover effect.
        // (The new glyph may reuse the old one's address: watch the old one.)
        const QPointer<TGlyphPath> old = path;
        close->ApplyStyle();
        auto *fresh = close->FindStyleResource<TGlyphPath>("CloseButtonPath");
        // Both a new glyph and the old one's destruction must hold.
        QVERIFY(fresh && old.isNull());
        QCOMPARE(fresh->Fill(), TAlphaColor(0xFF123456));
        // A graphics effect must be present on the new glyph.
        QVERIFY(fresh->graphicsEffect());
    }

    void emptyFieldPaintsOpaqueBlack()
    {
        QVERIFY(ShowWindow());
        TfrmMain &window = *FWindow;
        SetColors(window, {"ffff0000", "ff00ff00", "ff0000ff", "ffffffff", "ff000000", "ff000000", "ff0f83fd"});
        // The other fields keep their opaque colours, so only the body is affected by the empty
        // field.
        WINDOW_PART(window, edtBody)->clear();
        const QImage shot = Shot(window);
        QCOMPARE(PixelAt(shot, window, Probe("body")), QRgb(0xFF000000));
        // The title bar keeps its green, so clearing one field leaves the others alone.
        QCOMPARE(PixelAt(shot, window, Probe("title bar")), QRgb(0xFF00FF00));
    }

    // Walks every entry of the theme combo box, relying on combo index i matching
    // TColorThemes::Items(i).
    void builtInThemesLookLikeNotes()
    {
        QVERIFY(ShowWindow());
        TfrmMain &window = *FWindow;
        for (int i = 0; i < WINDOW_PART(window, cmbbxThemes)->count(); ++i) {
            WINDOW_PART(window, cmbbxThemes)->setCurrentIndex(i);
            const QImage shot = Shot(window);
            TestSupport::SaveRendered(shot, QStringLiteral("preview-theme-%1.png").arg(i));
            const TColorTheme theme = TColorThemes::Items(i);
            // Each theme's title bar shows that theme's border colour.
            QCOMPARE(PixelAt(shot, window, Probe("title bar")), QRgb(theme.FBorder));
        }
    }
};

int main(int argc, char **argv)
{
    // The program's own TApplication is used instead of QTEST_MAIN, and the test object lives on
    // the stack for the run.
    TApplication application(argc, argv);
    tst_Preview test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_Preview.moc"
