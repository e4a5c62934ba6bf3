#pragma once
// Paints one row of the code-explorer list: the list's background hook in cell coordinates,
// then the folder's disclosure mark and the label, indented 13 pixels per level of depth so
// that they sit beside the connector lines.

#include <QStyledItemDelegate>

class TreeView;

class TreeViewDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kIndent = 13;  // pixels per level of depth
    static constexpr int kMarkWidth = 16;

    explicit TreeViewDelegate(TreeView &view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where the disclosure mark of a row of this depth lies, in cell coordinates.
    static int markLeft(int depth) { return kIndent * depth; }
    static int textLeft(int depth) { return kIndent * depth + kMarkWidth + 2; }

private:
    TreeView &view;
};
