/*
 * Tests for TURLMemo, a plain-text editor that finds URLs by scheme prefix, paints them in a link
 * colour, hit-tests them and reports clicks through OnURLClick. The static FindURLs is checked
 * through URLsOf as "start:url" strings. Most other tests build a TMemoFixture, which puts the
 * memo on a coloured host with a fixed font and palette and paints it once. They then grab the
 * host's picture and count pixels inside rectangles taken from the text layout (CellOf, RowArea),
 * using the Near and Greyish colour tests. The mouse tests send events to the viewport or the
 * window and compare the recorded TClick values. URLRegions and URLAtPt reflect only what a paint
 * has found, so the tests paint before they query.
 */
#include "controls/URLMemo.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

// One reported click, as OnURLClick passed it.
struct TClick
{
    // The button passed to OnURLClick; its int value is what the "click N" strings in
    // clicksThroughTheWindow record.
    Qt::MouseButton Button;
    bool IsDoubleClick;
    QString URL;
    // The defaulted equality lets QCOMPARE compare whole QList<TClick> values, and lets contains
    // and count find a TClick in doubleClickReportsThePressedURL.
    bool operator==(const TClick &) const = default;
};
// Registers TClick with the meta-type system so that QList<TClick> can be a QTest data column in
// clicks_data.
Q_DECLARE_METATYPE(TClick)

