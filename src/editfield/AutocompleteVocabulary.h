#pragma once
// The built-in autocomplete vocabulary of the language, which every editor window loads into
// its word trie.

#include <QString>
#include <QStringList>

class PaTrie;

namespace AutocompleteVocabulary
{

// The keywords, lower case, separated by single blanks ("end" stands twice).
QString keywordText();
// The words a trie receives, in the order they are added: each keyword once, then the
// one-letter words a, b, c and d.
QStringList words();
// Adds words() to trie, with no data.
void fill(PaTrie &trie);

} // namespace AutocompleteVocabulary
