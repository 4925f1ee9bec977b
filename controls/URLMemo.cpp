#include "controls/URLMemo.h"

#include <QGlyphRun>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

// Characters up to U+00FF that end a URL, and the line separator, which is
// how a line break inside one line is kept; everything else belongs to it.
bool IsURLDelimiter(QChar AChar)
{
    switch (AChar.unicode()) {
    case u'\t': case u'\n': case u'\r': case u' ': case u'"': case u'(': case u')': case u'<':
    case u'>': case u'[': case u'\\': case u']': case u'^': case u'{': case u'|': case u'}':
    case QChar::LineSeparator:
        return true;
    default:
        return false;
    }
}

// Left/top edges inclusive, right/bottom exclusive.
bool HalfOpenContains(const QRectF &ARect, const QPointF &APoint)
{
    return APoint.x() >= ARect.left() && APoint.x() < ARect.right() && APoint.y() >= ARect.top()
        && APoint.y() < ARect.bottom();
}

// Whether a line's layout (with an input method's composition) is one
// left-to-right run: no right-to-left character and no right-to-left base
// direction. Characters below U+0590 are never right-to-left.
bool IsOneLeftToRightRun(const QTextBlock &ABlock)
{
    if (ABlock.textDirection() == Qt::RightToLeft)
        return false;
    for (const QString &text : {ABlock.text(), ABlock.layout()->preeditAreaText()}) {
        for (const QChar c : text) {
            if (c.unicode() < 0x0590)
                continue;
            if (c.isSurrogate())
                return false; // scripts beyond the first plane include right-to-left ones
            switch (c.direction()) {
            case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
            case QChar::DirRLI:
                return false;
            default:
                break;
            }
        }
    }
    return true;
}

// Where the characters [AFrom, ATo) of one visual row are, left to right,
// in the coordinates of its layout: one box, or one for each part where the
// range mixes writing directions. In a left-to-right run the two positions
// give the box; otherwise the glyph runs do, which span the characters'
// advances as the selection highlight does (positions cannot place a
// left-to-right URL at the end of a right-to-left line, where its two ends
// meet at one position).
QList<QRectF> RowBoxes(const QTextLine &ARow, int AFrom, int ATo, bool AOneLeftToRightRun)
{
    if (AOneLeftToRightRun)
        return {QRectF(QPointF(ARow.cursorToX(AFrom), ARow.y()), QPointF(ARow.cursorToX(ATo), ARow.y() + ARow.height()))};
    QList<QRectF> boxes;
    for (const QGlyphRun &run : ARow.glyphRuns(AFrom, ATo - AFrom)) {
        const QRectF bounds = run.boundingRect();
        if (bounds.width() > 0)
            boxes.append(QRectF(bounds.left(), ARow.y(), bounds.width(), ARow.height()));
    }
    std::sort(boxes.begin(), boxes.end(), [](const QRectF &A, const QRectF &B) { return A.left() < B.left(); });
    // Runs split by formats or scripts touch: they make one box.
    QList<QRectF> merged;
    for (const QRectF &box : boxes) {
        if (!merged.isEmpty() && box.left() <= merged.last().right() + 0.01)
            merged.last().setRight(std::max(merged.last().right(), box.right()));
        else
            merged.append(box);
    }
    return merged;
}

// While an input method composes text, its composition is part of the line's
// layout at the preedit position, so layout positions after it are shifted.
// Splits the line range [AStart, AEnd) into layout ranges that leave the
// composition out, so that it is never painted over.
QList<std::pair<int, int>> LayoutRanges(const QTextLayout &ALayout, int AStart, int AEnd)
{
    const int preeditLength = int(ALayout.preeditAreaText().size());
    const int preeditPos = ALayout.preeditAreaPosition();
    if (preeditLength == 0 || preeditPos >= AEnd)
        return {{AStart, AEnd}};
    if (preeditPos <= AStart)
        return {{AStart + preeditLength, AEnd + preeditLength}};
    return {{AStart, preeditPos}, {preeditPos + preeditLength, AEnd + preeditLength}};
}

} // namespace

