// The gutter: a picture of its own that keeps its cells from paint to paint. It is cleared
// whole after a scroll or a full refresh; otherwise only the cells of the lines a paint
// draws again change. A cell shows the line number (or the line's icon), the caret line's
// band, the modified bar, the bookmark and the fold marks.

#include "editfield/CodeEditField.h"

#include "document/TextLine.h"
#include "editfield/EditFieldGlobals.h"
#include "editfield/LineGraphics.h"

#include <QFontMetricsF>
#include <QPainter>

// Makes the gutter picture match the back buffer's height and the current gutter width, then wipes
// it if its old cells can't be kept. Cell contents come from paintGutterCell.
void CodeEditField::prepareGutter(bool clearAll)
{
    const int width = LineNumOffset();
    if (mGutter.isNull() || mGutter.height() != mBackBuffer.height() || mGutter.width() != width) {
        mGutter =
            QImage(std::max(1, width), mBackBuffer.height(), QImage::Format_ARGB32_Premultiplied);
        mGutter.fill(mGutterBackgroundColor);
        // A new picture has neither fold strip nor separator line yet, so it must pass the early
        // return below even when the scroll position is unchanged.
        clearAll = true;
    }
    if (!clearAll && mscrollPosition == lastDrawnTopLine)
        return;
    const int fold = FoldingOffset();
    const int height = mGutter.height();
    QPainter g(&mGutter);
    if (fold > 0)
        g.fillRect(width - fold, 0, fold, height,
                   EditFieldGlobals::LighterColor(mGutterBackgroundColor, 10));
    g.fillRect(0, 0, width - fold, height, mGutterBackgroundColor);
    g.setPen(mGutterSeparationLineColor);
    g.drawLine(width - 1, 0, width - 1, height);
    lastDrawnTopLine = mscrollPosition;
}

// Draws one line's cell over whatever the picture kept there, so the backgrounds go first and
// later marks may cover earlier ones.
void CodeEditField::paintGutterCell(QPainter &g, LineGraphics &numbers, int line, const TextLine &t,
                                    double rowTop, double rowBase, double fontHeight)
{
    const int W = LineNumOffset();
    const int F = FoldingOffset();
    const int pitch = TextHeight();
    const bool folding = EnableLineFoldings();
    if (folding)
        g.fillRect(QRectF(W - F, rowTop, F - 1, pitch),
                   EditFieldGlobals::LighterColor(mGutterBackgroundColor, 10));
    const bool caretLine = line == mCaretline;
    // Stops short of the separator column, which only prepareGutter draws. With W = 50 and F = 12
    // this fills columns 0 to 36, and the fold strip 38 to 48.
    g.fillRect(QRectF(0, rowTop, W - 1 - F, pitch),
               caretLine ? EditFieldGlobals::DarkerColor(mGutterBackgroundColor, 20)
                         : mGutterBackgroundColor);
    if (DisplayDirtyLines() && t.isDirty)
        g.fillRect(QRectF(W - 4, rowTop, 3, pitch), mDirtylinescolor);
    if (BookmarkTable.contains(line)) {
        std::shared_ptr<QImage> mark;
        if (events()->UseBookmarkIconForLine)
            mark = events()->UseBookmarkIconForLine(*this, line);
        if (!mark)
            mark = BookmarkImage();
        g.drawImage(QPointF(0, int(rowTop + (fontHeight - mark->height()) / 2.0)), *mark);
    }
    if (t.icon && !t.icon->isNull()) {
        g.drawImage(QPointF(W - t.icon->width() - 2 - F,
                            int(rowTop + (fontHeight - t.icon->height()) / 2.0)),
                    *t.icon);
    } else {
        // Set before measuring, since bold digits may be wider and the number is right-aligned by
        // its width. It is reset afterwards because the caller's object outlives this cell.
        numbers.Bold = caretLine;
        numbers.ForeColor = mLineNumbersColor;
        const QString number = QString::number(line + 1);
        // With W = 50, F = 12 and a number 21 wide, x is 15 and the number ends at 36.
        const double x = W - 2 - numbers.laidOut(number).size().width() - F;
        const double y = rowBase - (pitch - numbers.TextAscent()) / 2.0;
        numbers.DrawString(number, int(x), int(y));
        numbers.Bold = false;
    }
    if (folding) {
        std::shared_ptr<QImage> mark;
        // A line that both ends one block and starts another shows the start or folded mark, not
        // the end mark.
        if (t.isBlockStart)
            mark = t.folded ? BlockFoldedImage() : BlockStartImage();
        else if (t.isBlockEnd)
            mark = BlockEndImage();
        if (mark)
            g.drawImage(QPointF(W - mark->width() - 1,
                                int(rowBase - pitch + (pitch - mark->height()) / 2.0 + 1)),
                        *mark);
    }
}
