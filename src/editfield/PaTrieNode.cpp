/*
 * Grows, searches and lists a radix tree one node at a time. addKey and findNode use bestChild to
 * pick the child that shares a beginning with the key, strip that part and descend; where a new
 * key parts from a child's key midway, splitNode makes that child a joint. New children are
 * appended unsorted and put in order only when subnodePaths lists them. SubNodes and Keys run
 * parallel, so a change to one needs the same change to the other.
 */
#include "editfield/PaTrieNode.h"

#include "editfield/EditFieldGlobals.h"
#include "editfield/PaTrie.h"

#include <algorithm>
#include <numeric>

namespace
{

// Keys of one node's children differ in their first character without regard to case; the
// exact comparison only makes the order total.
bool keyBefore(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace

PaTrieNode::PaTrieNode() = default;

PaTrieNode::PaTrieNode(const QString &key, const QVariant &data) : Data(data), Key(key) {}

PaTrieNode::~PaTrieNode() = default;

PaTrieNode *PaTrieNode::addKey(const QString &key, const QVariant &data)
{
    if (key.isEmpty()) {
        // A word that ended exactly at a split lives on the split's empty-key child; storing
        // it again must go there, or the word would be listed twice.
        if (intermediateNode) {
            for (auto &child : SubNodes)
                if (child->Key.isEmpty()) {
                    child->Data = data;
                    return child.get();
                }
        }
        // Without an empty-key child the joint itself becomes a word: after "care" and "cat" split
        // at "ca", storing "ca" ends here.
        Data = data;
        intermediateNode = false;
        return this;
    }
    // No shared beginning adds a child, a child's whole key shared descends, a partial match
    // splits. With a child "care", "careful" passes "ful" down, while "cat" shares 2 of 4
    // characters and splits it.
    const auto [best, c] = bestChild(key);
    if (best < 0 || c == 0)
        return appendNewNode(key, data);
    PaTrieNode *child = SubNodes[best].get();
    if (c == child->Key.size())
        return child->addKey(key.mid(c), data);
    return child->splitNode(key, data, c);
}

PaTrieNode *PaTrieNode::findNode(const QString &prefix, QString &parentWord)
{
    if (prefix.isEmpty())
        return this;
    const auto [best, c] = bestChild(prefix);
    if (best < 0 || c == 0)
        return nullptr;
    PaTrieNode *child = SubNodes[best].get();
    const qsizetype h = std::min(prefix.size(), child->Key.size());
    if (c < h)
        return nullptr; // the prefix leaves the tree inside the child's key
    // A search that fails further down leaves parentWord extended, so its value counts only with a
    // non-null result.
    parentWord += Key;
    return child->findNode(prefix.mid(c), parentWord);
}

PaTrieNode *PaTrieNode::splitNode(const QString &key, const QVariant &data, int index)
{
    const QString common = Key.left(index);
    std::vector<std::unique_ptr<PaTrieNode>> movedNodes = std::move(SubNodes);
    QStringList movedKeys = std::move(Keys);
    SubNodes.clear();
    Keys.clear();

    PaTrieNode *former = appendNewNode(Key.mid(index), Data);
    former->SubNodes = std::move(movedNodes);
    former->Keys = std::move(movedKeys);
    former->intermediateNode = intermediateNode;
    // The members belong to the former full word, which now ends at this child.
    former->KeyMembers = std::move(KeyMembers);

    // The rest may be empty: splitting "care" for "car" gives the children "e" and "", and the
    // empty one holds "car".
    PaTrieNode *added = appendNewNode(key.mid(index), data);
    Key = common;
    Data = QVariant();
    intermediateNode = true;
    return added;
}

void PaTrieNode::subnodePaths(const QString &parentWord, QStringList &results)
{
    if (!sortedNodes)
        sortChildren();
    const QString word = parentWord + Key;
    if (!intermediateNode && !word.isEmpty())
        results.append(word);
    for (auto &child : SubNodes)
        child->subnodePaths(word, results);
}

PaTrieNode *PaTrieNode::appendNewNode(const QString &key, const QVariant &data)
{
    SubNodes.push_back(std::make_unique<PaTrieNode>(key, data));
    Keys.append(key.left(1));
    sortedNodes = false;
    return SubNodes.back().get();
}

std::pair<int, int> PaTrieNode::bestChild(const QString &key) const
{
    int best = -1;
    int bestLength = 0;
    for (int i = 0; i < static_cast<int>(SubNodes.size()); ++i) {
        const int c = EditFieldGlobals::LongestCommonPrefixIndex(SubNodes[i]->Key, key);
        // The first child is taken even at length 0, so callers test the length too; on a tie the
        // earlier child stays.
        if (best < 0 || c > bestLength) {
            best = i;
            bestLength = c;
        }
    }
    return {best, bestLength};
}

void PaTrieNode::sortChildren()
{
    // Sorting indexes lets one order rearrange both lists. An empty key sorts first, which lists
    // "car" before "care".
    std::vector<int> order(SubNodes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return keyBefore(Keys[a], Keys[b]); });
    std::vector<std::unique_ptr<PaTrieNode>> nodes;
    QStringList keys;
    for (int i : order) {
        nodes.push_back(std::move(SubNodes[i]));
        keys.append(Keys[i]);
    }
    SubNodes = std::move(nodes);
    Keys = std::move(keys);
    sortedNodes = true;
}