// A line whose layout is at least partly inside the viewport, with the
// viewport position of its layout's origin and its URLs.
struct TURLMemo::TVisibleLine
{
    QTextBlock Block;
    QPointF Offset;
    TLineURLs URLs;
};

// A piece of one visual row of a URL that a selection covers.
struct TURLMemo::TSelectedCell
{
    QTextBlock Block;
    QPointF Offset;
    int Row = 0;
    int From = 0; // layout positions
    int To = 0;
    QRectF Rect;  // viewport coordinates
    QBrush Fill;  // the selection's highlight
};

TURLMemo::TURLMemo(QWidget *AParent) : QPlainTextEdit(AParent)
{
    // Moves without a pressed button switch between the hand and the I-beam.
    viewport()->setMouseTracking(true);
}

QList<TURLMemo::TURLSpan> TURLMemo::FindURLs(const QString &ALine, const QStringList &ASchemes)
{
    QList<TURLSpan> urls;
    const qsizetype length = ALine.size();
    qsizetype from = 0;
    while (from < length) {
        qsizetype start = -1;
        qsizetype end = 0;
        for (const QString &scheme : ASchemes) {
            if (scheme.isEmpty())
                continue;
            start = ALine.indexOf(scheme, from, Qt::CaseSensitive);
            if (start >= 0) {
                end = start + scheme.size();
                break;
            }
        }
        if (start < 0)
            break;
        while (end < length && !IsURLDelimiter(ALine[end]))
            ++end;
        urls.append({start, end - start});
        from = end;
    }
    return urls;
}

void TURLMemo::SetURLDetection(bool AValue)
{
    FURLDetection = AValue;
    // Without detection nothing is painted, so nothing may be hit either.
    if (!AValue)
        FURLRegions.clear();
    viewport()->update();
}

void TURLMemo::SetURLColor(TAlphaColor AValue)
{
    FURLColor = AValue;
    viewport()->update();
}

void TURLMemo::AddText(const QString &AText)
{
    // A line break in the text stays inside the caret's line, as the line
    // separator that Shift+Enter types: the memo keeps its lines and the
    // caret stays on its line, after the text.
    QString text = AText;
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::ParagraphSeparator)})
        text.replace(lineBreak, QChar::LineSeparator);
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.insertText(text);
    setTextCursor(cursor);
}

QList<TURLMemo::TVisibleLine> TURLMemo::VisibleLines() const
{
    QList<TVisibleLine> lines;
    const int height = viewport()->height();
    QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF rect = blockBoundingRect(block).translated(offset);
        if (rect.top() >= height)
            break;
        if (block.isVisible() && rect.bottom() > 0)
            lines.append({block, offset, {}});
        offset.ry() += rect.height();
    }
    return lines;
}

QString TURLMemo::URLAtPt(qreal AX, qreal AY) const
{
    if (FURLRegions.isEmpty())
        return {};
    const QList<TVisibleLine> lines = VisibleLines();
    const QPointF point(AX, AY);
    for (const TURLRegion &region : FURLRegions) {
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const TVisibleLine &ALine) {
            return ALine.Block.blockNumber() == region.FLine;
        });
        if (line == lines.end())
            continue;
        for (const QRectF &rect : region.FRegion)
            if (HalfOpenContains(rect.translated(line->Offset), point))
                return region.FURL;
    }
    return {};
}

qreal TURLMemo::LineHeight() const
{
    QTextLayout layout(QStringLiteral("あPly|"), document()->defaultFont(), viewport());
    layout.beginLayout();
    QTextLine row = layout.createLine();
    row.setLeadingIncluded(true);
    layout.endLayout();
    return row.height();
}

int TURLMemo::FirstVisibleLineIndex() const
{
    return firstVisibleBlock().blockNumber();
}

