#pragma once
// The autocomplete word store: a radix tree that lists the stored words beginning with a
// prefix together with their longest common prefix, ignoring letter case. A key with a dot
// is a word (before the first dot) and a member of it (after the dot), which goes into the
// word's own member trie, so that after "word." its members are offered.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <memory>

class PaTrieNode;

class PaTrie
{
public:
    PaTrie();
    virtual ~PaTrie();
    Q_DISABLE_COPY(PaTrie)

    // Virtual so a test can see the words a window gives its trie.
    // Stores key with data and returns the node that now holds the data. An empty key (or an
    // empty member after a dot) stores no word and returns null.
    virtual PaTrieNode *addKey(const QString &key, const QVariant &data = QVariant());
    // The stored words that begin with prefix, in listing order; longestCommonPrefix becomes
    // their longest common prefix, letters as stored. When nothing is found the list is empty
    // and longestCommonPrefix keeps the caller's value. A prefix with a dot lists the members
    // of the word before the first dot.
    QStringList wordsForPrefix(const QString &prefix, QString &longestCommonPrefix);

private:
    // The node whose full word is head, adding head as a word when no node has that full word.
    PaTrieNode *nodeForHead(const QString &head);

    std::unique_ptr<PaTrieNode> Root;
};
