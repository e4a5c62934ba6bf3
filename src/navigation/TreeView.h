#pragma once
// The code-explorer list: a tree of TreeNode objects shown as flat, indented rows of one
// column. A folder's children become rows only while the folder is open; which folders are
// open is remembered by full path ("CodeExplorer/Labels"), so the state survives a refill.
// Rows are never sorted. The owner hears of selection changes and of double-clicks on items.
//
// The tree's nodes and the node pointers handed out stay valid until the next clear().

#include "navigation/TreeNode.h"

#include <QSet>
#include <QTableView>

#include <memory>
#include <vector>

class TreeRowModel;
class TreeViewDelegate;

class TreeView : public QTableView
{
    Q_OBJECT
public:
    explicit TreeView(QWidget *parent = nullptr);
    ~TreeView() override;

    // When true, unselected rows of depth 2 or more are shaded grey by depth.
    bool colorizeDepth = false;

    // ---- The tree -----------------------------------------------------------------------
    // The node at the end of the path below the root, made with every missing level. Rows
    // are not touched: a new node shows at the next display or reload, or when its folder
    // opens.
    TreeNode *addNode(const QString &path, const QString &separator);
    // Deletes every row and the whole node tree below the root; forgetStates also forgets
    // which folders were open.
    void clear(bool forgetStates);
    // Adds the rows of the root's children (and of the open top-level folders).
    void display();
    // Marks every node open, then reloads: top-level folders show open, deeper ones closed.
    void expandAll();
    void expandAllSubnode(const QString &path);
    // Marks the node and its ancestors open, then reloads (also when there is no such node).
    void expandPath(const QString &path, const QString &separator);
    // The first node at or below start, depth first, whose label equals name ignoring case.
    TreeNode *FindNamedNode(TreeNode *start, const QString &name) const;
    TreeNode *findNode(const QString &path, const QString &separator) const;
    TreeNode *getSelectedNode() const { return selectedNode; }
    void reload();
    // Opens the way to the node and selects its row, scrolled to the top, if it is shown.
    void selectPath(const QString &path, const QString &separator);

    // ---- The list -----------------------------------------------------------------------
    int ListCount() const;
    // The selected row; -1 when none. Setting it selects that row (or none for -1).
    int ListIndex() const;
    void setListIndex(int row);
    bool Expanded(int row) const;
    // Opening raises Event_ExpandRow, which adds the folder's rows below it; closing raises
    // Event_CollapseRow and removes them.
    void setExpanded(int row, bool value);
    // The node a row shows; nullptr for no such row.
    TreeNode *CellTag(int row) const;
    bool RowIsFolder(int row) const;
    // The row's indentation: 0 for a top-level row.
    int RowLevel(int row) const;
    void setScrollPosition(int row);
    int ScrollPosition() const;
    // The sort column the heading shows; -1 shows none.
    int HeadingIndex() const { return headingIndex; }
    void setHeadingIndex(int column);
    void setHeading(const QString &text);
    QString Heading() const;
    // Its window is the active one.
    bool Active() const;

    // The saved open states: full paths of folders that count as open.
    const QSet<QString> &NodeStates() const { return nodeStates; }
    // Painting of the row cells, in cell coordinates; the delegate calls it.
    TreeViewDelegate *delegate() const { return cellDelegate; }

    // ---- Events ---------------------------------------------------------------------------
    // Makes the root (labelled with the control's name) and empty saved states, then raises
    // Open. The owner runs it once after construction and naming.
    virtual void Event_Open();
    virtual void Event_Close();
    // Paints the background of one cell (size cell, origin at its top-left); false leaves
    // the background to the list.
    virtual bool Event_CellBackgroundPaint(QPainter &g, QSize cell, int row, int column);

signals:
    void LeafDoubleClicked(TreeNode *node);
    void NodeChanged(TreeNode *node);
    void NodeDisplayed(TreeNode *node);
    void Open();
    // A click on the heading; the rows are not sorted by it.
    void HeaderPressed(int column);

protected:
    virtual void Event_Change();
    virtual void Event_CollapseRow(int row);
    virtual void Event_DoubleClick();
    virtual void Event_ExpandRow(int row);
    virtual bool Event_SortColumn(int column);
    void displayNode(TreeNode *node);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct InsertionPoint {
        int at = 0;
        int level = 0;
    };
    void gradient(QPainter &g, QSize cell) const;
    void addRow(TreeNode *node);
    void deleteAllRows();
    void dropSelectionWithin(int first, int count);
    int rowsBelow(int folderRow) const;
    bool onDisclosureMark(const QPoint &pos, int &row) const;
    void headingClicked(int column);

    TreeRowModel *rows = nullptr;
    TreeViewDelegate *cellDelegate = nullptr;
    std::unique_ptr<TreeNode> root;
    QSet<QString> nodeStates;
    TreeNode *selectedNode = nullptr;
    int headingIndex = -1;
    std::vector<InsertionPoint> insertionPoints; // innermost last
};