int TURLMemo::LastVisibleLineIndex() const
{
    const QList<TVisibleLine> lines = VisibleLines();
    return lines.isEmpty() ? FirstVisibleLineIndex() : lines.last().Block.blockNumber();
}

qreal TURLMemo::GetContentWidth() const
{
    qreal width = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        blockBoundingRect(block); // lays the line out when it is not yet
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine row = layout->lineAt(i);
            if (row.textLength() > 0)
                width = std::max(width, row.horizontalAdvance());
        }
    }
    return width;
}

qreal TURLMemo::GetContentHeight() const
{
    // An empty memo has no line at all (its document still holds one block).
    if (document()->isEmpty())
        return 0;
    // Content coordinates: the document's top at 0, the first line below the
    // document margin, as the editor lays them out when scrolled to the top.
    qreal top = document()->documentMargin();
    const QTextBlock last = document()->lastBlock();
    for (QTextBlock block = document()->begin(); block != last; block = block.next())
        top += blockBoundingRect(block).height();
    blockBoundingRect(last);
    const QTextLayout *layout = last.layout();
    if (layout->lineCount() == 0)
        return top;
    const QTextLine row = layout->lineAt(layout->lineCount() - 1);
    return top + row.y() + row.height();
}

void TURLMemo::BeginFast()
{
    FFast = true;
    setUpdatesEnabled(false);
}

void TURLMemo::EndFast()
{
    // Only what BeginFast switched off is switched on again: updates that a
    // caller disabled itself stay disabled.
    if (std::exchange(FFast, false))
        setUpdatesEnabled(true);
    // Every line is laid out again when next shown or measured, and the
    // caret is brought into view, however the text changed meanwhile.
    document()->markContentsDirty(0, document()->characterCount());
    ensureCursorVisible();
}

// Marks the character formats that colour URLs among a layout's formats.
static constexpr int URLFormatMarker = QTextFormat::UserProperty + 0x55;

// The visible lines are scanned once per paint. The editor draws the URLs
// itself, in the link colour, through formats on the layouts of those lines:
// the text is drawn once and whatever lies behind the memo shows through.
// Only where a selection covers a URL does the editor's highlighted text get
// painted over, with the highlight kept under the URL's glyphs.
void TURLMemo::paintEvent(QPaintEvent *AEvent)
{
    FormatLinesToBeLaidOut();
    QList<TVisibleLine> lines = VisibleLines();
    QHash<int, TLineURLs> known;
    for (TVisibleLine &line : lines) {
        line.URLs = UpdateLine(line.Block, FLineURLs.take(line.Block.blockNumber()));
        known.insert(line.Block.blockNumber(), line.URLs);
    }
    QList<int> left;
    for (auto line = FLineURLs.cbegin(); line != FLineURLs.cend(); ++line)
        if (!line->URLs.isEmpty())
            left.append(line.key());
    FLineURLs = std::move(known);
    if (!FURLDetection) {
        QPlainTextEdit::paintEvent(AEvent);
    } else {
        const QAbstractTextDocumentLayout::PaintContext context = getPaintContext();
        QList<TSelectedCell> cells = BuildURLRegions(lines, context);
        cells.removeIf(
            [&](const TSelectedCell &ACell) { return !AEvent->region().intersects(ACell.Rect.toAlignedRect()); });
        const QList<QImage> backgrounds = SaveBackgrounds(cells);
        QPlainTextEdit::paintEvent(AEvent);
        DrawSelectedURLs(cells, backgrounds, context);
    }
    ReleaseLines(left);
}

