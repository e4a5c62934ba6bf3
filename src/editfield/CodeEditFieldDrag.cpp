// Dragging selected text: dropped elsewhere in the same control it moves there as one undo
// step; dropped into another control or program it is copied and the source keeps it; plain
// text dragged in from anywhere is inserted at the pointer.
//
// The drag is offered as a copy only, so no other program removes the source's text; the move
// within the control is the control's own work. The source's drag state ends when the drag
// call returns, dropped or not, so nothing of it is left for a later drop to misuse.

#include "editfield/CodeEditField.h"

#include "editfield/LineGraphics.h"
#include "platform/Ticks.h"
#include "text/DataRange.h"
#include "text/GapBuffer.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

void CodeEditField::HandleTextDrag(int, int)
{
    DragTextSelection = std::make_shared<DataRange>(SelStart(), SelLength());
    const QImage picture = SelectedTextDragImage();
    setDragSource(this);
    runTextDrag(SelText(), picture);

    // The drag is over: dropped here, elsewhere or nowhere, this control's part of it ends.
    Dragging = false;
    DragTextOnDrag = false;
    mousePressTaken = false;
    DragTextSelection.reset();
    if (DragSource() == this)
        setDragSource(nullptr);
    InvalidateAllLines();
    Redraw(false);
}

void CodeEditField::runTextDrag(const QString &text, const QImage &picture)
{
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(text);
    drag->setMimeData(data);
    if (!picture.isNull()) {
        drag->setPixmap(QPixmap::fromImage(picture));
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

QImage CodeEditField::SelectedTextDragImage()
{
    // Only what the picture shows is read: a selection may be the whole of a large text.
    const QString selected = TextStorage()->getText(SelStart(), std::min(SelLength(), 201));
    QString t = selected.left(200) + QLatin1Char(' ');
    if (selected.size() > 200)
        t += QStringLiteral("...");
    const QFontMetricsF metrics(textFont());
    const int w = std::max(
        1, std::min(int(std::ceil(metrics.horizontalAdvance(t + QLatin1Char(' ')))), width()));
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere, t);
    const int h = std::max(1, int(std::ceil(bounds.height())));
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new picture is white and draws in black.
    picture.fill(Qt::white);
    QPainter g(&picture);
    g.setFont(textFont());
    g.setPen(Qt::black);
    g.drawText(QRectF(0, 0, w, h), Qt::TextWordWrap | Qt::TextWrapAnywhere, t);
    return picture;
}

bool CodeEditField::Event_DragEnter()
{
    AcceptAutocompleteTab();
    setFocus(Qt::OtherFocusReason);
    return false;
}

bool CodeEditField::Event_DragOver(int x, int y)
{
    DragTextPos = CharPosAtXY(x, y);
    // In any control but the source the caret follows the pointer.
    if (DragSource() != this)
        changeSelection(DragTextPos, 0, false);
    // Shown at once rather than in its hidden blink phase.
    CaretState = true;
    Redraw(false);
    return false;
}

void CodeEditField::Event_DropObject(const QString &text, bool hasText)
{
    if (!hasText)
        return;
    // The removal and the insertion are one undo step of their own.
    CurrentEventID = eventClock.openGroup();
    const bool same = DragSource() == this && DragTextSelection;
    {
        const RepaintPause pause(*this);
        if (same && DragTextSelection->offset() <= DragTextPos &&
            DragTextPos <= DragTextSelection->EndOffset()) {
            // Onto the dragged text itself: nothing moves.
            CurrentEventID = 0;
            eventClock.clear();
            return;
        }
        if (same) {
            const DataRange moved = *DragTextSelection;
            Remove(moved.offset(), moved.length(), false);
            // A drop point after the dragged text moved left by the removed length.
            Insert(DragTextPos < moved.offset() ? DragTextPos : DragTextPos - moved.length(), text);
        } else {
            Insert(DragTextPos, text);
        }
        // The insertion left the caret after the inserted text: select it. A read-only control
        // refused both edits, and its selection stays.
        if (!ReadOnly())
            changeSelection(SelStart(), -int(text.size()), false);
        // Typing after the drop is an undo step of its own.
        CurrentEventID = 0;
        eventClock.clear();
    }
    if (!same) {
        DragTextOnDrag = false;
        setDragSource(nullptr);
        DragTextSelection.reset();
        InvalidateAllLines();
    }
    setFocus(Qt::OtherFocusReason);
    Redraw(false);
}

// ---- Qt ---------------------------------------------------------------------------------------

namespace
{

// Qt offers a file's address as text too; only text itself is taken.
bool carriesText(const QMimeData *data)
{
    const QStringList formats = data->formats();
    return std::any_of(formats.begin(), formats.end(), [](const QString &format) {
        return format == QLatin1String("text/plain") ||
               format.startsWith(QLatin1String("text/plain;"));
    });
}

} // namespace

void CodeEditField::dragEnterEvent(QDragEnterEvent *event)
{
    // Plain text only, from this program or any other.
    if (!carriesText(event->mimeData())) {
        event->ignore();
        return;
    }
    Event_DragEnter();
    event->acceptProposedAction();
}

void CodeEditField::dragMoveEvent(QDragMoveEvent *event)
{
    if (!carriesText(event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    Event_DragOver(at.x(), at.y());
    event->acceptProposedAction();
}

void CodeEditField::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!carriesText(data)) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    DragTextPos = CharPosAtXY(at.x(), at.y());
    Event_DropObject(data->text(), true);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
