/*
 * Painting and sizing share one geometry: both take the depth as the view's row level plus one and
 * get the label's start from textLeft, so a change to one must be matched in the other. Level,
 * folder and expansion state are asked of the view on every call rather than cached here. Painting
 * runs from background to mark to label, each drawn over the last.
 */
#include "navigation/TreeViewDelegate.h"

#include "navigation/TreeView.h"

#include <QPainter>
#include <QPolygon>

TreeViewDelegate::TreeViewDelegate(TreeView &view) : QStyledItemDelegate(&view), view(view) {}

void TreeViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const int row = index.row();
    const QSize cell = option.rect.size();
    // The empty parent index means that only top-level rows are tested.
    const bool selected = view.selectionModel() && view.selectionModel()->isRowSelected(row, {});
    const QPalette::ColorGroup group = view.Active() && view.isEnabled() ? QPalette::Active
                                                                           : QPalette::Inactive;
    painter->save();
    painter->translate(option.rect.topLeft());
    // A hook that returns true suppresses the highlight, yet a selected row still gets white ink
    // below.
    if (!view.Event_CellBackgroundPaint(*painter, cell, row, index.column()) && selected)
        painter->fillRect(QRect(QPoint(), cell), option.palette.brush(group, QPalette::Highlight));

    const int depth = view.RowLevel(row) + 1;
    const QColor ink = selected ? QColor(Qt::white) : option.palette.color(group, QPalette::Text);
    if (view.RowIsFolder(row)) {
        // A small triangle: pointing right while closed, down while open.
        const int cx = markLeft(depth) + kMarkWidth / 2;
        // At level 0 the depth is 1, so the mark starts at 13, its centre is x = 21 and the label
        // starts at 31.
        const int cy = cell.height() / 2;
        QPolygon mark;
        if (view.Expanded(row))
            mark << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 3);
        else
            mark << QPoint(cx - 2, cy - 4) << QPoint(cx - 2, cy + 4) << QPoint(cx + 3, cy);
        painter->setPen(Qt::NoPen);
        painter->setBrush(selected ? ink : QColor(0x55, 0x55, 0x55));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawPolygon(mark);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
    }
    painter->setFont(option.font);
    painter->setPen(ink);
    // A cell narrower than the label's start, say 20 pixels against 31, gets width 0 instead of a
    // negative one.
    const QRect textRect(textLeft(depth), 0, std::max(0, cell.width() - textLeft(depth)),
                         cell.height());
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
}

QSize TreeViewDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int depth = view.RowLevel(index.row()) + 1;
    return {textLeft(depth) + option.fontMetrics.horizontalAdvance(index.data().toString()) + 4,
            std::max(16, option.fontMetrics.height() + 2)};
}