// A line shown for the first time, or again after it left the view, gets its
// link formats before it is laid out: so it is laid out and shaped once, as
// in the plain editor, instead of once without and once with its formats.
// A line with URLs keeps its shaping for measuring the URLs and for painting
// while it stays in view. The lines looked at are as many as the view can
// show at the memo's line height (a line takes at least one row).
void TURLMemo::FormatLinesToBeLaidOut()
{
    const int most = int(viewport()->height() / QFontMetricsF(document()->defaultFont()).lineSpacing()) + 2;
    const QTextBlock top = firstVisibleBlock();
    QTextBlock first, last;
    int count = 0;
    for (QTextBlock block = top; block.isValid() && count < most; block = block.next(), ++count) {
        QTextLayout *layout = block.layout();
        if (layout->lineCount() > 0)
            continue;
        const QList<TURLSpan> urls = FURLDetection ? FindURLs(block.text(), FSchemes) : QList<TURLSpan>{};
        layout->setCacheEnabled(!urls.isEmpty());
        if (SetURLFormats(block, urls)) {
            if (!first.isValid())
                first = block;
            last = block;
        }
    }
    if (first.isValid())
        MarkLinesDirty(first, last, first == top ? first.previous() : last.next());
}

// Lines with URLs that left the view keep their link formats, as a syntax
// highlighter's lines keep theirs, but give up their layout and shaping, so
// that the memory held does not grow with the part of the text ever shown.
// Setting a layout's formats again drops both; ALines are block numbers.
void TURLMemo::ReleaseLines(QList<int> ALines)
{
    std::sort(ALines.begin(), ALines.end());
    const int top = firstVisibleBlock().blockNumber();
    for (qsizetype i = 0; i < ALines.size();) {
        // One run of consecutive lines, above or below the view.
        qsizetype end = i + 1;
        while (end < ALines.size() && ALines[end] == ALines[end - 1] + 1)
            ++end;
        const QTextBlock first = document()->findBlockByNumber(ALines[i]);
        const QTextBlock last = document()->findBlockByNumber(ALines[end - 1]);
        i = end;
        if (!first.isValid() || !last.isValid())
            continue; // removed meanwhile
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            block.layout()->setCacheEnabled(false);
            block.layout()->setFormats(block.layout()->formats());
            if (block == last)
                break;
        }
        MarkLinesDirty(first, last, first.blockNumber() < top ? first.previous() : last.next());
    }
}

// Has the lines AFirst to ALast laid out again when next needed, announcing
// the change at once so that it is not merged into the next edit's. The
// editor's layout only marks a range of lines, but lays a single line out at
// once (twice when it had no layout), so a single line is marked together
// with ANeighbour, a line away from the view. No repaint is asked for: these
// lines are being painted, or out of view.
void TURLMemo::MarkLinesDirty(QTextBlock AFirst, QTextBlock ALast, const QTextBlock &ANeighbour)
{
    if (AFirst == ALast && ANeighbour.isValid()) {
        if (ANeighbour.blockNumber() < AFirst.blockNumber())
            AFirst = ANeighbour;
        else
            ALast = ANeighbour;
    }
    const QSignalBlocker quiet(document()->documentLayout());
    MarkContentsDirty(AFirst, ALast);
}

// The editor's layout takes a range marked dirty as removed and inserted
// again, and so drops the layouts of the lines over twice its length: half
// the characters of AFirst to ALast are marked. (A line of one character,
// its end alone, takes the next line with it.)
void TURLMemo::MarkContentsDirty(const QTextBlock &AFirst, const QTextBlock &ALast)
{
    const int from = AFirst.position();
    const int length = ALast.position() + ALast.length() - from;
    document()->markContentsDirty(from, std::max(1, length / 2));
}

