#include "navigation/TreeNode.h"

// Labels of one tree, case-folded, to the nodes that bear them: the first bearer is in the
// hash, the others hang on it through nextSameLabel, so a node costs no list of its own.
class TreeNodeIndex
{
public:
    explicit TreeNodeIndex(TreeNode *root) : root(root) {}
    TreeNode *const root;
    bool suspended = false; // while the root drops its whole subtree at once

    void clearBelowRoot(const QString &rootLabel)
    {
        // A refill brings about as many labels again: room for them from the start.
        const qsizetype labels = firstByLabel.size();
        firstByLabel.clear();
        firstByLabel.reserve(labels);
        add(root, rootLabel);
    }
    void add(TreeNode *node, const QString &label)
    {
        TreeNode *&first = firstByLabel[label.toCaseFolded()];
        node->nextSameLabel = first;
        first = node;
    }
    void remove(TreeNode *node, const QString &label)
    {
        if (suspended)
            return;
        const auto it = firstByLabel.find(label.toCaseFolded());
        if (it == firstByLabel.end())
            return;
        for (TreeNode **link = &*it; *link; link = &(*link)->nextSameLabel) {
            if (*link == node) {
                *link = node->nextSameLabel;
                break;
            }
        }
        node->nextSameLabel = nullptr;
        if (!*it)
            firstByLabel.erase(it);
    }
    TreeNode *first(const QString &label) const
    {
        return firstByLabel.value(label.toCaseFolded());
    }

private:
    QHash<QString, TreeNode *> firstByLabel;
};

namespace
{

// The path is walked as views: a level that exists costs no copy of its name.
struct PathStep {
    QStringView component;
    QStringView remainder;
};

PathStep splitPath(QStringView path, const QString &separator)
{
    const qsizetype at = separator.isEmpty() ? -1 : path.indexOf(separator);
    if (at < 0)
        return {path.trimmed(), QStringView()};
    return {path.left(at).trimmed(), path.mid(at + separator.size())};
}

} // namespace

TreeNode::TreeNode(const QString &label, TreeNode *parent, int depth)
    : depth(depth), label(label), parent(parent)
{
}

TreeNode::~TreeNode()
{
    clear();
    if (index)
        index->remove(this, label);
}

TreeNode *TreeNode::child(QStringView key) const
{
    // A key over the view's characters, for the look-up only.
    const auto it = keyIndex.constFind(QString::fromRawData(key.data(), key.size()));
    return it == keyIndex.cend() ? nullptr : subNodes[*it].get();
}

TreeNode *TreeNode::addNode(const QString &path, const QString &separator)
{
    TreeNode *node = this;
    QStringView rest = path;
    while (!rest.isEmpty()) {
        const PathStep step = splitPath(rest, separator);
        TreeNode *next = node->child(step.component);
        if (!next) {
            auto made =
                std::make_unique<TreeNode>(step.component.toString(), node, node->depth + 1);
            made->holder = node;
            made->position = int(node->subNodes.size());
            made->index = node->index;
            if (made->index)
                made->index->add(made.get(), made->label);
            next = made.get();
            node->keyIndex.insert(made->label, made->position);
            node->subNodes.push_back(std::move(made));
        }
        node = next;
        rest = step.remainder;
    }
    return node;
}

TreeNode *TreeNode::findNode(const QString &path, const QString &separator) const
{
    const TreeNode *node = this;
    QStringView rest = path;
    while (!rest.isEmpty()) {
        const PathStep step = splitPath(rest, separator);
        node = node->child(step.component);
        if (!node)
            return nullptr;
        rest = step.remainder;
    }
    return const_cast<TreeNode *>(node);
}

QString TreeNode::fullPath(const QString &separator) const
{
    QString result = label;
    for (const TreeNode *up = parent; up; up = up->parent)
        result = up->label + separator + result;
    return result;
}

void TreeNode::expandAll(QSet<QString> &states)
{
    QString path = fullPath(QStringLiteral("/"));
    expandBelow(path, states);
}

// One path buffer for the whole walk: each child's path is its parent's plus its label, and a
// path the states already hold costs no copy (a refill keeps the saved states).
void TreeNode::expandBelow(QString &path, QSet<QString> &states)
{
    const qsizetype length = path.size();
    for (const auto &child : subNodes) {
        child->expanded = true;
        path.truncate(length);
        path += u'/';
        path += child->label;
        if (!states.contains(path))
            states.insert(path);
        child->expandBelow(path, states);
    }
    path.truncate(length);
}

void TreeNode::clear()
{
    parent = nullptr;
    // The children go with their whole subtrees; each leaves the label index as it goes,
    // unless the root empties the index in one step.
    if (index && index->root == this && !subNodes.empty()) {
        index->suspended = true;
        subNodes.clear();
        index->suspended = false;
        index->clearBelowRoot(label);
    }
    subNodes.clear();
    keyIndex.clear();
}

bool TreeNode::isLastNode() const
{
    return parent && !parent->subNodes.empty() && parent->subNodes.back().get() == this;
}

void TreeNode::setLabel(const QString &value)
{
    if (index) {
        index->remove(this, label);
        index->add(this, value);
    }
    label = value;
}

void TreeNode::makeLabelIndex()
{
    if (index)
        return;
    index = std::make_shared<TreeNodeIndex>(this);
    index->add(this, label);
}

bool TreeNode::isAtOrBelow(const TreeNode *ancestor) const
{
    for (const TreeNode *n = this; n; n = n->holder)
        if (n == ancestor)
            return true;
    return false;
}

// Depth-first (pre-order) order of two nodes of one tree.
bool TreeNode::precedes(const TreeNode *other) const
{
    auto chain = [](const TreeNode *n) {
        std::vector<int> positions;
        for (; n->holder; n = n->holder)
            positions.push_back(n->position);
        return std::vector<int>(positions.rbegin(), positions.rend());
    };
    return chain(this) < chain(other); // an ancestor is a prefix and so comes first
}

TreeNode *TreeNode::findNamed(TreeNode *start, const QString &name)
{
    if (!start)
        return nullptr;
    if (start->index) {
        TreeNode *best = nullptr;
        for (TreeNode *c = start->index->first(name); c; c = c->nextSameLabel)
            if (c->label.compare(name, Qt::CaseInsensitive) == 0 && c->isAtOrBelow(start) &&
                (!best || c->precedes(best)))
                best = c;
        return best;
    }
    if (start->label.compare(name, Qt::CaseInsensitive) == 0)
        return start;
    for (const auto &child : start->subNodes)
        if (TreeNode *found = findNamed(child.get(), name))
            return found;
    return nullptr;
}
