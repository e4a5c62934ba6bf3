#pragma once
// One node of the autocomplete word trie. A node adds a run of characters (its Key) to its
// parent's word; the concatenation of the keys from the root down is the node's full word.
// Every node but the root and the intermediate nodes (made by a split, joining only their
// children) stands for one stored word. Letters are compared without regard to case and
// kept as they were first stored.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <memory>
#include <vector>

class PaTrie;

class PaTrieNode
{
public:
    PaTrieNode();
    PaTrieNode(const QString &key, const QVariant &data);
    ~PaTrieNode();
    Q_DISABLE_COPY(PaTrieNode)

    // The value stored with the word that ends here.
    QVariant Data;
    // The characters this node adds to its parent's word.
    QString Key;
    // The member trie of this word (what follows "word."), made on first use.
    std::unique_ptr<PaTrie> KeyMembers;
    // The children, parallel to Keys.
    std::vector<std::unique_ptr<PaTrieNode>> SubNodes;

    // Stores key (what follows this node's full word) with data; returns the node that now
    // holds the data. A word stored again keeps its node and its letters and takes the data.
    PaTrieNode *addKey(const QString &key, const QVariant &data);
    // The node at which prefix, read from here downwards, ends (possibly inside its Key), or
    // null. parentWord is extended by the keys passed, so that afterwards parentWord + the
    // result's Key is the result's full word.
    PaTrieNode *findNode(const QString &prefix, QString &parentWord);
    // This node keeps the first index characters of its Key and becomes intermediate; its
    // former rest (with data, children and members) and the rest of key (with data) become
    // its two children. Returns the second. Requires 0 < index < Key length.
    PaTrieNode *splitNode(const QString &key, const QVariant &data, int index);
    // Appends the full words at and below this node, in pre-order with children sorted by
    // their first character. Member tries are not entered.
    void subnodePaths(const QString &parentWord, QStringList &results);

    bool isIntermediate() const { return intermediateNode; }

private:
    PaTrieNode *appendNewNode(const QString &key, const QVariant &data);
    // The first child with the longest common prefix with key, and that length; (-1, 0)
    // without children.
    std::pair<int, int> bestChild(const QString &key) const;
    void sortChildren();

    bool intermediateNode = false;
    // The first character of each child's Key (empty for an empty Key), parallel to SubNodes.
    QStringList Keys;
    bool sortedNodes = false;
};