TURLMemo::TLineURLs TURLMemo::UpdateLine(const QTextBlock &ABlock, TLineURLs AKnown)
{
    QTextLayout *layout = ABlock.layout();
    const QString text = ABlock.text();
    QList<TURLSpan> urls = FURLDetection ? FindURLs(text, FSchemes) : QList<TURLSpan>{};
    // While an input method composes, the layout changes without the text.
    const bool composing = !layout->preeditAreaText().isEmpty();
    const bool unchanged = !composing && AKnown.Revision == ABlock.revision() && AKnown.Color == FURLColor
        && AKnown.URLs == urls && AKnown.Text == text;
    TLineURLs line;
    if (unchanged) {
        line = std::move(AKnown);
    } else {
        line.Revision = composing ? -1 : ABlock.revision();
        line.Text = text;
        line.Color = FURLColor;
        line.URLs = std::move(urls);
    }

    if (!unchanged || layout->formats() != line.Formats) {
        ApplyURLFormats(ABlock, line.URLs);
        line.Formats = layout->formats();
    }
    // The formats split the line's text into more items; keeping the shaped
    // line between paints, instead of shaping it again in each, pays for that.
    layout->setCacheEnabled(!line.URLs.isEmpty());
    // Laid out, should a neighbour's change have dropped the layout.
    blockBoundingRect(ABlock);
    QList<TLineURLs::TRow> rows;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine row = layout->lineAt(i);
        rows.append({row.textStart(), row.textLength(), row.naturalTextRect()});
    }
    if (!unchanged || rows != line.Rows) {
        line.Rows = std::move(rows);
        line.OneLeftToRightRun = IsOneLeftToRightRun(ABlock);
        line.Pieces.clear();
        for (qsizetype url = 0; url < line.URLs.size(); ++url) {
            const TURLSpan &span = line.URLs[url];
            for (const auto &[from, to] : LayoutRanges(*layout, int(span.Start), int(span.Start + span.Length))) {
                for (int i = 0; i < layout->lineCount(); ++i) {
                    const QTextLine row = layout->lineAt(i);
                    const int rowFrom = std::max(from, row.textStart());
                    const int rowTo = std::min(to, row.textStart() + row.textLength());
                    if (rowFrom < rowTo)
                        for (const QRectF &box : RowBoxes(row, rowFrom, rowTo, line.OneLeftToRightRun))
                            line.Pieces.append({url, i, rowFrom, rowTo, box});
                }
            }
        }
    }
    return line;
}

bool TURLMemo::SetURLFormats(const QTextBlock &ABlock, const QList<TURLSpan> &AURLs)
{
    QTextLayout *layout = ABlock.layout();
    QList<QTextLayout::FormatRange> kept, ours, wanted;
    for (const QTextLayout::FormatRange &range : layout->formats())
        (range.format.hasProperty(URLFormatMarker) ? ours : kept).append(range);
    if (!AURLs.isEmpty()) {
        QTextCharFormat link;
        link.setForeground(QColor::fromRgba(FURLColor));
        link.setProperty(URLFormatMarker, true);
        for (const TURLSpan &span : AURLs)
            for (const auto &[from, to] : LayoutRanges(*layout, int(span.Start), int(span.Start + span.Length)))
                wanted.append({from, to - from, link});
    }
    if (ours == wanted)
        return false;
    // Other formats (an input method's) stay.
    layout->setFormats(kept + wanted);
    return true;
}

void TURLMemo::ApplyURLFormats(const QTextBlock &ABlock, const QList<TURLSpan> &AURLs)
{
    if (!SetURLFormats(ABlock, AURLs))
        return;
    // New formats drop the line's layout: the change is announced at once,
    // so that it is not merged into the next edit's, and the line is laid
    // out again.
    MarkContentsDirty(ABlock, ABlock);
    blockBoundingRect(ABlock);
}

