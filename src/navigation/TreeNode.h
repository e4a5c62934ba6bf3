#pragma once
// One entry of the code-explorer tree: a named node whose children are addressed by a path of
// names. A child is filed under the label it was made with; setLabel changes what is shown
// and what fullPath reports, never the key that finds the node.

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class TreeNodeIndex;

class TreeNode
{
public:
    // A node filed nowhere; addNode files the children it makes.
    TreeNode(const QString &label, TreeNode *parent, int depth);
    ~TreeNode();
    TreeNode(const TreeNode &) = delete;
    TreeNode &operator=(const TreeNode &) = delete;

    int depth = 0;         // 0 for a root, the parent's depth + 1 for a node made by addNode
    bool expanded = false; // expandAll sets it

    // Walks the path below this node, making every missing level; this node for "".
    TreeNode *addNode(const QString &path, const QString &separator);
    // Walks the path without making anything; nullptr when a level is missing.
    TreeNode *findNode(const QString &path, const QString &separator) const;
    // The labels from the root down to this node joined by separator.
    QString fullPath(const QString &separator) const;
    // Marks every descendant expanded, depth first, and records its "/" full path in states.
    void expandAll(QSet<QString> &states);
    // Cuts this node loose: no parent any more, every child freed. The node stays listed
    // where its parent keeps it.
    void clear();

    bool hasChildren() const { return !subNodes.empty(); }
    // true when this very node is its parent's last child.
    bool isLastNode() const;

    QString getLabel() const { return label; }
    void setLabel(const QString &value);
    TreeNode *getParent() const { return parent; }
    // The children in the order they were filed.
    const std::vector<std::unique_ptr<TreeNode>> &getSubnodes() const { return subNodes; }
    QVariant getTag() const { return tag; }
    void setTag(const QVariant &value) { tag = value; }

    // Gives this node (a root) an index of its subtree's labels, which every node made below
    // it joins, so that a search by label need not walk the tree. The index lives as long as
    // the root.
    void makeLabelIndex();
    // The first node at or below start, depth first, whose label equals name ignoring case;
    // nullptr when there is none or start is nullptr.
    static TreeNode *findNamed(TreeNode *start, const QString &name);

private:
    void expandBelow(QString &path, QSet<QString> &states);
    bool precedes(const TreeNode *other) const;
    bool isAtOrBelow(const TreeNode *ancestor) const;
    TreeNode *child(QStringView key) const;

    QString label;
    TreeNode *parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> subNodes;
    QHash<QString, int> keyIndex; // key (exact) -> position in subNodes
    QVariant tag;

    // Where this node is filed; unlike parent, clear leaves these alone.
    TreeNode *holder = nullptr;
    int position = 0;
    std::shared_ptr<TreeNodeIndex> index;
    TreeNode *nextSameLabel = nullptr; // the index's next node bearing this label
    friend class TreeNodeIndex;
};
