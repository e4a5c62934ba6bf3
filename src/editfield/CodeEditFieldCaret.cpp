// What is drawn over the back buffer and never enters it: the bracket oval, the right-margin
// line, the caret, the owner's PaintOver and the block-hover shading. The caret blinks by
// repainting: every paint flips its phase and draws it in one of the two.

#include "editfield/CodeEditField.h"

#include "text/CaretBlinker.h"
#include "text/DataRange.h"

#include <QFontMetricsF>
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

void CodeEditField::paintOverlays(QPainter &g, bool flipCaret)
{
    if (blockBeginPosX >= 0) {
        PaintHighlightedBlock(g);
        blockBeginPosX = -1;
        blockBeginPosY = -1;
    }
    if (DisplayRightMarginMarker() && RightMarginAtPixel() > 0) {
        const int x = LineNumOffset() + LeftMarginOffset() + RightMarginAtPixel() - ScrollPositionX();
        g.drawImage(QRect(x, 0, 1, mFrame.height()), *RightMarginLineImage());
    }
    PaintCaret(DragSource() ? DragTextPos : CaretPos(), g, flipCaret);
    emit events()->PaintOver(&g);
    if (MouseOverBlock) {
        // Shade the text area at a third, keep the block clear, frame it a little under half.
        const QRect box = *MouseOverBlock;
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

void CodeEditField::PaintHighlightedBlock(QPainter &g)
{
    if (!HighlightMatchingBrackets)
        return;
    const QFontMetricsF metrics(textFont());
    const double side = int(metrics.height()) + 4;
    const double left = blockBeginPosX - 2 - int(metrics.horizontalAdvance(QLatin1Char('(')) / 2);
    const double top = blockBeginPosY - int(metrics.height()) - 1;
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x44, 0x44, 0xFF), 2));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QRectF(left, top, side, side));
    g.restore();
}

void CodeEditField::PaintCaret(int pos, QPainter &g, bool flip)
{
    if (!mHasFocus && !DragSource())
        return;
    if (SelLength() > 0 && !DragTextSelection)
        return;
    if (flip) {
        const bool was = CaretState;
        CaretState = !CaretState;
        if (!was)
            return;
    } else if (CaretState) {
        // An expose keeps the phase: the caret shows when the last paint drew it.
        return;
    }
    int x = -1;
    int y = -1;
    if (pos == CaretPos())
        XYAtCharPos(pos, CaretLine(), x, y);
    else
        XYAtCharPos(pos, x, y);
    if (x < 0 || y < 0)
        return;
    g.save();
    g.setPen(QPen(mCaretColor, ThickInsertionPoint() ? 2 : 1, Qt::SolidLine, Qt::FlatCap));
    g.drawLine(QPointF(x - 1, y - 1), QPointF(x - 1, y - TextHeight() + 1));
    g.restore();
}
