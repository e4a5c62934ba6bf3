/*
 * Shows a node tree as flat rows and keeps the tree, the rows and the set of saved open paths in
 * step. Event_Open must make the root first; until then the calls on the tree find nothing to work
 * on. Filling works through a stack of insertion points: display or setExpanded pushes one,
 * displayNode adds a node's children there, and a child that opens goes through setExpanded and
 * Event_ExpandRow back into displayNode. Rows hold bare pointers to nodes, so selection and rows
 * are dropped before nodes are freed.
 */
#include "navigation/TreeView.h"

#include "navigation/TreeRowModel.h"
#include "navigation/TreeViewDelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace
{
// Joins the labels in every saved path, whatever separator a caller uses for its own paths.
const QString kSlash = QStringLiteral("/");
}

TreeView::TreeView(QWidget *parent) : QTableView(parent)
{
    rows = new TreeRowModel(this);
    setModel(rows);
    cellDelegate = new TreeViewDelegate(*this);
    setItemDelegate(cellDelegate);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->hide();
    // Every row has the same height, so thousands of rows cost no measuring.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Taken from the font at construction: a font height of 12 gives rows of 16, one of 18 gives
    // 20.
    verticalHeader()->setDefaultSectionSize(std::max(16, fontMetrics().height() + 2));
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);

    // The selection model exists only since setModel, so this must come after it. The lambdas call
    // virtual methods, so an override in a subclass is reached.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Event_Change(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { Event_DoubleClick(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TreeView::headingClicked);
}

TreeView::~TreeView()
{
    // Rows point into the tree: they go first, without telling anyone.
    const QSignalBlocker blocker(selectionModel());
    rows->removeAll();
    selectedNode = nullptr;
    // Inside a destructor this runs TreeView's own Event_Close, not an override in a subclass.
    Event_Close();
}

// ---- Events ---------------------------------------------------------------------------------

void TreeView::Event_Open()
{
    // The control's name becomes the first part of every full path, so it has to be set before
    // this runs.
    root = std::make_unique<TreeNode>(objectName(), nullptr, 0);
    // Must come before the first addNode: a node joins its parent's index only at the moment it is
    // made.
    root->makeLabelIndex();
    nodeStates.clear();
    emit Open();
}

void TreeView::Event_Close()
{
    if (root)
        root->clear();
}

void TreeView::Event_Change()
{
    const int index = ListIndex();
    if (index < 0) {
        // The owner still reads the old node while it hears of the change.
        emit NodeChanged(nullptr);
        selectedNode = nullptr;
        return;
    }
    // Here the new node is stored before the signal, so a listener that asks getSelectedNode
    // already gets it.
    selectedNode = CellTag(index);
    emit NodeChanged(selectedNode);
}

// Acts on the remembered node, not on the row. A path such as "CodeExplorer/Labels" has one slash
// and so counts as top-level; one more level makes two, and the folder is reported like a leaf.
void TreeView::Event_DoubleClick()
{
    if (!selectedNode)
        return;
    if (!selectedNode->hasChildren()) {
        emit LeafDoubleClicked(selectedNode);
        return;
    }
    // Top-level folders open and close; deeper folders are items of their own.
    if (selectedNode->fullPath(kSlash).count(kSlash) <= 1) {
        const int row = ListIndex();
        if (row >= 0)
            setExpanded(row, !Expanded(row));
        return;
    }
    emit LeafDoubleClicked(selectedNode);
}

// Relies on the insertion point setExpanded has just pushed: that is where displayNode puts the
// children.
void TreeView::Event_ExpandRow(int row)
{
    TreeNode *node = CellTag(row);
    if (!node)
        return;
    node->expanded = true;
    nodeStates.insert(node->fullPath(kSlash));
    displayNode(node);
}

// Forgets this folder's path only; saved paths further down stay. setExpanded removes the rows
// once this returns.
void TreeView::Event_CollapseRow(int row)
{
    TreeNode *node = CellTag(row);
    if (!node)
        return;
    node->expanded = false;
    nodeStates.remove(node->fullPath(kSlash));
}

bool TreeView::Event_SortColumn(int)
{
    setHeadingIndex(-1);
    return true;
}

// ---- The tree -------------------------------------------------------------------------------

TreeNode *TreeView::addNode(const QString &path, const QString &separator)
{
    return root ? root->addNode(path, separator) : nullptr;
}