QList<TURLMemo::TSelectedCell> TURLMemo::BuildURLRegions(const QList<TVisibleLine> &ALines,
                                                         const QAbstractTextDocumentLayout::PaintContext &AContext)
{
    FURLRegions.clear();
    QList<TSelectedCell> cells;
    const int height = viewport()->height();
    for (const TVisibleLine &line : ALines) {
        const TLineURLs &urls = line.URLs;
        const QTextLayout &layout = *line.Block.layout();
        const int blockPos = line.Block.position();
        for (qsizetype url = 0; url < urls.URLs.size(); ++url)
            FURLRegions.append({urls.Text.mid(urls.URLs[url].Start, urls.URLs[url].Length), line.Block.blockNumber(), {}});
        const qsizetype first = FURLRegions.size() - urls.URLs.size();
        for (const TLineURLs::TPiece &piece : urls.Pieces) {
            FURLRegions[first + piece.URL].FRegion.append(piece.Rect);
            const QRectF onView = piece.Rect.translated(line.Offset);
            if (onView.bottom() <= 0 || onView.top() >= height)
                continue;
            for (const QAbstractTextDocumentLayout::Selection &selection : AContext.selections) {
                const QBrush fill = selection.format.background();
                if (fill.style() == Qt::NoBrush || !selection.cursor.hasSelection())
                    continue;
                const int start = std::max(selection.cursor.selectionStart() - blockPos, 0);
                const int end = std::max(selection.cursor.selectionEnd() - blockPos, 0);
                for (const auto &[selFrom, selTo] : LayoutRanges(layout, start, end)) {
                    const int cellFrom = std::max(selFrom, piece.From);
                    const int cellTo = std::min(selTo, piece.To);
                    if (cellFrom >= cellTo)
                        continue;
                    // The selected part of this piece's box (the URL's row may
                    // have more boxes, each a piece of its own).
                    for (const QRectF &box : RowBoxes(layout.lineAt(piece.Row), cellFrom, cellTo, urls.OneLeftToRightRun)) {
                        const QRectF selected = box.intersected(piece.Rect);
                        if (selected.width() > 0)
                            cells.append({line.Block, line.Offset, piece.Row, cellFrom, cellTo,
                                          selected.translated(line.Offset), fill});
                    }
                }
            }
        }
    }
    return cells;
}

// The pixels under each cell before the editor paints its text: putting them
// back erases the editor's glyphs to whatever lies behind the text, which
// also works when the memo's background is transparent.
QList<QImage> TURLMemo::SaveBackgrounds(const QList<TSelectedCell> &ACells)
{
    QList<QImage> backgrounds;
    if (ACells.isEmpty())
        return backgrounds;
    QPainter probe(viewport());
    const QPaintDevice *device = probe.paintEngine() ? probe.paintEngine()->paintDevice() : nullptr;
    const QTransform toDevice = probe.deviceTransform();
    for (const TSelectedCell &cell : ACells) {
        const QRect deviceRect = toDevice.mapRect(cell.Rect.toAlignedRect());
        QImage background;
        if (device && device->devType() == QInternal::Image)
            background = static_cast<const QImage *>(device)->copy(deviceRect);
        else if (device && device->devType() == QInternal::Pixmap)
            background = static_cast<const QPixmap *>(device)->copy(deviceRect).toImage();
        backgrounds.append(background);
    }
    return backgrounds;
}

void TURLMemo::DrawSelectedURLs(const QList<TSelectedCell> &ACells, const QList<QImage> &ABackgrounds,
                                const QAbstractTextDocumentLayout::PaintContext &AContext)
{
    if (ACells.isEmpty())
        return;
    const QBrush backgroundBrush = viewport()->palette().brush(viewport()->backgroundRole());
    const bool caretShown = !isReadOnly() || (textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QPainter painter(viewport());
    for (qsizetype i = 0; i < ACells.size(); ++i) {
        const TSelectedCell &cell = ACells[i];
        const QTextLayout *layout = cell.Block.layout();
        const QTextLine row = layout->lineAt(cell.Row);
        const QRect pixels = cell.Rect.toAlignedRect();
        painter.save();
        painter.setClipRect(pixels);

        // Erase what the editor painted there, then lay the highlight again
        // over every erased pixel: the editor fills its highlight out to
        // whole pixels too, so nothing of the background shows through.
        if (!ABackgrounds[i].isNull()) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QRectF(pixels), ABackgrounds[i]);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            painter.fillRect(pixels, backgroundBrush);
        }
        painter.fillRect(pixels, cell.Fill);

        // The URL's own glyphs, as the layout placed them, in the link colour.
        painter.setPen(QColor::fromRgba(FURLColor));
        for (const QGlyphRun &run : row.glyphRuns(cell.From, cell.To - cell.From))
            painter.drawGlyphRun(cell.Offset, run);

        // The caret, when it stands in the erased cell.
        const int blockPos = cell.Block.position();
        int caret = -1;
        if (caretShown && AContext.cursorPosition >= blockPos && AContext.cursorPosition < blockPos + cell.Block.length())
            caret = AContext.cursorPosition - blockPos;
        else if (caretShown && AContext.cursorPosition < -1 && !layout->preeditAreaText().isEmpty())
            caret = layout->preeditAreaPosition() - (AContext.cursorPosition + 2);
        if (caret >= 0 && !overwriteMode())
            layout->drawCursor(&painter, cell.Offset, caret, cursorWidth());
        painter.restore();
    }
}

