// The link-aware memo, each workload against its anchor in turns:
//  scroll      a reader paging through a long text with URLs: one page
//              scrolled down and painted, every page newly laid out, with
//              URL detection on against a plain QPlainTextEdit showing the
//              same text;
//  paint       a repaint of an unchanged view of 60 lines, 40 of them with
//              a URL, against the plain editor's repaint of the same view;
//  scan        finding the URLs of those 60 lines against a
//              QRegularExpression scan of the same lines;
//  long_paint  one paint of a 100,000-line document against a 1,000-line
//              one, both scrolled to their middle (the cost must not grow
//              with the length of the text);
//  long_type   typing one character and repainting, in the same two
//              documents.
// Each workload's result is checked on both sides before timing: the pages
// show the same lines with their URLs found, the scan finds what the regular
// expression finds. Median of several rounds, microseconds of this thread's
// processor time per operation (painting runs on the calling thread).
#include "BenchConfigFolder.h"
#include "InTurns.h"
#include "controls/URLMemo.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QRegularExpression>
#include <QAbstractTextDocumentLayout>
#include <QtMath>
#include <QTextBlock>

#include <cstdio>

namespace {

constexpr int kRounds = 9;

template <typename F, typename G>
std::pair<double, double> MedianMicroseconds(int AOpsPerRound, F AOurs, G AAnchor)
{
    return MedianMicrosecondsPerOp(kRounds, AOpsPerRound, TClock::ThreadCpu, AOurs, AAnchor);
}

void Report(const char *AWorkload, std::pair<double, double> AOursAndAnchor)
{
    const auto [ours, anchor] = AOursAndAnchor;
    std::printf("BENCH %s ours=%.2f anchor=%.2f unit=us speed_ratio=%.3f\n", AWorkload, ours, anchor, anchor / ours);
    std::fflush(stdout);
}

// Line i of the sample text: two of every three lines hold a URL.
QString SampleLine(int AIndex)
{
    if (AIndex % 3 == 2)
        return QStringLiteral("Line %1: plain words without any address in them at all").arg(AIndex);
    return QStringLiteral("Line %1: see https://example.com/notes/%1?page=2 or (http://a.jp/%1).").arg(AIndex);
}

// The 60 lines of the single paint: 40 of them with one URL each.
QStringList SixtyLines()
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << (i % 3 == 2 ? SampleLine(i) : QStringLiteral("Line %1: see https://example.com/notes/%1?page=2 now").arg(i));
    return lines;
}

QString SampleText(int ALines)
{
    QStringList lines;
    for (int i = 0; i < ALines; ++i)
        lines << SampleLine(i);
    return lines.join(u'\n');
}

// An editor of 60 visible lines (no wrapping, so each line is one row).
void SetUp(QPlainTextEdit &AEditor, const QString &AText)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    AEditor.setFont(font);
    AEditor.setFrameShape(QFrame::NoFrame);
    AEditor.setLineWrapMode(QPlainTextEdit::NoWrap);
    AEditor.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AEditor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AEditor.setPlainText(AText);
    QTextDocument &document = *AEditor.document();
    const qreal rowHeight = document.documentLayout()->blockBoundingRect(document.firstBlock()).height();
    AEditor.resize(720, qCeil(60 * rowHeight + 2 * document.documentMargin()));
}

