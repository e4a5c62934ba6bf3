// What is drawn over the back buffer and never enters it: the bracket oval, the right-margin
// line, the caret, the owner's PaintOver and the block-hover shading. Each paint decides
// them (the caret blinks by repainting: every paint flips its phase and shows it in one of
// the two); the screen draws them over the buffer.

#include "editfield/CodeEditField.h"

#include "text/CaretBlinker.h"
#include "text/DataRange.h"

#include <QFontMetricsF>
#include <QMetaMethod>
#include <QPainter>
#include <QPainterPath>

void CodeEditField::enableBlinker(bool on)
{
    if (!mCaretBlinker)
        return;
    if (on && !ReadOnly()) {
        mCaretBlinker->setMode(platform::Timer::ModeMultiple);
        CaretState = true;
    } else {
        mCaretBlinker->setMode(platform::Timer::ModeOff);
        CaretState = false;
    }
}

QRegion CodeEditField::Overlays::region(const QSize &size) const
{
    if (paintOver || hover)
        return QRegion(QRect(QPoint(0, 0), size));
    QRegion r;
    if (!oval.isNull())
        r += oval.adjusted(-2, -2, 2, 2);
    if (marginX >= 0)
        r += QRect(marginX, 0, 1, size.height());
    if (!caret.isNull())
        r += caret;
    return r;
}

CodeEditField::Overlays CodeEditField::decideOverlays(bool flipCaret)
{
    Overlays o;
    if (blockBeginPosX >= 0) {
        if (HighlightMatchingBrackets) {
            const QFontMetricsF metrics(textFont());
            const int side = int(metrics.height()) + 4;
            const int left =
                blockBeginPosX - 2 - int(metrics.horizontalAdvance(QLatin1Char('(')) / 2);
            const int top = blockBeginPosY - int(metrics.height()) - 1;
            o.oval = QRect(left, top, side, side);
        }
        blockBeginPosX = -1;
        blockBeginPosY = -1;
    }
    if (DisplayRightMarginMarker() && RightMarginAtPixel() > 0)
        o.marginX = LineNumOffset() + LeftMarginOffset() + RightMarginAtPixel() - ScrollPositionX();
    o.caret = PaintCaret(DragSource() ? DragTextPos : CaretPos(), flipCaret);
    o.paintOver = events()->drawsOver();
    o.hover = MouseOverBlock;
    return o;
}

void CodeEditField::drawOverlays(QPainter &g)
{
    const Overlays &o = mOverlays;
    if (!o.oval.isNull())
        PaintHighlightedBlock(g, o.oval);
    if (o.marginX >= 0)
        g.drawImage(QRect(o.marginX, 0, 1, height()), *RightMarginLineImage());
    if (!o.caret.isNull()) {
        // A vertical line from the row's bottom less one up to its top plus one, left of the
        // character.
        g.fillRect(o.caret, mCaretColor);
    }
    emit events()->PaintOver(&g);
    if (o.hover) {
        // Shade the text area at a third, keep the block clear, frame it a little under half.
        const QRect box = *o.hover;
        QImage shade(std::max(1, width() - LineNumOffset()), std::max(1, height()),
                     QImage::Format_ARGB32_Premultiplied);
        shade.fill(QColor(0, 0, 0, 0xFF - 0xAA));
        QPainter s(&shade);
        s.setRenderHint(QPainter::Antialiasing);
        s.setCompositionMode(QPainter::CompositionMode_Source);
        s.setPen(Qt::NoPen);
        s.setBrush(Qt::transparent);
        s.drawRoundedRect(QRectF(box.x() + 1, box.y() + 1, box.width() - 2, box.height() - 2), 5,
                          5);
        s.setCompositionMode(QPainter::CompositionMode_SourceOver);
        s.setBrush(Qt::NoBrush);
        s.setPen(QPen(QColor(0, 0, 0, 0xFF - 0x88), 2));
        s.drawRoundedRect(QRectF(box), 5, 5);
        s.end();
        g.drawImage(LineNumOffset(), 0, shade);
    }
}

void CodeEditField::PaintHighlightedBlock(QPainter &g, const QRect &circle)
{
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x44, 0x44, 0xFF), 2));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(circle);
    g.restore();
}

QRect CodeEditField::PaintCaret(int pos, bool flip)
{
    if (!mHasFocus && !DragSource())
        return QRect();
    if (SelLength() > 0 && !DragTextSelection)
        return QRect();
    if (flip) {
        const bool was = CaretState;
        CaretState = !CaretState;
        if (!was)
            return QRect();
    } else if (CaretState) {
        // An expose keeps the phase: the caret shows when the last paint drew it.
        return QRect();
    }
    int x = -1;
    int y = -1;
    if (pos == CaretPos())
        XYAtCharPos(pos, CaretLine(), x, y);
    else
        XYAtCharPos(pos, x, y);
    if (x < 0 || y < 0)
        return QRect();
    const int thickness = ThickInsertionPoint() ? 2 : 1;
    // Centred on x - 1 like a pen of that width: one pixel each side of it when thick.
    const int left = thickness == 2 ? x - 2 : x - 1;
    return QRect(left, y - TextHeight() + 1, thickness, TextHeight() - 1);
}