void TreeView::clear(bool forgetStates)
{
    // Rows go before nodes, so the owner hears of the lost selection while the old node still
    // exists.
    deleteAllRows();
    if (forgetStates)
        nodeStates.clear();
    if (root)
        root->clear();
}

void TreeView::display()
{
    if (!root)
        return;
    const TreeRowModel::Batch batch(*rows);
    // Starts at the end of the list, so display alone appends to rows already there; reload
    // empties the list first. Batches nested in the walk only raise the depth, and the rows go to
    // the view when this outer one ends.
    insertionPoints.push_back({ListCount(), 0});
    displayNode(root.get());
    insertionPoints.pop_back();
}

void TreeView::displayNode(TreeNode *node)
{
    for (const auto &owned : node->getSubnodes()) {
        TreeNode *child = owned.get();
        addRow(child);
        // addRow has moved the innermost point one past the new row.
        const int row = insertionPoints.back().at - 1;
        // Only a folder of depth 1 is opened from its saved state. For a deeper one this asks a
        // row that starts closed to close, which does nothing.
        if (child->hasChildren() && nodeStates.contains(child->fullPath(kSlash)))
            setExpanded(row, child->depth == 1);
    }
}

void TreeView::addRow(TreeNode *node)
{
    if (insertionPoints.empty())
        insertionPoints.push_back({ListCount(), 0});
    // Opening row 2 while the outer point stands at 3 pushes an inner point at 3 too. Two children
    // become rows 3 and 4, both points move to 5, and the folder's next sibling lands below its
    // children.
    InsertionPoint &point = insertionPoints.back();
    const int at = rows->insertRow(point.at, TreeRow{node->getLabel(), point.level,
                                                     node->hasChildren(), false, nullptr});
    // Outer insertion points below this row move down with it.
    for (InsertionPoint &p : insertionPoints)
        if (p.at >= at)
            ++p.at;
    // Text and position were taken before this signal: a listener must leave the rows as they are,
    // and a label it changes shows only when the row is made anew. CellTag gives nullptr for this
    // row until the tag is set below.
    emit NodeDisplayed(node);
    rows->row(at).tag = node;
}

void TreeView::expandAll()
{
    if (!root)
        return;
    root->expandAll(nodeStates);
    reload();
}

void TreeView::expandAllSubnode(const QString &path)
{
    TreeNode *node = root ? root->findNode(path, kSlash) : nullptr;
    if (!node)
        return;
    // The node's own path is added here because expandAll records only what lies below it.
    // Ancestors keep their state.
    nodeStates.insert(node->fullPath(kSlash));
    node->expandAll(nodeStates);
    reload();
}

void TreeView::expandPath(const QString &path, const QString &separator)
{
    // The walk ends after the root, which has no parent, so the root's own path is saved as well.
    for (TreeNode *node = findNode(path, separator); node; node = node->getParent()) {
        node->expanded = true;
        nodeStates.insert(node->fullPath(kSlash));
    }
    reload();
}

TreeNode *TreeView::FindNamedNode(TreeNode *start, const QString &name) const
{
    return TreeNode::findNamed(start, name);
}

TreeNode *TreeView::findNode(const QString &path, const QString &separator) const
{
    return root ? root->findNode(path, separator) : nullptr;
}

void TreeView::reload()
{
    // Dropping the rows also drops the selection, which is not restored; the nodes themselves
    // stay.
    deleteAllRows();
    display();
}

void TreeView::selectPath(const QString &path, const QString &separator)
{
    // This reloads and so clears the old selection. Only top-level folders open in a reload, so a
    // node below a deeper folder has no row, the loop finds no match and nothing is selected.
    expandPath(path, separator);
    const QString wanted = objectName() + separator + path;
    for (int row = 0; row < ListCount(); ++row) {
        const TreeNode *node = CellTag(row);
        if (node && node->fullPath(kSlash).compare(wanted, Qt::CaseInsensitive) == 0) {
            setListIndex(row);
            setScrollPosition(row);
            return;
        }
    }
}

// ---- The list -------------------------------------------------------------------------------

int TreeView::ListCount() const
{
    return rows->count();
}

