#include "editfield/PaTrie.h"

#include "editfield/PaTrieNode.h"

namespace
{

bool sameText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

} // namespace

PaTrie::PaTrie() : Root(std::make_unique<PaTrieNode>()) {}

PaTrie::~PaTrie() = default;

PaTrieNode *PaTrie::addKey(const QString &key, const QVariant &data)
{
    if (key.isEmpty())
        return nullptr;
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return Root->addKey(key, data);
    PaTrieNode *node = nodeForHead(key.left(dot));
    if (!node)
        return nullptr;
    if (!node->KeyMembers)
        node->KeyMembers = std::make_unique<PaTrie>();
    return node->KeyMembers->addKey(key.mid(dot + 1), data);
}

PaTrieNode *PaTrie::nodeForHead(const QString &head)
{
    QString parent;
    PaTrieNode *node = Root->findNode(head, parent);
    if (node && sameText(parent + node->Key, head))
        return node;
    // No node has the head as its full word: either no word begins with it, or it ends
    // inside a longer word's key. Adding it makes such a node (splitting that key), which is
    // then found again: the node the lookup of members reaches, an intermediate node where
    // the head ended at a split.
    Root->addKey(head, QVariant());
    parent.clear();
    node = Root->findNode(head, parent);
    return node && sameText(parent + node->Key, head) ? node : nullptr;
}

QStringList PaTrie::wordsForPrefix(const QString &prefix, QString &longestCommonPrefix)
{
    QStringList results;
    const qsizetype dot = prefix.indexOf(QLatin1Char('.'));
    const QString head = dot < 0 ? prefix : prefix.left(dot);
    QString parent;
    PaTrieNode *node = Root->findNode(head, parent);
    if (!node)
        return results;
    if (dot < 0) {
        longestCommonPrefix = parent + node->Key;
        node->subnodePaths(parent, results);
        return results;
    }
    if (!sameText(parent + node->Key, head) || !node->KeyMembers)
        return results;
    return node->KeyMembers->wordsForPrefix(prefix.mid(dot + 1), longestCommonPrefix);
}
