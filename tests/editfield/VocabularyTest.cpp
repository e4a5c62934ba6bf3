#include "editfield/AutocompleteOptions.h"
#include "editfield/AutocompleteVocabulary.h"
#include "editfield/PaTrie.h"

#include <QSet>
#include <gtest/gtest.h>

namespace
{

QSet<QString> setOf(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

TEST(AutocompleteVocabularyTest, OffersEveryWordOnceEndingWithTheOneLetterWords)
{
    const QStringList keywords = AutocompleteVocabulary::keywordText().split(' ');
    EXPECT_EQ(keywords.size(), 955);
    EXPECT_EQ(keywords.count("end"), 2);

    const QStringList words = AutocompleteVocabulary::words();
    EXPECT_EQ(words.size(), 958);
    EXPECT_EQ(setOf(words).size(), 958);
    EXPECT_EQ(words.count("end"), 1);
    EXPECT_FALSE(words.contains(QString()));
    EXPECT_EQ(words.mid(954), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(words.first(), "adcconfig");
}

TEST(AutocompleteVocabularyTest, LoadedTrieFindsEveryWordAndMember)
{
    PaTrie trie;
    AutocompleteVocabulary::fill(trie);
    for (const QString &word : AutocompleteVocabulary::words()) {
        QString lcp;
        const qsizetype dot = word.indexOf('.');
        const QStringList found = trie.wordsForPrefix(word, lcp);
        EXPECT_TRUE(found.contains(dot < 0 ? word : word.mid(dot + 1))) << word.toStdString();
    }

    QString lcp;
    EXPECT_EQ(setOf(trie.wordsForPrefix("pau", lcp)),
              (QSet<QString>{"pause", "pauseus", "pause_int"}));
    EXPECT_EQ(lcp, "pause");
    EXPECT_EQ(setOf(trie.wordsForPrefix("PAU", lcp)),
              (QSet<QString>{"pause", "pauseus", "pause_int"}));
    EXPECT_EQ(trie.wordsForPrefix("reada", lcp), (QStringList{"readadc", "readadc10"}));
    EXPECT_EQ(lcp, "readadc");
    EXPECT_EQ(trie.wordsForPrefix("dira.", lcp),
              (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(trie.wordsForPrefix("s.", lcp).size(), 20); // 0 .. 13 and a0 .. a5
    EXPECT_EQ(trie.wordsForPrefix("c.", lcp).size(), 8);
    EXPECT_TRUE(trie.wordsForPrefix("dir", lcp).contains("dira"));
    EXPECT_EQ(trie.wordsForPrefix("end", lcp).count("end"), 1);
    EXPECT_TRUE(trie.wordsForPrefix("zzz", lcp).isEmpty());
}

TEST(AutocompleteOptionsTest, StartsEmptyAndNamesTheComponentAfterTheLastDot)
{
    const AutocompleteOptions record;
    EXPECT_TRUE(record.Options.isEmpty());
    EXPECT_TRUE(record.CurrentPathComponent.isEmpty());
    EXPECT_TRUE(record.LongestCommonPrefix.isEmpty());
    EXPECT_TRUE(record.Prefix.isEmpty());

    struct Case {
        const char *prefix;
        const char *component;
    };
    for (const Case &c : {Case{"abc", "abc"}, Case{"pina.1", "1"}, Case{"pina.", ""},
                          Case{"a.b.cd", "cd"}, Case{".x", "x"}})
        EXPECT_EQ(AutocompleteOptions::pathComponentOf(c.prefix), c.component) << c.prefix;
}

} // namespace