namespace QTest {
// QTest calls this to print TClick values when a QCOMPARE fails. QTest frees the returned buffer
// with delete[], which matches the allocation qstrdup makes.
template <>
char *toString(const TClick &AClick)
{
    return qstrdup(QStringLiteral("(%1, %2, %3)")
                       .arg(int(AClick.Button))
                       .arg(AClick.IsDoubleClick ? "double" : "single", AClick.URL)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace {

const QColor TextColor(Qt::black);
const QColor BaseColor(Qt::white);
// A saturated green that shows only where the memo's base is transparent, so a pixel test can tell
// the host apart from the memo's own background.
const QColor HostColor(40, 160, 60);
const QColor HighlightColor(60, 60, 160);
// A yellow that the selection tests require never to appear on a selected URL: the URL keeps its
// link colour instead of the selected-text colour.
const QColor HighlightedTextColor(250, 230, 40);

// A memo on a coloured host widget, shown offscreen and painted once.
struct TMemoFixture
{
    // Declared before Memo. The memo is a child of Host, so Qt deletes it together with Host when
    // the fixture goes out of scope.
    QWidget Host;
    // Owned by Host through the Qt parent, not by the fixture.
    TURLMemo *Memo;
    // Every OnURLClick report, in the order the memo made them.
    QList<TClick> Clicks;

    // The memo has the same size as the host, so a picture of the host and the memo's viewport
    // share coordinates.
    explicit TMemoFixture(const QString &AText, QSize ASize = QSize(360, 160), bool ATransparent = false)
    {
        Host.resize(ASize);
        // Without auto-fill the host would not paint its Window colour, and a transparent memo
        // base would show nothing known behind it.
        Host.setAutoFillBackground(true);
        QPalette hostPalette = Host.palette();
        hostPalette.setColor(QPalette::Window, HostColor);
        Host.setPalette(hostPalette);

        Memo = new TURLMemo(&Host);
        Memo->setGeometry(QRect(QPoint(0, 0), ASize));
        // With no frame, the viewport sits at the host's origin. Render and PointAt rely on that
        // to use viewport coordinates as picture and window coordinates.
        Memo->setFrameShape(QFrame::NoFrame);
        QFont font(QStringLiteral("DejaVu Sans"));
        // A fixed pixel size keeps the glyph widths and row heights that the pixel counts and wrap
        // widths depend on the same on every screen.
        font.setPixelSize(16);
        Memo->setFont(font);
        QPalette palette = Memo->palette();
        // The transparent variant lets HostColor show through wherever the memo paints no
        // background of its own.
        palette.setColor(QPalette::Base, ATransparent ? QColor(Qt::transparent) : BaseColor);
        palette.setColor(QPalette::Text, TextColor);
        palette.setColor(QPalette::Highlight, HighlightColor);
        palette.setColor(QPalette::HighlightedText, HighlightedTextColor);
        Memo->setPalette(palette);
        // The text is set before the memo is shown, so the first paint at the end of the
        // constructor already finds its URLs.
        Memo->setPlainText(AText);
        // A failing QCOMPARE inside this lambda records the failure and returns from the lambda
        // only, not from the test slot.
        Memo->OnURLClick = [this](TURLMemo *ASender, Qt::MouseButton AButton, bool AIsDoubleClick,
                                  const QString &AURL) {
            QCOMPARE(ASender, Memo);
            Clicks.append({AButton, AIsDoubleClick, AURL});
        };
        Host.show();
        // Without an exposed window no paint reaches the memo and every pixel test would be
        // meaningless, so the whole run stops.
        if (!QTest::qWaitForWindowExposed(&Host))
            qFatal("memo host not exposed");
        // Tests read URLRegions straight after construction, which requires the URLs found by a
        // real paint.
        Paint();
    }

    // repaint paints at once, unlike update, so regions and pixels are current when the call
    // returns.
    void Paint() { Memo->viewport()->repaint(); }

    // Selects the characters [AFrom, ATo) of a line, with the focus on the memo.
    void Select(int ALine, int AFrom, int ATo)
    {
        Memo->setFocus();
        const int start = Memo->document()->findBlockByNumber(ALine).position();
        QTextCursor cursor = Memo->textCursor();
        cursor.setPosition(start + AFrom);
        // KeepAnchor leaves the anchor at AFrom, so the selection runs forward from AFrom to ATo.
        cursor.setPosition(start + ATo, QTextCursor::KeepAnchor);
        Memo->setTextCursor(cursor);
        Paint();
    }

    // A point on the text area inside the character at (line, column).
    QPoint PointAt(int ALine, int AColumn) const
    {
        // The cursor starts at the block's beginning, so the column becomes an absolute position
        // by adding the block's position.
        QTextCursor cursor(Memo->document()->findBlockByNumber(ALine));
        cursor.setPosition(cursor.block().position() + AColumn);
        const QRect rect = Memo->cursorRect(cursor);
        // cursorRect is the thin caret rectangle before the character. Moving 3 pixels right and
        // taking its vertical centre lands inside the glyph rather than on a boundary.
        return QPoint(rect.left() + 3, rect.center().y());
    }

    // The host's picture; the text area starts at its top-left corner.
    QImage Render() { return Host.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Where the layout positions [AFrom, ATo) of a line's first row are
    // painted, a little inside; the memo is scrolled to the top.
    QRect CellOf(int ALine, int AFrom, int ATo) const
    {
        const QTextBlock block = Memo->document()->findBlockByNumber(ALine);
        const QTextLine row = block.layout()->lineAt(0);
        // Layout rows are placed below the document margin, and CellOf adds that margin only to
        // the y coordinate.
        const qreal top = Memo->document()->documentMargin() + row.y();
        return QRectF(QPointF(row.cursorToX(AFrom) + 1, top + 1), QPointF(row.cursorToX(ATo) - 1, top + row.height() - 1))
            .toRect();
    }

    // Where a line's first row has text, a pixel inside.
    QRect RowArea(int ALine) const
    {
        const QTextLine row = Memo->document()->findBlockByNumber(ALine).layout()->lineAt(0);
        // toAlignedRect rounds outward to whole pixels. The -2 on the right and bottom undoes that
        // rounding and the exclusive QRect edge, keeping the area one pixel inside the text.
        return row.naturalTextRect().translated(0, Memo->document()->documentMargin()).toAlignedRect().adjusted(1, 1, -2, -2);
    }
};

// Bounds are inclusive because QRect's right() and bottom() are the last pixel. A rectangle whose
// right lies left of its left counts nothing.
int CountPixels(const QImage &AImage, const QRect &ARect, const std::function<bool(QColor)> &AMatch)
{
    int count = 0;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            if (AMatch(AImage.pixelColor(x, y)))
                ++count;
    return count;
}

bool Near(QColor A, QColor B, int ATolerance = 12)
{
    // Each channel is compared on its own and alpha is ignored. A tolerance of 0 asks for an exact
    // colour, such as an unblended background.
    return std::abs(A.red() - B.red()) <= ATolerance && std::abs(A.green() - B.green()) <= ATolerance
        && std::abs(A.blue() - B.blue()) <= ATolerance;
}

// Neutral dark pixels: what text in the text colour leaves behind.
bool Greyish(QColor AColor)
{
    // Black text anti-aliased onto white gives greys that pass both limits. White is too bright to
    // pass, and the link, highlight and host colours are too saturated.
    return AColor.value() < 200 && AColor.saturation() < 40;
}

QStringList URLsOf(const QString &ALine, const QStringList &ASchemes)
{
    QStringList urls;
    for (const TURLMemo::TURLSpan &span : TURLMemo::FindURLs(ALine, ASchemes))
        urls << QStringLiteral("%1:%2").arg(span.Start).arg(ALine.mid(span.Start, span.Length));
    return urls;
}

// Matches what a new memo's Schems() returns, as defaultsAndLiveSchemes checks.
const QStringList DefaultSchemes{QStringLiteral("http:"), QStringLiteral("https:")};

} // namespace

// QtTest runs each private slot as a test. A slot named X_data fills a table, and X then runs once
// for each of its rows.
class tst_URLMemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findURLs_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("schemes");
        // Expected URLs in the order FindURLs returns them, each as start offset and text.
        QTest::addColumn<QStringList>("found"); // "start:url"

        const QStringList none;
        QTest::newRow("ends before space") << "see http://a.jp/x now" << DefaultSchemes << QStringList{"4:http://a.jp/x"};
        QTest::newRow("runs to the line end") << "http://a.jp/x?q=1&r=2#top" << DefaultSchemes
                                              << QStringList{"0:http://a.jp/x?q=1&r=2#top"};
        // U+2028 ends the URL even though it is not one of the sixteen ASCII delimiters that
        // delimiterSet checks.
        QTest::newRow("ends before a line break kept in the line")
            << QStringLiteral("http://a.jp/x\u2028next") << DefaultSchemes << QStringList{"0:http://a.jp/x"};
        QTest::newRow("inside parentheses") << "(http://a.jp/x)" << DefaultSchemes << QStringList{"1:http://a.jp/x"};
        QTest::newRow("comma and full stop belong") << "http://a.jp/, http://b.jp/." << DefaultSchemes
                                                    << QStringList{"0:http://a.jp/,", "14:http://b.jp/."};
        // The ideographic space U+3000 and the Japanese text stay in the URL; only the ASCII
        // closing parenthesis ends it.
        QTest::newRow("Japanese runs on") << "http://a.jp/xの説明\u3000です)" << DefaultSchemes
                                          << QStringList{"0:http://a.jp/xの説明\u3000です"};
        // Only the exact lower-case scheme strings match.
        QTest::newRow("capitals are no scheme") << "HTTP://A.JP/ Http://a.jp/" << DefaultSchemes << none;
        // A scheme with nothing after it is still reported as a URL.
        QTest::newRow("scheme alone") << "http:" << DefaultSchemes << QStringList{"0:http:"};
        QTest::newRow("second scheme alone") << "x https:" << DefaultSchemes << QStringList{"2:https:"};
        // Only the http URL at 14 is expected, not the https one at 0. The row pins down that
        // "http:", listed first, is found further on in the line, and the https URL before it is
        // passed over.
        QTest::newRow("https then http: first in list wins") << "https://a.jp/ http://b.jp/" << DefaultSchemes
                                                             << QStringList{"14:http://b.jp/"};
        // After the http URL ends at 12, the rest of the line has no "http:" but does have
        // "https:", which is then found at 13.
        QTest::newRow("http then https: both") << "http://b.jp/ https://a.jp/" << DefaultSchemes
                                               << QStringList{"0:http://b.jp/", "13:https://a.jp/"};
        // The double quote ends the first URL and is not part of either, so the second starts
        // right after it, at 9.
        QTest::newRow("adjacent URLs") << "http://a\"http://b" << DefaultSchemes
                                       << QStringList{"0:http://a", "9:http://b"};
        QTest::newRow("no schemes") << "http://a.jp/" << QStringList{} << none;
        // An empty scheme string never matches, and an empty list finds nothing either.
        QTest::newRow("only an empty scheme") << "http://a.jp/" << QStringList{""} << none;
        // The empty entry is skipped and the schemes after it are still tried.
        QTest::newRow("empty scheme skipped") << "go ftp://f.jp/" << QStringList{"", "ftp:"} << QStringList{"3:ftp://f.jp/"};
        QTest::newRow("empty line") << "" << DefaultSchemes << none;
    }

    void findURLs()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, schemes);
        QFETCH(QStringList, found);
        // QStringList comparison checks order and count as well as contents.
        QCOMPARE(URLsOf(line, schemes), found);
    }

