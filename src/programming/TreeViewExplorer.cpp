/*
 * Passes the explorer calls on to a TreeView that it does not own. The QPointer turns null when
 * that widget is destroyed, so the calls that use the tree test it first and then do nothing.
 */
#include "programming/TreeViewExplorer.h"

#include "navigation/Search.h"
#include "navigation/TreeView.h"

namespace
{
const QString separator = QStringLiteral("/");
}

TreeViewExplorer::TreeViewExplorer(TreeView *tree) : tree_(tree) {}

void TreeViewExplorer::clear(bool forgetStates)
{
    if (tree_)
        tree_->clear(forgetStates);
}

void TreeViewExplorer::setHeadingIndex(int column)
{
    if (tree_)
        tree_->setHeadingIndex(column);
}

void TreeViewExplorer::addNode(const QString &path, const QVariant &tag)
{
    if (tree_)
        if (TreeNode *node = tree_->addNode(path, separator))
            node->setTag(tag);
}

bool TreeViewExplorer::relabelVariable(const QString &label, const QString &newLabel,
                                       const QVariant &tag)
{
    if (!tree_)
        return false;
    // The search starts at the "Variables" folder, so a node of the same label elsewhere in the
    // tree is left alone. A missing folder or label gives false and changes nothing.
    TreeNode *folder = tree_->findNode(QStringLiteral("Variables"), separator);
    TreeNode *node = folder ? tree_->FindNamedNode(folder, label) : nullptr;
    if (!node)
        return false;
    node->setLabel(newLabel);
    node->setTag(tag);
    return true;
}

void TreeViewExplorer::display()
{
    if (tree_)
        tree_->display();
}

void TreeViewExplorer::expandAll()
{
    if (tree_)
        tree_->expandAll();
}

void TreeViewExplorer::FlushedCodeExplorer()
{
    Search::FlushedCodeExplorer();
}