int TreeView::ListIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TreeView::setListIndex(int row)
{
    // Checked against rowCount, not ListCount: a row still staged in a batch has no model index to
    // select.
    if (row < 0 || row >= rows->rowCount()) {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
        return;
    }
    selectionModel()->setCurrentIndex(rows->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
}

bool TreeView::Expanded(int row) const
{
    return row >= 0 && row < ListCount() && rows->row(row).expanded;
}

// Counts the rows directly after the folder that are indented deeper than it. With levels 0, 1, 2,
// 1, 0 the result is 3 for row 0 and 1 for row 1.
int TreeView::rowsBelow(int folderRow) const
{
    const int level = rows->row(folderRow).level;
    int last = folderRow;
    while (last + 1 < ListCount() && rows->row(last + 1).level > level)
        ++last;
    return last - folderRow;
}

void TreeView::setExpanded(int row, bool value)
{
    // Stopping when the state is already right keeps a second open from adding the children twice.
    if (row < 0 || row >= ListCount() || !rows->row(row).folder || rows->row(row).expanded == value)
        return;
    if (value) {
        const TreeRowModel::Batch batch(*rows);
        rows->row(row).expanded = true;
        insertionPoints.push_back({row + 1 + rowsBelow(row), rows->row(row).level + 1});
        Event_ExpandRow(row);
        insertionPoints.pop_back();
    } else {
        Event_CollapseRow(row);
        rows->row(row).expanded = false;
        const int below = rowsBelow(row);
        // The selection has to go while the row numbers still hold. A selected row outside the
        // folder stays selected.
        dropSelectionWithin(row + 1, below);
        rows->removeRowsAt(row + 1, below);
    }
    // The open flag is written straight into the row, without a dataChanged from the model, so the
    // repaint is asked for here.
    viewport()->update();
}

TreeNode *TreeView::CellTag(int row) const
{
    return row >= 0 && row < ListCount() ? rows->row(row).tag : nullptr;
}

bool TreeView::RowIsFolder(int row) const
{
    return row >= 0 && row < ListCount() && rows->row(row).folder;
}

int TreeView::RowLevel(int row) const
{
    return row >= 0 && row < ListCount() ? rows->row(row).level : 0;
}

void TreeView::setScrollPosition(int row)
{
    // As in setListIndex, only rows the view knows can be scrolled to.
    if (row >= 0 && row < rows->rowCount())
        scrollTo(rows->index(row, 0), QAbstractItemView::PositionAtTop);
}

int TreeView::ScrollPosition() const
{
    // rowAt gives -1 when no row is at the top, as in an empty list; that reads as 0.
    return rowAt(0) < 0 ? 0 : rowAt(0);
}

void TreeView::setHeadingIndex(int column)
{
    headingIndex = column;
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    if (column >= 0)
        horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

void TreeView::setHeading(const QString &text)
{
    rows->setHeading(text);
}

QString TreeView::Heading() const
{
    return rows->heading();
}

bool TreeView::Active() const
{
    return isActiveWindow();
}

void TreeView::headingClicked(int column)
{
    // The signal comes first, so a sort mark set by a listener is taken away again by
    // Event_SortColumn, unless that is overridden.
    emit HeaderPressed(column);
    Event_SortColumn(column);
}

void TreeView::deleteAllRows()
{
    dropSelectionWithin(0, ListCount());
    rows->removeAll();
}

// Rows about to go take the selection with them: the owner hears NodeChanged(nullptr) and
// the selected node is forgotten before the rows (and perhaps their nodes) go.
void TreeView::dropSelectionWithin(int first, int count)
{
    // With first 4 and count 3, a selection on row 6 is cleared and one on row 7 stays. Clearing
    // reaches Event_Change through the selection signal; when no row is selected but a node is
    // still remembered, Event_Change is called directly.
    const int selected = ListIndex();
    if (selected >= first && selected < first + count)
        setListIndex(-1);
    else if (selected < 0 && selectedNode)
        Event_Change();
}

// ---- Painting -------------------------------------------------------------------------------

bool TreeView::Event_CellBackgroundPaint(QPainter &g, QSize cell, int row, int column)
{
    if (row > ListCount() - 1)
        return false;
    const TreeNode *node = CellTag(row);
    if (!node)
        return false;
    const int d = node->depth;
    const bool selected = selectionModel()->isRowSelected(row, {});
    if (selected)
        gradient(g, cell);
    if (d >= 2) {
        const int width = cell.width();
        const int height = cell.height();
        if (colorizeDepth && !selected) {
            // Five steps darker per level: 245 at depth 2, 240 at depth 3, held at 0 from depth 51
            // on.
            const int grey = std::max(0, 255 - 5 * d);
            g.fillRect(0, 0, width, height, QColor(grey, grey, grey));
        }
        if (column == 0) {
            const int middle = height / 2;
            g.setPen(QColor(0xAA, 0xAA, 0xAA));
            // An ancestor's vertical line passes through this row only if that ancestor has
            // siblings further down. Its x follows its depth: 21 for depth 2, 34 for depth 3.
            if (d >= 3)
                for (const TreeNode *up = node->getParent(); up && up->depth >= 2;
                     up = up->getParent())
                    if (!up->isLastNode())
                        g.drawLine(13 * up->depth - 5, 0, 13 * up->depth - 5, height);
            // The node's own branch: the vertical stops halfway for a last child, making a corner,
            // and otherwise runs on to the next sibling. At depth 3 the short horizontal goes from
            // 34 to 39.
            const int x = 13 * d - 5;
            g.drawLine(x, 0, x, node->isLastNode() ? middle : height);
            g.drawLine(x, middle, 13 * d, middle);
        }
    }
    return true;
}

void TreeView::gradient(QPainter &g, QSize cell) const
{
    const int height = cell.height();
    if (height <= 0)
        return; // the colour steps divide by the height
    const bool active = Active() && isEnabled();
    const QColor top = active ? QColor(80, 171, 233) : QColor(168, 168, 168);
    const QColor bottom = active ? QColor(0, 117, 215) : QColor(121, 121, 121);
    const QColor edge = active ? QColor(15, 145, 224) : QColor(145, 145, 145);
    // Weighs the two colours by distance: top at y 0, bottom at y = height. For an active cell 20
    // high, red at y 10 is 40, halfway between 80 and 0.
    auto mix = [height](int a, int b, int y) {
        return int(double(a) * (height - y) / height + double(b) * y / height);
    };
    for (int y = 0; y <= height; ++y) {
        g.setPen(QColor(mix(top.red(), bottom.red(), y), mix(top.green(), bottom.green(), y),
                        mix(top.blue(), bottom.blue(), y)));
        g.drawLine(0, y, cell.width(), y);
    }
    g.setPen(edge);
    g.drawLine(0, 0, cell.width(), 0);
}

// ---- Mouse and keys -------------------------------------------------------------------------

bool TreeView::onDisclosureMark(const QPoint &pos, int &row) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !RowIsFolder(index.row()))
        return false;
    // Measured from the cell's own left edge, so sideways scrolling does not shift the mark. The
    // row is filled in for a folder even when x misses, so callers may use it only on true.
    const int x = pos.x() - visualRect(index).left();
    const int left = TreeViewDelegate::markLeft(RowLevel(index.row()) + 1);
    row = index.row();
    return x >= left && x < left + TreeViewDelegate::kMarkWidth;
}