    // Exactly the sixteen delimiters end a URL; every other character up to
    // U+00FF, and every character above it, belongs to the URL.
    void delimiterSet()
    {
        // Tab, LF, CR, space, the double quote, both parentheses, the angle brackets, the square
        // brackets, backslash, caret, both braces and the vertical bar.
        const QString delimiters = QStringLiteral("\t\n\r \"()<>[\\]^{|}");
        QCOMPARE(delimiters.size(), 16);
        // Code 0 is never tested. After 0x100 the loop jumps to 0x3000 and stops there.
        for (char16_t code = 1; code <= 0x3000; ++code) {
            const QString line = QStringLiteral("http://a") + QChar(code) + QStringLiteral("b");
            const bool ends = delimiters.contains(QChar(code));
            QCOMPARE(URLsOf(line, DefaultSchemes).value(0), QStringLiteral("0:") + (ends ? line.left(8) : line));
            if (code == 0x100)
                code = 0x2FFF; // the ideographic space stands for the rest
        }
    }

    void renderedURLTakesURLColor_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<quint32>("urlColor");
        // The first row keeps the default colour; the second sets an ARGB colour on a transparent
        // base, so HostColor should show around the glyphs.
        QTest::newRow("opaque background") << false << quint32(TURLMemo::DefaultURLColor);
        QTest::newRow("transparent background, other colour") << true << quint32(0xFFE0301E);
    }

    void renderedURLTakesURLColor()
    {
        QFETCH(bool, transparent);
        QFETCH(quint32, urlColor);
        const QString text = QStringLiteral("abc http://example.com/x def");
        TMemoFixture fixture(text, QSize(360, 160), transparent);
        // Set only when it differs, so the default row also covers the colour a new memo starts
        // with.
        if (urlColor != fixture.Memo->URLColor())
            fixture.Memo->SetURLColor(urlColor); // repaints by itself
        // QTRY_COMPARE keeps running the event loop until the comparison holds or a timeout ends
        // it, giving the repaint time to happen.
        QTRY_COMPARE(fixture.Memo->URLRegions().size(), 1);
        QCOMPARE(fixture.Memo->URLRegions().at(0).FURL, QStringLiteral("http://example.com/x"));

        const QImage image = fixture.Render();
        TestSupport::SaveRendered(image, QStringLiteral("urlmemo-%1.png").arg(transparent ? "transparent" : "opaque"));
        const QColor link = QColor::fromRgba(urlColor);
        const QColor background = transparent ? HostColor : BaseColor;
        const QRect url = fixture.CellOf(0, 4, 24);
        const QRect before = fixture.CellOf(0, 0, 3);
        const QRect after = fixture.CellOf(0, 25, 28);

        // Three checks on the URL: link-coloured glyphs, no grey pixels left from the editor's own
        // text, and more than 100 exact background pixels. The last shows that nothing opaque is
        // painted behind the URL, even on the transparent base.
        QVERIFY(CountPixels(image, url, [&](QColor c) { return Near(c, link, 2); }) > 20);
        QCOMPARE(CountPixels(image, url, Greyish), 0); // the editor's glyphs are gone
        QVERIFY(CountPixels(image, url, [&](QColor c) { return Near(c, background, 0); }) > 100);
        for (const QRect &plain : {before, after}) {
            // Plain text keeps the text colour and shows nothing close to the link colour, even at
            // a wide tolerance of 40.
            QVERIFY(CountPixels(image, plain, [](QColor c) { return Near(c, TextColor, 2); }) > 10);
            QCOMPARE(CountPixels(image, plain, [&](QColor c) { return Near(c, link, 40); }), 0);
        }
    }

    // A selection over a URL: the highlight stays whole under it (no pixel of
    // the background between the URL and the rest of the highlight), the
    // URL's text keeps the link colour, and it is hit, also where a
    // left-to-right URL stands at the end of a right-to-left line.
    void selectedURL_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selFrom");
        QTest::addColumn<int>("selTo");
        QTest::addColumn<int>("urlFrom");
        QTest::addColumn<int>("urlTo");

        // The selection 0 to 14 covers only "abc " and the start of the URL (4 to 24), so the
        // check for the unselected URL part at the end of selectedURL also runs.
        QTest::newRow("part of a URL") << QStringLiteral("abc http://example.com/x def") << 0 << 14 << 4 << 24;
        // Different widths before the URL put its edges at different
        // fractions of a pixel.
        QTest::newRow("whole line, URL after ab") << QStringLiteral("ab http://a.jp/x cd") << 0 << 19 << 3 << 16;
        QTest::newRow("whole line, URL after i") << QStringLiteral("i http://i.jp/i i") << 0 << 17 << 2 << 15;
        QTest::newRow("whole line, URL after W") << QStringLiteral("Ww http://w.jp/W W") << 0 << 18 << 3 << 16;
        QTest::newRow("whole line, URL after abc") << QStringLiteral("abc http://abc.jp/ abc") << 0 << 22 << 4 << 18;
        // The Hebrew words make the line right-to-left, and the left-to-right URL fills positions
        // 10 to 23 at its logical end.
        QTest::newRow("right-to-left line ending in a URL")
            << QStringLiteral("שלום עולם http://a.jp/x") << 0 << 23 << 10 << 23;
        QTest::newRow("Arabic line ending in a URL") << QStringLiteral("مرحبا بكم http://b.jp/y") << 0 << 23 << 10 << 23;
        // Hebrew letters are above U+00FF, so they belong to the URL, which runs from 3 to 21.
        QTest::newRow("Hebrew inside a URL") << QStringLiteral("go http://a.jp/שלום/x ok") << 0 << 24 << 3 << 21;
        QTest::newRow("URL inside a right-to-left line")
            << QStringLiteral("שלום http://a.jp/x עולם") << 0 << 23 << 5 << 18;
    }

    void selectedURL()
    {
        QFETCH(QString, text);
        QFETCH(int, selFrom);
        QFETCH(int, selTo);
        QFETCH(int, urlFrom);
        QFETCH(int, urlTo);
        TMemoFixture fixture(text);
        const QString url = text.mid(urlFrom, urlTo - urlFrom);
        // Two characters into the URL, checked before any selection so that the hit test sees the
        // plain layout.
        const QPoint onURL = fixture.PointAt(0, urlFrom + 2);
        QCOMPARE(fixture.Memo->URLAtPt(onURL.x(), onURL.y()), url);

        fixture.Select(0, selFrom, selTo);
        const QImage image = fixture.Render();
        TestSupport::SaveRendered(image, QStringLiteral("urlmemo-selected-%1.png")
                                             .arg(QString::fromLatin1(QTest::currentDataTag())
                                                      .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"))));
        const QColor link = QColor::fromRgba(TURLMemo::DefaultURLColor);
        const auto isLink = [&](QColor c) { return Near(c, link, 2); };
        const auto isHighlight = [](QColor c) { return Near(c, HighlightColor, 0); };

        // Where the selection and the URL overlap, shrunk by one position on each side. For "part
        // of a URL" this is max(0,4)+1 = 5 to min(14,24)-1 = 13.
        const QRect selectedURL = fixture.CellOf(0, std::max(selFrom, urlFrom) + 1, std::min(selTo, urlTo) - 1);
        QVERIFY(CountPixels(image, selectedURL, isLink) > 10);
        // The highlight is painted behind the URL, and the URL's glyphs are not switched to
        // HighlightedTextColor.
        QVERIFY(CountPixels(image, selectedURL, isHighlight) > 100);
        QCOMPARE(CountPixels(image, selectedURL, [](QColor c) { return Near(c, HighlightedTextColor, 40); }), 0);

        const bool wholeLine = selFrom == 0 && selTo == text.size();
        // When the selection spans the whole line, the row's natural text rectangle is used. In
        // mixed-direction lines the positions 0 and the line's end need not bound the painted row.
        const QRect selected = wholeLine ? fixture.RowArea(0) : fixture.CellOf(0, selFrom, selTo);
        // Not one exact base-colour pixel may show inside the selection, so the highlight has no
        // gap around the URL.
        QCOMPARE(CountPixels(image, selected, [](QColor c) { return Near(c, BaseColor, 0); }), 0);

        // Runs only when at least two URL positions stay unselected. For "part of a URL", 14 < 22,
        // so CellOf(0, 15, 23) must show link colour without highlight.
        if (selTo < urlTo - 2) {
            const QRect unselectedURL = fixture.CellOf(0, selTo + 1, urlTo - 1);
            QCOMPARE(CountPixels(image, unselectedURL, isHighlight), 0);
            QVERIFY(CountPixels(image, unselectedURL, isLink) > 10);
        }
    }

    // While an input method composes inside a URL, the composition keeps the
    // editor's own painting; the URL's parts around it take the link colour.
    void compositionIsLeftAlone()
    {
        TMemoFixture fixture(QStringLiteral("http://example.com/abcdef"));
        fixture.Memo->setFocus();
        QTextCursor cursor = fixture.Memo->textCursor();
        cursor.setPosition(19); // between "/" and "abcdef"
        fixture.Memo->setTextCursor(cursor);
        // A preedit string with no attributes. It is shown in the layout but, as the comparison
        // after it checks, not added to the document text.
        QInputMethodEvent compose(QStringLiteral("WWW"), {});
        QApplication::sendEvent(fixture.Memo, &compose);
        fixture.Paint();

        const QImage image = fixture.Render();
        TestSupport::SaveRendered(image, QStringLiteral("urlmemo-composition.png"));
        QCOMPARE(fixture.Memo->toPlainText(), QStringLiteral("http://example.com/abcdef"));
        const QColor link = QColor::fromRgba(TURLMemo::DefaultURLColor);
        // In the layout the preedit takes positions 19 to 22, so "abcdef" is painted at 22 to 28.
        // The preedit cell is also narrowed by two pixels on each side.
        const QRect head = fixture.CellOf(0, 0, 18);
        const QRect composed = fixture.CellOf(0, 19, 22).adjusted(2, 0, -2, 0);
        const QRect tail = fixture.CellOf(0, 22, 28);
        // The URL's text before and after the preedit has no grey pixels, while the preedit itself
        // is painted in the plain text colour with no link colour.
        QCOMPARE(CountPixels(image, head, Greyish), 0);
        QVERIFY(CountPixels(image, composed, [](QColor c) { return Near(c, TextColor, 2); }) > 10);
        QCOMPARE(CountPixels(image, composed, [&](QColor c) { return Near(c, link, 40); }), 0);
        QVERIFY(CountPixels(image, tail, [&](QColor c) { return Near(c, link, 2); }) > 10);
        QCOMPARE(CountPixels(image, tail, Greyish), 0);

        // An empty preedit with a commit string ends the composition and inserts the full-width
        // letters at the caret.
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(QStringLiteral("ＷＷ"));
        QApplication::sendEvent(fixture.Memo, &commit);
        QCOMPARE(fixture.Memo->toPlainText(), QStringLiteral("http://example.com/ＷＷabcdef"));
        fixture.Paint();
        // The full-width letters are above U+00FF, so they join the URL, and the whole line
        // remains a single URL.
        QCOMPARE(fixture.Memo->URLRegions().at(0).FURL, fixture.Memo->toPlainText());
    }

    // An edit inside a URL splits it, and the part cut off loses the colour.
    void editingALineRecolours()
    {
        TMemoFixture fixture(QStringLiteral("http://example.com/abcdef"));
        // The cursor is not set on the memo; insertText edits the document directly, without focus
        // or a visible caret.
        QTextCursor cursor = fixture.Memo->textCursor();
        cursor.setPosition(18);
        cursor.insertText(QStringLiteral(" "));
        fixture.Paint();
        QCOMPARE(fixture.Memo->URLRegions().size(), 1);
        QCOMPARE(fixture.Memo->URLRegions().at(0).FURL, QStringLiteral("http://example.com"));
        const QImage image = fixture.Render();
        const QColor link = QColor::fromRgba(TURLMemo::DefaultURLColor);
        QCOMPARE(CountPixels(image, fixture.CellOf(0, 0, 18), Greyish), 0);
        // After the insertion, positions 19 to 26 are "/abcdef".
        QVERIFY(CountPixels(image, fixture.CellOf(0, 19, 26), [](QColor c) { return Near(c, TextColor, 2); }) > 10);
        QCOMPARE(CountPixels(image, fixture.CellOf(0, 19, 26), [&](QColor c) { return Near(c, link, 40); }), 0);
    }

    void detectionOffPaintsAndHitsNothing()
    {
        TMemoFixture fixture(QStringLiteral("abc http://example.com/x def"));
        // Column 10 lies inside the URL, which starts at 4.
        const QPoint onURL = fixture.PointAt(0, 10);
        QCOMPARE(fixture.Memo->URLAtPt(onURL.x(), onURL.y()), QStringLiteral("http://example.com/x"));
        // Detection is switched off and then painted, and from then on the same point hits nothing
        // and no link colour is painted.
        fixture.Memo->SetURLDetection(false);
        fixture.Paint();
        QCOMPARE(fixture.Memo->URLAtPt(onURL.x(), onURL.y()), QString());
        const QImage image = fixture.Render();
        const QColor link = QColor::fromRgba(TURLMemo::DefaultURLColor);
        QCOMPARE(CountPixels(image, fixture.CellOf(0, 4, 24), [&](QColor c) { return Near(c, link, 40); }), 0);
    }

    void wrappedURLHitsOnEitherRow()
    {
        // "go " plus 59 URL characters is far wider than the 200-pixel memo, so the URL wraps.
        const QString url = QStringLiteral("http://example.com/") + QString(40, u'a');
        TMemoFixture fixture(QStringLiteral("go ") + url, QSize(200, 160));
        const QList<TURLMemo::TURLRegion> &regions = fixture.Memo->URLRegions();
        QCOMPARE(regions.size(), 1);
        // FRegion holds one rectangle per painted row, and the second rectangle lies below the
        // first.
        QVERIFY(regions[0].FRegion.size() >= 2);
        QVERIFY(regions[0].FRegion[1].top() >= regions[0].FRegion[0].bottom());
        TestSupport::SaveRendered(fixture.Render(), QStringLiteral("urlmemo-wrapped.png"));

        const QPoint firstRow = fixture.PointAt(0, 5);
        // The URL starts at column 3, so column url.size() is one of its last characters and lies
        // on a later row.
        const QPoint lastRow = fixture.PointAt(0, url.size());
        QVERIFY(lastRow.y() > firstRow.y());
        QCOMPARE(fixture.Memo->URLAtPt(firstRow.x(), firstRow.y()), url);
        QCOMPARE(fixture.Memo->URLAtPt(lastRow.x(), lastRow.y()), url);
        // The x of "go" combined with the first row's y tests that the hit area covers only the
        // URL's part of the row.
        QCOMPARE(fixture.Memo->URLAtPt(fixture.PointAt(0, 1).x(), firstRow.y()), QString());
    }

    // Edges: left and top inclusive, right and bottom exclusive.
    void hitRectangleEdges()
    {
        TMemoFixture fixture(QStringLiteral("http://a.jp/"));
        // Scrolled to the top, the first line's layout sits below the
        // document margin.
        const QRectF rect = fixture.Memo->URLRegions().at(0).FRegion.at(0).translated(
            0, fixture.Memo->document()->documentMargin());
        // QRectF's right() and bottom() are left+width and top+height, so the next checks treat
        // those edges as outside.
        const qreal left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();
        QCOMPARE(fixture.Memo->URLAtPt(left, top), QStringLiteral("http://a.jp/"));
        QCOMPARE(fixture.Memo->URLAtPt(right - 0.01, bottom - 0.01), QStringLiteral("http://a.jp/"));
        QCOMPARE(fixture.Memo->URLAtPt(right, top), QString());
        QCOMPARE(fixture.Memo->URLAtPt(left, bottom), QString());
        QCOMPARE(fixture.Memo->URLAtPt(left - 0.01, top), QString());
    }

    void scrolledOutLinesAreNeitherPaintedNorHit()
    {
        QStringList lines;
        // 200 lines, each with one URL, far more than 160 pixels can show.
        for (int i = 0; i < 200; ++i)
            lines << QStringLiteral("line %1 http://example.com/%1").arg(i);
        TMemoFixture fixture(lines.join(u'\n'));
        TURLMemo &memo = *fixture.Memo;
        const int visible = memo.LastVisibleLineIndex() - memo.FirstVisibleLineIndex() + 1;
        QVERIFY(visible > 3 && visible < 20);
        // Regions exist only for the visible lines, one URL per line.
        QCOMPARE(memo.URLRegions().size(), visible);
        const QPoint onFirst = fixture.PointAt(0, 12);
        QCOMPARE(memo.URLAtPt(onFirst.x(), onFirst.y()), QStringLiteral("http://example.com/0"));

        memo.verticalScrollBar()->setValue(100);
        // Before the next paint the old URLs are placed where their lines are
        // now: out of view, so nothing is hit where line 0 was.
        QCOMPARE(memo.URLAtPt(onFirst.x(), onFirst.y()), QString());
        fixture.Paint();
        QCOMPARE(memo.FirstVisibleLineIndex(), 100);
        QCOMPARE(memo.URLRegions().size(), visible);
        for (const TURLMemo::TURLRegion &region : memo.URLRegions())
            QVERIFY(region.FLine >= 100 && region.FLine <= memo.LastVisibleLineIndex());
        // Line 0 keeps its link colour while out of view, but no layout (nor
        // the shaping that goes with it).
        const QTextLayout *lineZero = memo.document()->firstBlock().layout();
        // One format range, the URL's link colour, is kept, and lineCount 0 means the line's
        // layout has been cleared.
        QCOMPARE(lineZero->formats().size(), 1);
        QCOMPARE(lineZero->lineCount(), 0);
        const QPoint onTop = fixture.PointAt(100, 14);
        QCOMPARE(memo.URLAtPt(onTop.x(), onTop.y()), QStringLiteral("http://example.com/100"));
        TestSupport::SaveRendered(fixture.Render(), QStringLiteral("urlmemo-scrolled.png"));
    }

    // However the view got where it is, it shows what a new memo scrolled
    // straight there shows: lines that come into view get their link
    // colour, lines that come back keep theirs, wrapped or not.
    void scrolledViewShowsLikeANewOne_data()
    {
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<QList<int>>("steps"); // scroll-bar moves, one paint after each
        QTest::newRow("line by line down and back") << false << QList<int>{1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1};
        QTest::newRow("pages down and back") << false << QList<int>{8, 8, 8, -8, -8, -8};
        QTest::newRow("wrapped, line by line") << true << QList<int>{1, 1, 1, 1, -1, -1, -1, -1};
        // Sums to 2, so the view ends two lines below the top after a far jump and two returns.
        QTest::newRow("wrapped, far and back") << true << QList<int>{30, -29, 1};
    }
    void scrolledViewShowsLikeANewOne()
    {
        QFETCH(bool, wrapped);
        QFETCH(QList<int>, steps);
        QStringList lines;
        for (int i = 0; i < 80; ++i)
            lines << (i % 3 == 2 ? QStringLiteral("plain line %1").arg(i)
                                 : QStringLiteral("line %1 http://example.com/%1%2").arg(i).arg(wrapped ? "/and/more/of/it/to/wrap" : ""));
        const QString text = lines.join(u'\n');
        // The scroll bar counts rows; until a wrapped line is laid out the
        // editor takes it for one row, so both memos measure every line first
        // for their scroll bars to agree.
        const auto prepare = [wrapped](TURLMemo &AMemo) {
            AMemo.setCursorWidth(0); // the newest window has the focus and its caret
            if (wrapped)
                AMemo.GetContentHeight();
        };
        // The URLs found and every shown line's formats.
        const auto shown = [](const TURLMemo &AMemo) {
            QStringList result;
            for (const TURLMemo::TURLRegion &region : AMemo.URLRegions())
                result << QStringLiteral("%1 %2 %3").arg(region.FLine).arg(region.FURL).arg(region.FRegion.size());
            for (int line = AMemo.FirstVisibleLineIndex(); line <= AMemo.LastVisibleLineIndex(); ++line)
                for (const QTextLayout::FormatRange &range : AMemo.document()->findBlockByNumber(line).layout()->formats())
                    result << QStringLiteral("%1: %2+%3 %4").arg(line).arg(range.start).arg(range.length).arg(range.format.foreground().color().name());
            return result;
        };
        TMemoFixture fixture(text);
        prepare(*fixture.Memo);
        for (int step : steps) {
            QScrollBar *bar = fixture.Memo->verticalScrollBar();
            bar->setValue(bar->value() + step);
            fixture.Paint();
            // A new memo for each step, scrolled directly to the same value; it is destroyed at
            // the end of the step.
            TMemoFixture fresh(text);
            prepare(*fresh.Memo);
            fresh.Memo->verticalScrollBar()->setValue(bar->value());
            fresh.Paint();
            QCOMPARE(fixture.Memo->FirstVisibleLineIndex(), fresh.Memo->FirstVisibleLineIndex());
            QCOMPARE(shown(*fixture.Memo), shown(*fresh.Memo));
            // Scrolled through wrapped lines, the editor's own offset may end
            // a fraction of a pixel apart.
            if (!wrapped)
                QVERIFY(fixture.Render() == fresh.Render());
        }
    }

    void clicks_data()
    {
        QTest::addColumn<QString>("text");
        // QPoint holds a (line, column) pair, which PointAt turns into viewport pixels.
        QTest::addColumn<QPoint>("press");   // (line, column)
        QTest::addColumn<QPoint>("release"); // (line, column)
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QList<TClick>>("expected");

        const QString text = QStringLiteral("see http://a.jp/x and http://b.jp/y\nhttp://a.jp/x");
        QTest::newRow("left press and release on one URL")
            << text << QPoint(0, 6) << QPoint(0, 12) << Qt::LeftButton
            << QList<TClick>{{Qt::LeftButton, false, "http://a.jp/x"}};
        // The right button is reported like the left one.
        QTest::newRow("right button") << text << QPoint(0, 25) << QPoint(0, 25) << Qt::RightButton
                                      << QList<TClick>{{Qt::RightButton, false, "http://b.jp/y"}};
        // A click is reported only when press and release land on the same URL.
        QTest::newRow("release elsewhere") << text << QPoint(0, 6) << QPoint(0, 1) << Qt::LeftButton << QList<TClick>{};
        QTest::newRow("release on another URL") << text << QPoint(0, 6) << QPoint(0, 25) << Qt::LeftButton
                                                << QList<TClick>{};
        QTest::newRow("press outside, release on URL") << text << QPoint(0, 1) << QPoint(0, 6) << Qt::LeftButton
                                                       << QList<TClick>{};
        QTest::newRow("release on a URL with the same text")
            << text << QPoint(0, 6) << QPoint(1, 4) << Qt::LeftButton
            << QList<TClick>{{Qt::LeftButton, false, "http://a.jp/x"}};
        // 79 characters wrap in the 240-pixel memo, so columns 2 and 70 fall on different rows of
        // one URL.
        const QString wrapped = QStringLiteral("http://example.com/") + QString(60, u'w');
        QTest::newRow("press and release on two rows of one URL")
            << wrapped << QPoint(0, 2) << QPoint(0, 70) << Qt::LeftButton
            << QList<TClick>{{Qt::LeftButton, false, wrapped}};
    }

    void clicks()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QList<TClick>, expected);
        TMemoFixture fixture(text, QSize(240, 160));
        QWidget *area = fixture.Memo->viewport();
        // Sent straight to the viewport, whose coordinates PointAt returns.
        QTest::mousePress(area, button, {}, fixture.PointAt(press.x(), press.y()));
        QTest::mouseRelease(area, button, {}, fixture.PointAt(release.x(), release.y()));
        QCOMPARE(fixture.Clicks, expected);
        // Clicking a URL leaves the text unchanged.
        QCOMPARE(fixture.Memo->toPlainText(), text);
    }

    // The events come through the window, as the platform's do, so the
    // context menu opens when the platform opens it (here on the press).
    void clicksThroughTheWindow_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("pressColumn");
        QTest::addColumn<int>("releaseColumn");
        QTest::addColumn<QStringList>("events");

        // Qt::LeftButton is 1 and Qt::RightButton is 2, which is the number in each "click"
        // string.
        QTest::newRow("right on a URL: the click, then the menu")
            << Qt::RightButton << 6 << 10 << QStringList{"click 2 http://a.jp/x", "menu"};
        // A right press on a URL released off it opens the menu but reports no click.
        QTest::newRow("right on a URL, released off it: the menu") << Qt::RightButton << 6 << 1 << QStringList{"menu"};
        QTest::newRow("right on plain text: the menu") << Qt::RightButton << 1 << 1 << QStringList{"menu"};
        QTest::newRow("left on a URL: the click") << Qt::LeftButton << 6 << 10 << QStringList{"click 1 http://a.jp/x"};
    }

    void clicksThroughTheWindow()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, pressColumn);
        QFETCH(int, releaseColumn);
        QFETCH(QStringList, events);
        TMemoFixture fixture(QStringLiteral("see http://a.jp/x"));
        QStringList seen;
        // Replaces the fixture's recorder, so clicks and menus go into a single ordered list.
        fixture.Memo->OnURLClick = [&](TURLMemo *, Qt::MouseButton AButton, bool, const QString &AURL) {
            seen << QStringLiteral("click %1 %2").arg(int(AButton)).arg(AURL);
        };
        // The editor's menu pops up without blocking: an open one is noted
        // after the press and after the release, and closed at the end.
        const auto noteMenu = [&] {
            const bool open = QApplication::activePopupWidget() != nullptr;
            if (open)
                seen << QStringLiteral("menu");
            return open;
        };
        // Events sent to the QWindow go through the application's normal delivery, including the
        // context-menu event. Memo and viewport sit at the window's origin, so PointAt coordinates
        // also fit the window.
        QWindow *window = fixture.Host.windowHandle();
        QTest::mousePress(window, button, {}, fixture.PointAt(0, pressColumn));
        const bool menuOnPress = noteMenu();
        QTest::mouseRelease(window, button, {}, fixture.PointAt(0, releaseColumn));
        // Checked after the release only if the press opened no menu, so "menu" is recorded once
        // at most.
        if (!menuOnPress)
            noteMenu();
        // A popup left open would take the mouse input of the tests that follow.
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        QCOMPARE(seen, events);
    }

    void doubleClickReportsThePressedURL()
    {
        TMemoFixture fixture(QStringLiteral("see http://a.jp/x"));
        QWidget *area = fixture.Memo->viewport();
        const QPoint onURL = fixture.PointAt(0, 8);
        QTest::mouseDClick(area, Qt::LeftButton, {}, onURL);
        // The report with the double-click flag must come exactly once; single-click reports from
        // the same gesture are not checked.
        QVERIFY(fixture.Clicks.contains(TClick{Qt::LeftButton, true, "http://a.jp/x"}));
        QCOMPARE(fixture.Clicks.count(TClick{Qt::LeftButton, true, "http://a.jp/x"}), 1);

        fixture.Clicks.clear();
        QTest::mouseDClick(area, Qt::LeftButton, {}, fixture.PointAt(0, 1));
        // A double click on plain text reports nothing at all.
        QCOMPARE(fixture.Clicks, QList<TClick>{});
    }

    void cursorShape()
    {
        TMemoFixture fixture(QStringLiteral("see http://a.jp/x"));
        QWidget *area = fixture.Memo->viewport();
        // Columns 8 and 6 lie in the URL, which starts at 4; columns 1 and 2 are in "see".
        // Alternating them makes every move change the shape.
        for (const int column : {8, 1, 6, 2}) {
            // Sent directly: QTest::mouseMove drops moves to where the
            // pointer already was in an earlier test.
            const QPointF pos = fixture.PointAt(0, column);
            QMouseEvent move(QEvent::MouseMove, pos, area->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(area, &move);
            QCOMPARE(area->cursor().shape(), column > 4 ? Qt::PointingHandCursor : Qt::IBeamCursor);
        }
    }

    void defaultsAndLiveSchemes()
    {
        // Never shown or painted, so it holds only its defaults.
        TURLMemo memo;
        QVERIFY(memo.URLDetection());
        QCOMPARE(memo.URLColor(), TAlphaColor(0xFF0F83FD));
        QCOMPARE(memo.Schems(), DefaultSchemes);
        memo.setPlainText(QStringLiteral("http://a.jp/ ftp://f.jp/"));
        // Before the first paint there are no regions, so nothing is hit.
        QCOMPARE(memo.URLAtPt(5, 5), QString()); // never painted

        TMemoFixture fixture(QStringLiteral("http://a.jp/ ftp://f.jp/"));
        // Schems() returns a reference that can be assigned, and the new list is used at the next
        // paint.
        fixture.Memo->Schems() = QStringList{QStringLiteral("ftp:")};
        fixture.Paint();
        QCOMPARE(fixture.Memo->URLRegions().size(), 1);
        QCOMPARE(fixture.Memo->URLRegions().at(0).FURL, QStringLiteral("ftp://f.jp/"));
    }

    void addText_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("memoText");
        QTest::addColumn<QString>("url"); // the URL found in the second line

        // The caret is at offset 3 of "ab cd", just after "ab ", and the added text goes in there.
        QTest::newRow("plain text") << "http://x.jp/ " << "first\nab http://x.jp/ cd" << "http://x.jp/";
        // A line break stays inside the caret's line and ends a URL there.
        QTest::newRow("LF") << "http://x.jp/\nnext " << "first\nab http://x.jp/\nnext cd" << "http://x.jp/";
        // CR LF becomes a single break, so all three break forms give the same text.
        QTest::newRow("CR LF") << "http://x.jp/\r\nnext " << "first\nab http://x.jp/\nnext cd" << "http://x.jp/";
        QTest::newRow("CR") << "http://x.jp/\rnext " << "first\nab http://x.jp/\nnext cd" << "http://x.jp/";
        QTest::newRow("line separator") << QStringLiteral("http://x.jp/\u2028next ")
                                        << "first\nab http://x.jp/\nnext cd" << "http://x.jp/";
        QTest::newRow("paragraph separator") << QStringLiteral("http://x.jp/\u2029next ")
                                             << "first\nab http://x.jp/\nnext cd" << "http://x.jp/";
    }

    // AddText inserts at the caret into the caret's line: the memo keeps its
    // lines, and the caret stands on that line after the text.
    void addText()
    {
        QFETCH(QString, added);
        QFETCH(QString, memoText);
        QFETCH(QString, url);
        TMemoFixture fixture(QStringLiteral("first\nab cd"));
        TURLMemo &memo = *fixture.Memo;
        QTextCursor cursor(memo.document()->findBlockByNumber(1));
        cursor.setPosition(cursor.position() + 4);
        // The anchor stays at offset 4 and the caret moves to 3, leaving "c" selected; the
        // expected text keeps that "c" in "cd".
        cursor.setPosition(cursor.position() - 1, QTextCursor::KeepAnchor); // a selection stays text
        memo.setTextCursor(cursor);
        memo.AddText(added);
        QCOMPARE(memo.toPlainText(), memoText);
        QCOMPARE(memo.blockCount(), 2);
        const QString inserted = memoText.mid(9, memoText.size() - 9 - 2);
        QCOMPARE(memo.textCursor().blockNumber(), 1);
        QCOMPARE(memo.textCursor().positionInBlock(), 3 + inserted.size());
        QVERIFY(!memo.textCursor().hasSelection());
        fixture.Paint();
        QCOMPARE(memo.URLRegions().size(), 1);
        QCOMPARE(memo.URLRegions().at(0).FURL, url);
    }

    void measurements()
    {
        TMemoFixture fixture(QStringLiteral("ab\nabcd"));
        TURLMemo &memo = *fixture.Memo;
        const QFontMetricsF metrics(memo.font());
        // The width is that of the widest line, "abcd", compared after rounding.
        QCOMPARE(qRound(memo.GetContentWidth()), qRound(metrics.horizontalAdvance(QStringLiteral("abcd"))));
        const qreal twoLines = memo.GetContentHeight();
        QVERIFY(memo.LineHeight() >= metrics.height());
        QVERIFY(twoLines > 2 * metrics.height());

        memo.setPlainText(QStringLiteral("ab\nabcd\n")); // an empty last line still counts
        // The empty block after the trailing newline adds about one more row of height.
        QVERIFY(memo.GetContentHeight() > twoLines + metrics.height() - 1);
        memo.clear();
        QCOMPARE(memo.GetContentWidth(), 0.0);
        QCOMPARE(memo.GetContentHeight(), 0.0);
    }

    void fastBulkAdd_data()
    {
        QTest::addColumn<int>("begins");
        QTest::addColumn<int>("ends");
        QTest::newRow("bracketed") << 1 << 1;
        QTest::newRow("begun twice, ended once: a flag, not a count") << 2 << 1;
        QTest::newRow("ended without a begin") << 0 << 1;
    }

    // However the calls pair up, after EndFast the memo paints again and
    // shows the caret.
    void fastBulkAdd()
    {
        QFETCH(int, begins);
        QFETCH(int, ends);
        // Braces are needed: with parentheses, QString() would make this line declare a function
        // instead of a fixture.
        TMemoFixture fixture{QString()};
        TURLMemo &memo = *fixture.Memo;
        for (int i = 0; i < begins; ++i)
            memo.BeginFast();
        // BeginFast turns updates off; with no BeginFast they stay on.
        QCOMPARE(memo.updatesEnabled(), begins == 0);
        for (int i = 0; i < 300; ++i)
            memo.appendPlainText(QStringLiteral("line %1 http://example.com/%1").arg(i));
        memo.moveCursor(QTextCursor::End);
        memo.verticalScrollBar()->setValue(0);
        for (int i = 0; i < ends; ++i)
            memo.EndFast();
        QVERIFY(memo.updatesEnabled());
        fixture.Paint();
        // 300 lines are expected, numbered 0 to 299, and the last is in view.
        QCOMPARE(memo.LastVisibleLineIndex(), 299);
        QCOMPARE(memo.URLRegions().last().FURL, QStringLiteral("http://example.com/299"));
    }
};

int main(int argc, char **argv)
{
    // Widgets need a QApplication. qExec runs every test slot and returns the number of failures.
    QApplication application(argc, argv);
    tst_URLMemo test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_URLMemo.moc"