int Fail(const char *AWhat)
{
    std::fprintf(stderr, "bench_urlmemo: %s\n", AWhat);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    UseEmptyConfigFolder();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // (a) Paging through a long text. Each side has a text long enough that
    // no page is shown twice: 9 rounds of 10 pages of 60 lines.
    {
        TURLMemo memo;
        QPlainTextEdit plain;
        const QString text = SampleText(12000);
        for (QPlainTextEdit *editor : {static_cast<QPlainTextEdit *>(&memo), &plain}) {
            SetUp(*editor, text);
            editor->show();
        }
        QCoreApplication::processEvents();
        QImage canvas(memo.size(), QImage::Format_ARGB32_Premultiplied);
        const auto pageDown = [&canvas](QPlainTextEdit &AEditor) {
            return [&](int) {
                QScrollBar *bar = AEditor.verticalScrollBar();
                bar->setValue(bar->value() + bar->pageStep());
                AEditor.render(&canvas);
            };
        };
        memo.render(&canvas);
        plain.render(&canvas);
        // One page down shows the same lines on both sides, with a URL found
        // on each of its lines that has them (the first scheme of the list
        // that occurs wins: the line's http URL).
        pageDown(memo)(0);
        pageDown(plain)(0);
        int urlLines = 0;
        for (int line = memo.FirstVisibleLineIndex(); line <= memo.LastVisibleLineIndex(); ++line)
            urlLines += line % 3 != 2;
        if (memo.FirstVisibleLineIndex() != plain.cursorForPosition(QPoint(0, 0)).blockNumber() || urlLines < 30
            || memo.URLRegions().size() != urlLines)
            return Fail("a page of the memo does not show the plain editor's lines with their URLs");
        const auto times = MedianMicroseconds(10, pageDown(memo), pageDown(plain));
        std::fprintf(stderr, "paged to lines %d-%d (plain editor at line %d), URLs %lld\n",
                     memo.FirstVisibleLineIndex(), memo.LastVisibleLineIndex(), plain.verticalScrollBar()->value(),
                     qlonglong(memo.URLRegions().size()));
        Report("urlmemo_scroll_page_60_lines_vs_plain_editor", times);
    }

    // (b) A repaint of the same view, as after a caret blink.
    {
        TURLMemo memo;
        QPlainTextEdit plain;
        SetUp(memo, SixtyLines().join(u'\n'));
        SetUp(plain, SixtyLines().join(u'\n'));
        QImage canvas(memo.size(), QImage::Format_ARGB32_Premultiplied);
        memo.render(&canvas);
        plain.render(&canvas);
        std::fprintf(stderr, "visible lines %d-%d, URLs %lld\n", memo.FirstVisibleLineIndex(),
                     memo.LastVisibleLineIndex(), qlonglong(memo.URLRegions().size()));
        Report("urlmemo_paint_60_lines_40_urls_unchanged_view",
               MedianMicroseconds(100, [&](int) { memo.render(&canvas); }, [&](int) { plain.render(&canvas); }));
    }

    // (c) The scan alone against a regular expression over the same lines.
    {
        const QStringList lines = SixtyLines();
        const QStringList schemes{QStringLiteral("http:"), QStringLiteral("https:")};
        const QRegularExpression pattern(QStringLiteral(R"(https?:[^\t\n\r "()<>\[\\\]^{|}]*)"));
        qsizetype urls = 0;
        for (const QString &line : lines) {
            QList<TURLMemo::TURLSpan> expected;
            for (auto match = pattern.globalMatch(line); match.hasNext();) {
                const QRegularExpressionMatch next = match.next();
                expected.append({next.capturedStart(), next.capturedLength()});
            }
            if (TURLMemo::FindURLs(line, schemes) != expected)
                return Fail("the scan and the regular expression find different URLs");
            urls += expected.size();
        }
        if (urls != 40)
            return Fail("the scan does not find the 40 URLs of the lines");
        qsizetype found = 0;
        const auto times = MedianMicroseconds(
            2000,
            [&](int) {
                for (const QString &line : lines)
                    found += TURLMemo::FindURLs(line, schemes).size();
            },
            [&](int) {
                for (const QString &line : lines)
                    for (auto match = pattern.globalMatch(line); match.hasNext(); match.next())
                        ++found;
            });
        std::fprintf(stderr, "scan found %lld\n", qlonglong(found));
        Report("urlmemo_scan_60_lines", times);
    }

    // (d, e) Paint and typing in a long document against a short one.
    {
        TURLMemo longMemo, shortMemo;
        for (auto [memo, lines] : {std::pair{&longMemo, 100000}, std::pair{&shortMemo, 1000}}) {
            SetUp(*memo, SampleText(lines));
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            memo->show();
            QTextCursor cursor(memo->document()->findBlockByNumber(lines / 2));
            memo->setTextCursor(cursor);
            memo->centerCursor();
        }
        QCoreApplication::processEvents();
        QImage canvas(longMemo.size(), QImage::Format_ARGB32_Premultiplied);
        for (TURLMemo *memo : {&longMemo, &shortMemo}) {
            memo->render(&canvas);
            std::fprintf(stderr, "visible lines %d-%d of %d, URLs %lld\n", memo->FirstVisibleLineIndex(),
                         memo->LastVisibleLineIndex(), memo->blockCount(), qlonglong(memo->URLRegions().size()));
        }
        Report("urlmemo_paint_100000_vs_1000_lines",
               MedianMicroseconds(50, [&](int) { longMemo.render(&canvas); }, [&](int) { shortMemo.render(&canvas); }));

        const auto type = [&](TURLMemo &AMemo) {
            return [&](int AIndex) {
                AMemo.insertPlainText(AIndex % 2 ? QStringLiteral("x") : QStringLiteral("y"));
                AMemo.render(&canvas);
            };
        };
        Report("urlmemo_type_100000_vs_1000_lines", MedianMicroseconds(50, type(longMemo), type(shortMemo)));
    }
    return 0;
}
