// The painting pipeline: the back buffer in which only the lines marked since the last paint
// (and the lines of the current and the previous selection) are drawn again, the frame that
// adds the caret and the overlays to it, and the two ways in: Redraw from the control's own
// code, paintEvent from Qt, which only shows the frame unless something is waiting.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/EditFieldGlobals.h"
#include "editfield/LineGraphics.h"
#include "editfield/LinePainter.h"
#include "text/CharSelection.h"
#include "text/CharSelectionManager.h"
#include "text/GapBuffer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace {

// For the start-up benchmark: when OSTREL_REPORT_FIRST_PAINT names a file, the first paint of
// an edit control in this run writes there the number of lines it holds and the wall-clock
// time in nanoseconds. Off unless the variable is set; checked once per run.
void reportFirstPaint(int lineCount)
{
    // The flag is set before the variable is read, so a run without the variable does not look it
    // up again at each paint.
    static bool done = false;
    if (done)
        return;
    done = true;
    const QString path = qEnvironmentVariable("OSTREL_REPORT_FIRST_PAINT");
    if (path.isEmpty())
        return;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // QSaveFile puts the finished file in place only at commit, so a process waiting for it never
    // reads half a line.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::number(lineCount) + ' ' + QByteArray::number(qint64(now.count())) +
                   '\n');
        file.commit();
    }
}

} // namespace

void CodeEditField::InvalidateLine(int line)
{
    if (line < 0)
        fullRefresh = true;
    // Marks the next paint cannot use are not kept, so a command of many edits collects no
    // set: it draws every line anyway, or the line lies outside the rows it draws (a scroll,
    // a resize or a change of the line count redraws everything).
    else if (fullRefresh || (!EnableLineFoldings() && (line < mscrollPosition ||
                                                       line > mscrollPosition + MaxVisibleLines())))
        return;
    invalidLines.insert(line);
}

void CodeEditField::ClearDirtyLines()
{
    lines()->clearDirtyLines();
    InvalidateAllLines();
    Redraw(false);
}

// Draws into the back buffer at once and only schedules the showing of the changed region. When it
// returns early the marks stay, and a later paint uses them.
void CodeEditField::Redraw(bool onlyIfCaretVisible)
{
    if (IgnoreRepaint() || !isVisible() || !mLines)
        return;
    int top = mscrollPosition;
    if (EnableLineFoldings())
        top = lines()->getNumberOfLinesNeededToView(mscrollPosition);
    if (onlyIfCaretVisible && (mCaretline < top || top + linesOnScreen < mCaretline))
        return;
    update(DrawContents(true));
}

void CodeEditField::paintEvent(QPaintEvent *event)
{
    // An expose shows the buffer and the overlays; it paints only when something waits to be
    // drawn, and never advances the caret's blink phase.
    const bool stale = mBackBuffer.isNull() || mBackBuffer.size() != size() || fullRefresh ||
                       !invalidLines.isEmpty();
    if (stale && !mClosed && mLines) {
        // This event's painter reaches only the exposed region, so whatever was drawn anew outside
        // it needs an update of its own or the screen would keep the old pixels there.
        const QRegion rest = DrawContents(false) - event->region();
        if (!rest.isEmpty())
            update(rest);
    }
    QPainter painter(this);
    if (mBackBuffer.isNull()) {
        painter.fillRect(rect(), mBackColor);
        return;
    }
    // Buffer and widget share their coordinates, so each exposed rectangle is copied from its own
    // place. The overlays go onto the widget afterwards and not into the buffer, so a blinking
    // caret needs no text drawn again.
    for (const QRect &r : event->region())
        painter.drawImage(r.topLeft(), mBackBuffer, r);
    drawOverlays(painter);
    if (mLines)
        reportFirstPaint(lines()->Count());
}

// Answers the buffer with the overlays in it, built only when asked for after a DrawContents. The
// overlays go into a copy, because mBackBuffer must stay without them for paintEvent. The
// reference shows new content once a later call rebuilds the frame.
const QImage &CodeEditField::frame()
{
    if (mFrameStale) {
        mFrame = mBackBuffer.copy();
        if (!mFrame.isNull()) {
            QPainter painter(&mFrame);
            drawOverlays(painter);
        }
        mFrameStale = false;
    }
    return mFrame;
}