void TURLMemo::URLClick(Qt::MouseButton AButton, bool AIsDoubleClick, const QString &AURL)
{
    if (OnURLClick)
        OnURLClick(this, AButton, AIsDoubleClick, AURL);
}

void TURLMemo::Pressed(const QMouseEvent *AEvent)
{
    FDownedURL = URLAtPt(AEvent->position().x(), AEvent->position().y());
    FRightPressOnURL = AEvent->button() == Qt::RightButton && !FDownedURL.isEmpty();
    FMenuHeldBack = false;
}

void TURLMemo::mousePressEvent(QMouseEvent *AEvent)
{
    QPlainTextEdit::mousePressEvent(AEvent);
    Pressed(AEvent);
}

void TURLMemo::mouseMoveEvent(QMouseEvent *AEvent)
{
    QPlainTextEdit::mouseMoveEvent(AEvent);
    const bool overURL = !URLAtPt(AEvent->position().x(), AEvent->position().y()).isEmpty();
    viewport()->setCursor(overURL ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

void TURLMemo::mouseReleaseEvent(QMouseEvent *AEvent)
{
    QPlainTextEdit::mouseReleaseEvent(AEvent);
    const QPointF pos = AEvent->position();
    const bool menuHeldBack = AEvent->button() == Qt::RightButton && std::exchange(FMenuHeldBack, false);
    if (AEvent->button() == Qt::RightButton)
        FRightPressOnURL = false;
    const QPointer<TURLMemo> alive(this);
    // The pressed URL stays remembered: a double click reports it as well.
    if (!FDownedURL.isEmpty() && URLAtPt(pos.x(), pos.y()) == FDownedURL)
        URLClick(AEvent->button(), false, FDownedURL);
    // The menu held back at the press opens now, after the click, where the
    // button was released.
    if (alive && menuHeldBack && viewport()->rect().contains(pos.toPoint())) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, pos.toPoint(), AEvent->globalPosition().toPoint(),
                               AEvent->modifiers());
        QCoreApplication::sendEvent(viewport(), &menu);
    }
}

void TURLMemo::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // Qt delivers the second press of a double click as this event.
    QPlainTextEdit::mouseDoubleClickEvent(AEvent);
    Pressed(AEvent);
    if (AEvent->button() == Qt::LeftButton && !FDownedURL.isEmpty())
        URLClick(Qt::LeftButton, true, FDownedURL);
}

// Where the context menu opens on the right button's press (as on Linux),
// the menu takes the release, so a right click on a URL could never be
// reported. The menu of a press on a URL is held back until the release,
// which reports the click first, as where the menu opens on release.
bool TURLMemo::viewportEvent(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::ContextMenu && FRightPressOnURL
        && static_cast<QContextMenuEvent *>(AEvent)->reason() == QContextMenuEvent::Mouse) {
        FMenuHeldBack = true;
        AEvent->accept();
        return true;
    }
    return QPlainTextEdit::viewportEvent(AEvent);
}
