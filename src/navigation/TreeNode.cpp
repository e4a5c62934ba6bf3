#include "navigation/TreeNode.h"

// Labels of one tree, case-folded, to the nodes that bear them.
class TreeNodeIndex
{
public:
    explicit TreeNodeIndex(TreeNode *root) : root(root) {}
    TreeNode *const root;
    bool suspended = false; // while the root drops its whole subtree at once

    void clearBelowRoot(const QString &rootLabel)
    {
        byLabel.clear();
        add(root, rootLabel);
    }
    void add(TreeNode *node, const QString &label) { byLabel[label.toCaseFolded()].push_back(node); }
    void remove(TreeNode *node, const QString &label)
    {
        if (suspended)
            return;
        const auto it = byLabel.find(label.toCaseFolded());
        if (it == byLabel.end())
            return;
        std::erase(*it, node);
        if (it->empty())
            byLabel.erase(it);
    }
    const std::vector<TreeNode *> *find(const QString &label) const
    {
        const auto it = byLabel.constFind(label.toCaseFolded());
        return it == byLabel.cend() ? nullptr : &*it;
    }

private:
    QHash<QString, std::vector<TreeNode *>> byLabel;
};

namespace
{

struct PathStep {
    QString component;
    QString remainder;
};

PathStep splitPath(const QString &path, const QString &separator)
{
    const qsizetype at = separator.isEmpty() ? -1 : path.indexOf(separator);
    if (at < 0)
        return {path.trimmed(), QString()};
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

TreeNode *TreeNode::child(const QString &key) const
{
    const auto it = keyIndex.constFind(key);
    return it == keyIndex.cend() ? nullptr : subNodes[*it].get();
}

TreeNode *TreeNode::addNode(const QString &path, const QString &separator)
{
    TreeNode *node = this;
    QString rest = path;
    while (!rest.isEmpty()) {
        const PathStep step = splitPath(rest, separator);
        TreeNode *next = node->child(step.component);
        if (!next) {
            auto made = std::make_unique<TreeNode>(step.component, node, node->depth + 1);
            made->holder = node;
            made->position = int(node->subNodes.size());
            made->index = node->index;
            if (made->index)
                made->index->add(made.get(), made->label);
            next = made.get();
            node->keyIndex.insert(step.component, made->position);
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
    QString rest = path;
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
    expandBelow(fullPath(QStringLiteral("/")), states);
}

// Each child's path grows from its parent's, so no path is walked twice.
void TreeNode::expandBelow(const QString &path, QSet<QString> &states)
{
    for (const auto &child : subNodes) {
        child->expanded = true;
        const QString childPath = path + u'/' + child->label;
        states.insert(childPath);
        child->expandBelow(childPath, states);
    }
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
        const std::vector<TreeNode *> *candidates = start->index->find(name);
        TreeNode *best = nullptr;
        if (candidates)
            for (TreeNode *c : *candidates)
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
