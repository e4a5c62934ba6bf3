/*
 * Checks the built-in vocabulary, the trie it is loaded into and the record that carries search
 * results. The keyword text is compared with a golden file, then followed into a trie that records
 * what it is given, and finally looked up by prefix. The counts depend on each other: the text has
 * 955 words, of which "end" occurs twice, which leaves 954, and four one-letter words make 958. A
 * change to the vocabulary therefore touches the golden file and several numbers here.
 */
#include "editfield/AutocompleteOptions.h"
#include "editfield/AutocompleteVocabulary.h"
#include "editfield/PaTrie.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace
{

// Loses order and repeats. A set as large as its list therefore proves that no word occurs twice.
QSet<QString> setOf(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

// A trie that keeps every word it is given, in order, with its data.
class RecordingTrie final : public PaTrie
{
public:
    // Notes the call and then passes it on, so the trie is really filled as well. fill reaches
    // this override because addKey is virtual.
    PaTrieNode *addKey(const QString &key, const QVariant &data) override
    {
        keys.append(key);
        dataGiven.append(data);
        return PaTrie::addKey(key, data);
    }
    QStringList keys;
    QList<QVariant> dataGiven;
};

TEST(AutocompleteVocabularyTest, TheBuiltInTextIsTheFiveRunsInOrder)
{
    QFile golden(QStringLiteral(OSTREL_FIXTURES "/editor/autocomplete-vocabulary.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Trimmed first, because a newline at the end of the file would otherwise add a sixth, empty
    // run.
    const QStringList runs = QString::fromUtf8(golden.readAll()).trimmed().split('\n');
    ASSERT_EQ(runs.size(), 5);
    QList<qsizetype> sizes;
    for (const QString &run : runs)
        sizes.append(run.split(' ').size());
    // Together these make 955, the number of keywords expected further down.
    EXPECT_EQ(sizes, (QList<qsizetype>{197, 339, 44, 27, 348}));
    EXPECT_EQ(AutocompleteVocabulary::keywordText(), runs.join(' '));
}

TEST(AutocompleteVocabularyTest, FillGivesTheTrieEachWordOnceWithoutData)
{
    RecordingTrie trie;
    AutocompleteVocabulary::fill(trie);
    ASSERT_EQ(trie.keys.size(), 958);
    EXPECT_EQ(trie.keys, AutocompleteVocabulary::words());
    EXPECT_FALSE(trie.keys.contains(QString()));
    EXPECT_EQ(trie.keys.count("end"), 1);
    EXPECT_EQ(setOf(trie.keys).size(), 958);
    EXPECT_EQ(trie.keys.mid(954), (QStringList{"a", "b", "c", "d"}));
    for (const QVariant &data : trie.dataGiven)
        EXPECT_FALSE(data.isValid());
    // The keyword text in its own order, the second "end" left out.
    QStringList expected = AutocompleteVocabulary::keywordText().split(' ');
    // Taking out the last "end" leaves the first in its place and 954 words, so the one-letter
    // words start at index 954.
    expected.removeAt(expected.lastIndexOf("end"));
    EXPECT_EQ(trie.keys.mid(0, 954), expected);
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
        // Words with a dot are found by the part behind it. For a word such as dira.0 the dot is
        // at index 4, so mid(5) gives "0", and that is what the search must return.
        const qsizetype dot = word.indexOf('.');
        const QStringList found = trie.wordsForPrefix(word, lcp);
        EXPECT_TRUE(found.contains(dot < 0 ? word : word.mid(dot + 1))) << word.toStdString();
    }

    QString lcp;
    // Compared as sets, so the order in which the trie returns its matches does not matter here.
    EXPECT_EQ(setOf(trie.wordsForPrefix("pau", lcp)),
              (QSet<QString>{"pause", "pauseus", "pause_int"}));
    // The longest beginning that all three matches share, which goes beyond the typed "pau".
    EXPECT_EQ(lcp, "pause");
    // The search ignores case but returns the words as they were stored.
    EXPECT_EQ(setOf(trie.wordsForPrefix("PAU", lcp)),
              (QSet<QString>{"pause", "pauseus", "pause_int"}));
    EXPECT_EQ(trie.wordsForPrefix("reada", lcp), (QStringList{"readadc", "readadc10"}));
    EXPECT_EQ(lcp, "readadc");
    EXPECT_EQ(trie.wordsForPrefix("dira.", lcp),
              (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(trie.wordsForPrefix("s.", lcp).size(), 20); // 0 .. 13 and a0 .. a5
    EXPECT_EQ(trie.wordsForPrefix("c.", lcp).size(), 8);
    // Without the dot, the name before it is offered as a word of its own.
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
    // With no dot the whole prefix is the component. "pina." ends in its dot and leaves an empty
    // one, and "a.b.cd" is cut at the second dot, not the first, giving "cd".
    for (const Case &c : {Case{"abc", "abc"}, Case{"pina.1", "1"}, Case{"pina.", ""},
                          Case{"a.b.cd", "cd"}, Case{".x", "x"}})
        EXPECT_EQ(AutocompleteOptions::pathComponentOf(c.prefix), c.component) << c.prefix;
}

} // namespace