// Hands out one shared picture, built again when the text size or font differs, so a reference
// must not be kept across calls. The styles are reset each time because the last user may have
// left them set.
LineGraphics &CodeEditField::tmpPicture()
{
    if (!sharedTmpPicture || sharedTmpPicture->TextSize() != mTextSize ||
        sharedTmpPicture->TextFont() != mTextFont)
        sharedTmpPicture =
            std::make_unique<LineGraphics>(nullptr, textFont(), mTextFont, mTextSize, 2, 2);
    sharedTmpPicture->Bold = false;
    sharedTmpPicture->Italic = false;
    sharedTmpPicture->Underline = false;
    return *sharedTmpPicture;
}

// Brings the back buffer up to date and answers the region to show again. The marks are taken at
// the start, the rows are drawn from top to bottom, then the gutter and the border go over them,
// and the overlays are decided last.
QRegion CodeEditField::DrawContents(bool flipCaret)
{
    QRegion changed;
    const auto table = lines();
    const auto storage = TextStorage();
    // A QImage with a side of 0 would be null, hence the minimum of 1. A new buffer holds no rows
    // yet, so all lines are marked, and this must come before the marks are taken below.
    if (mBackBuffer.isNull() || mBackBuffer.width() != std::max(1, width()) ||
        mBackBuffer.height() != std::max(1, height())) {
        mBackBuffer = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        mBackBuffer.fill(mBackColor);
        CalculateMaxHorizontalSB();
        CalculateMaxVerticalSB();
        InvalidateAllLines();
    }
    mFrameStale = true;
    // Marks made while this paint runs (the highlighter can run in its yields) are kept for
    // the next one.
    QSet<int> invalid;
    invalid.swap(invalidLines);
    const bool full = fullRefresh;
    fullRefresh = false;

    const bool gutterOn = DisplayLineNumbers();
    if (gutterOn)
        prepareGutter(full);

    auto selection = std::make_shared<CharSelection>(-1, -1, -1, -1, TextSelectionColor());
    if (SelLength() > 0) {
        selection->setOffset(SelStart());
        selection->setLength(SelLength());
        selection->StartLine = table->getLineNumberForOffset(SelStart(), 0);
        selection->EndLine = table->getLineNumberForOffset(SelStart() + SelLength(), 0);
    }

    QPainter p(&mBackBuffer);
    // The gutter has an image and a painter of its own, which exist only while line numbers are
    // shown.
    std::optional<QPainter> gutterPainter;
    std::optional<LineGraphics> numbers;
    if (gutterOn) {
        gutterPainter.emplace(&mGutter);
        numbers.emplace(&*gutterPainter, fontFor(mLinenumberstextfont, mLinenumberstextsize),
                        mLinenumberstextfont, mLinenumberstextsize, mGutter.width(),
                        mGutter.height());
    }
    const int bufferWidth = mBackBuffer.width();
    const int bufferHeight = mBackBuffer.height();
    const int pitch = TextHeight();
    // With a pitch of 20 this is 19 and rowBase starts at 19, so the first row's top is 0 and the
    // next one's 20. With an ascent of 15 the first baseline is 19 - (19 - 15) = 15.
    const double fontHeight = pitch - 1;
    const QFont font = textFont();
    p.setFont(font);
    LineGraphics g(&p, font, mTextFont, mTextSize, bufferWidth, bufferHeight);
    const double ascent = g.TextAscent();
    const int gutterWidth = LineNumOffset();
    // Goes negative when scrolled to the right: a gutter of 40, a margin of 4 and a scroll of 100
    // give -56. Text that runs into the gutter this way is covered when the gutter image is drawn
    // after the rows.
    const double origin = gutterWidth + LeftMarginOffset() - ScrollPositionX();
    double rowBase = fontHeight;

    const bool folding = EnableLineFoldings();
    const int count = table->Count();
    const int first =
        folding ? table->getNumberOfLinesNeededToView(mscrollPosition) : mscrollPosition;
    // With folding, the number of hidden lines ahead is unknown, so the loop may run to the end of
    // the document and stops at the bottom of the buffer instead.
    const int last = folding ? count - 1 : std::min(count - 1, mscrollPosition + MaxVisibleLines());
    linesOnScreen = 0;
    for (int i = std::max(0, first); i <= last; ++i) {
        // Hidden lines count too: first plus linesOnScreen is used as a line index in Redraw and
        // for the visible range.
        ++linesOnScreen;
        const auto line = table->getLine(i);
        if (!line)
            break;
        // A hidden line takes no row, so rowBase must not advance for it.
        if (!line->visible)
            continue;
        // Rows of the previous selection are drawn again to remove its colour where the selection
        // has gone.
        const bool redraw =
            full || invalid.contains(i) || selection->IsLineIndexInRange(i) ||
            (previouslyDrawnSelection && previouslyDrawnSelection->IsLineIndexInRange(i));
        if (redraw) {
            if (lineDrawnObserver)
                lineDrawnObserver(i);
            const double rowTop = rowBase - fontHeight;
            changed += QRect(0, int(rowTop), bufferWidth, pitch + 1);
            const double baseline = rowBase - (fontHeight - ascent);
            if (gutterOn)
                paintGutterCell(*gutterPainter, *numbers, i, *line, rowTop, rowBase, fontHeight);
            QColor background = mBackColor;
            // A handler may change the colour and still answer false, so the default is set again
            // in that case.
            if (!(events()->UseBackgroundColorForLine &&
                  events()->UseBackgroundColorForLine(*this, i, background)))
                background = mBackColor;
            p.fillRect(QRectF(gutterWidth, rowTop, bufferWidth - gutterWidth, pitch), background);
            drawRowRanges(p, i, *selection, rowTop);
            // The handlers get the real painter and may leave it in any state, so it is saved
            // around each of them and g is told that the painter was changed behind its back.
            p.save();
            emit events()->PaintBelowLine(i, &p, gutterWidth, int(rowTop),
                                          bufferWidth - gutterWidth - 1, pitch);
            p.restore();
            g.painterChanged();
            LinePainter::Paint(*line, *storage, g, origin, baseline, mTextColor,
                               DisplayInvisibleCharacters(), SelStart(), SelLength(), true);
            p.save();
            emit events()->PaintAboveLine(i, &p, gutterWidth, int(rowTop),
                                          bufferWidth - gutterWidth - 1, pitch);
            p.restore();
            p.setFont(font);
            g.painterChanged();
            if (line->folded) {
                if (const auto end = table->getLine(table->nextBlockEndLine(i, false))) {
                    auto trail = EditFieldGlobals::BlockFoldedTrailImage();
                    if (!trail)
                        trail = EditFieldGlobals::builtInMarker(
                            QStringLiteral("blockFoldedTrailMarker"));
                    end->Italic = true;
                    LinePainter::Paint(*end, *storage, g,
                                       origin + LinePainter::TotalWidth(*line) + trail->width() + 6,
                                       baseline, mTextColor, false, SelStart(), SelLength(), false);
                    end->Italic = false;
                }
            }
            if (SelLength() == 0 && i == mCaretline && !trailingSuggestion.isEmpty()) {
                // Measured on the line as just painted: the highlighter may have cut it anew
                // since the rest was chosen.
                int restY = 0;
                XYAtCharPos(mCaretPos, i, AutocompleteSuggestionInsertionX, restY);
                g.ForeColor = QColor(0xAA, 0xAA, 0xAA);
                g.DrawString(trailingSuggestion, AutocompleteSuggestionInsertionX, int(baseline));
            }
        }
        // Advances for rows that were not redrawn as well, so that each line keeps its place. With
        // a pitch of 20 and a height of 90, the loop ends after the fifth row, whose successor
        // would start at 100.
        rowBase += pitch;
        if (bufferHeight < rowBase - fontHeight)
            break;
    }

    ModifiedLineRange &visible = VisibleLineRange();
    if (visible.offset() != first) {
        visible.setOffset(first);
        visible.ResetIndex();
    }
    visible.setLength(linesOnScreen);

    // Below the last row nothing changes between full refreshes: the rows above move only
    // with a scroll or a change of the line count, which both mark every line.
    const double below = rowBase - fontHeight;
    if (below < bufferHeight && full)
        p.fillRect(QRectF(0, below, bufferWidth, bufferHeight - below), mBackColor);
    if (full)
        changed = QRegion(0, 0, bufferWidth, bufferHeight);

    previouslyDrawnSelection = selection;
    // The block highlight lasts for one paint. Its start line is marked after this paint has taken
    // its marks, so the mark is left for the next paint, which draws the row without the
    // highlight.
    if (MatchingBlockHighlight) {
        InvalidateLine(MatchingBlockHighlight->StartLine);
        MatchingBlockHighlight.reset();
    }

    if (gutterOn) {
        // The painter has to let go of mGutter before that image is drawn into the buffer.
        gutterPainter->end();
        p.drawImage(0, 0, mGutter);
    }
    if (Border()) {
        p.setPen(BorderColor());
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, bufferWidth - 1, bufferHeight - 1);
    }
    p.end();

    // Both the old and the new overlay regions are reported: the old place must be shown again
    // without the caret, the new one with it.
    const Overlays before = mOverlays;
    mOverlays = decideOverlays(flipCaret);
    changed += before.region(size());
    changed += mOverlays.region(size());
    return changed;
}