void TreeView::mousePressEvent(QMouseEvent *event)
{
    int row = -1;
    // A press on the mark never reaches the base class, so it toggles the folder without selecting
    // its row.
    if (event->button() == Qt::LeftButton && onDisclosureMark(event->position().toPoint(), row)) {
        setExpanded(row, !Expanded(row));
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TreeView::mouseDoubleClickEvent(QMouseEvent *event)
{
    int row = -1;
    if (event->button() == Qt::LeftButton && onDisclosureMark(event->position().toPoint(), row)) {
        // The second press of a quick pair on the mark toggles again, as a press would.
        setExpanded(row, !Expanded(row));
        // Keeping the event from the base class also keeps doubleClicked from firing, which could
        // toggle the folder once more.
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TreeView::keyPressEvent(QKeyEvent *event)
{
    const int row = ListIndex();
    // With nothing selected the row is -1, which is no folder, so the key goes to the table. On a
    // folder both arrows are used up here, even if it is already in the wanted state.
    if (RowIsFolder(row) && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        setExpanded(row, event->key() == Qt::Key_Right);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TreeView::changeEvent(QEvent *event)
{
    // The selection gradient turns grey when the window is inactive or the list disabled, so both
    // changes need a repaint.
    if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        viewport()->update();
    QTableView::changeEvent(event);
}