// Fills the coloured ranges of one row, between the background and the text. Later entries cover
// earlier ones: highlighted ranges, highlighted words, the selection, then the matching block.
void CodeEditField::drawRowRanges(QPainter &p, int line, const CharSelection &selection,
                                  double rowTop)
{
    QList<std::shared_ptr<CharSelection>> ranges;
    if (mHighlightedranges)
        ranges = mHighlightedranges->SelectionsForLine(line);
    if (const auto t = lines()->getLine(line))
        t->AppendHighlightedWords(ranges, line);
    if (selection.length() > 0)
        ranges.append(std::make_shared<CharSelection>(selection));
    if (MatchingBlockHighlight)
        ranges.append(MatchingBlockHighlight);
    if (ranges.isEmpty())
        return;
    const int pitch = TextHeight();
    const double W = mBackBuffer.width();
    const int left = LineNumOffset();
    // The x from XYAtCharPos already includes the gutter, the margin and the horizontal scroll, so
    // it is a buffer coordinate.
    const auto xOf = [&](int offset) {
        int x = 0;
        int y = 0;
        XYAtCharPos(offset, line, x, y);
        return double(x);
    };
    for (const auto &range : ranges) {
        if (!range->IsLineIndexInRange(line))
            continue;
        const QColor color = mHasFocus || !range->LosesFocus
                                 ? range->SelectionColor
                                 : EditFieldGlobals::DarkerColor(mBackColor, 30);
        QRectF rect;
        bool roundable = true;
        if (range->StartLine < line && line < range->EndLine) {
            rect = QRectF(left, rowTop, W, pitch);
            roundable = false;
        } else if (line == range->StartLine && range->StartLine != range->EndLine) {
            // A range that goes on below runs to the right edge. A rounded one goes 10 pixels
            // further, which puts its right corners outside the buffer: x = 200 and W = 800 give a
            // width of 610, ending at 810.
            const double x = xOf(range->offset());
            rect = range->Rounded ? QRectF(x, rowTop, W - x + 10, pitch)
                                  : QRectF(x, rowTop, W - x, pitch);
        } else if (line == range->EndLine && range->StartLine != range->EndLine) {
            // The last row mirrors this on the left: with left = 40 and x = 120 the rounded
            // rectangle goes from 30 to 120, and its left corners lie in the gutter's area.
            const double x = xOf(range->offset() + range->length());
            rect = range->Rounded ? QRectF(left - 10, rowTop, x - left + 10, pitch)
                                  : QRectF(left, rowTop, x - left, pitch);
        } else {
            const double x = xOf(range->offset());
            rect = QRectF(x, rowTop, xOf(range->offset() + range->length()) - x, pitch);
        }
        if (range->Rounded && roundable) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRoundedRect(rect, 4, 4);
            p.restore();
        } else {
            p.fillRect(rect, color);
        }
    }
}

void CodeEditField::ClearHighlightedCharacterRanges()
{
    // Without ranges nothing is marked, which spares a full redraw. Otherwise the rows are only
    // marked here, and they change at the next paint.
    if (!mHighlightedranges || mHighlightedranges->SelectionCount() == 0)
        return;
    mHighlightedranges->Clear();
    InvalidateAllLines();
}
