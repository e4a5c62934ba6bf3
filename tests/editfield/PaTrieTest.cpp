/*
 * Tests a trie that finds words by prefix without regard to case and keeps what follows a dot in a
 * key as a member of the word before it. Small hand-written tables pin down single cases: splits,
 * repeated keys, dots at the edges. Random key sets then go into both the trie and a plain
 * map-based model, and the two must answer alike. Queries to the trie pass through ask(), which
 * pairs the listed words with their common prefix and makes a prefix that leads nowhere
 * recognisable. Seeds are fixed, so a failing set comes back on the next run.
 */
#include "editfield/PaTrie.h"
#include "editfield/EditFieldGlobals.h"
#include "editfield/PaTrieNode.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

// Readable failures.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

// Stands in lcp before a query. Finding it afterwards shows that the lookup wrote nothing, which
// an empty lcp could not show, since that is a valid answer.
const QString Unchanged = QStringLiteral("<unchanged>");

struct Answer {
    QStringList words;
    QString lcp;
};

// wordsForPrefix returns the words but delivers the common prefix through its reference argument,
// so a.lcp has to be seeded before the call.
Answer ask(PaTrie &trie, const QString &prefix)
{
    Answer a{{}, Unchanged};
    a.words = trie.wordsForPrefix(prefix, a.lcp);
    return a;
}

TEST(LongestCommonPrefixIndexTest, CountsLeadingCharactersIgnoringCase)
{
    struct Case {
        const char *a;
        const char *b;
        int expected;
    };
    // The count stops at the first difference or at the end of the shorter text: "gOsub" and
    // "GOTO" agree on g and o, then s meets T, giving 2.
    for (const Case &c : {Case{"Print", "PRINTER", 5}, Case{"", "abc", 0}, Case{"abc", "", 0},
                          Case{"high", "low", 0}, Case{"equal", "equal", 5},
                          Case{"reada", "readadc10", 5}, Case{"gOsub", "GOTO", 2}})
        EXPECT_EQ(EditFieldGlobals::LongestCommonPrefixIndex(c.a, c.b), c.expected)
            << c.a << " / " << c.b;
}

// The example words, added in every order, answer the same table.
TEST(PaTrieTest, ExampleTableHoldsForEveryInsertionOrder)
{
    QStringList order = {"get", "gosub", "gosubs", "goto"};
    // next_permutation returns false once it wraps round to sorted order, so only a sorted start
    // visits all 24 orders.
    std::sort(order.begin(), order.end());
    do {
        PaTrie trie;
        for (const QString &w : order)
            trie.addKey(w);
        const QString added = order.join(',');
        Answer a = ask(trie, "g");
        EXPECT_EQ(a.words, (QStringList{"get", "gosub", "gosubs", "goto"})) << added.toStdString();
        EXPECT_EQ(a.lcp, "g") << added.toStdString();
        a = ask(trie, "go");
        EXPECT_EQ(a.words, (QStringList{"gosub", "gosubs", "goto"})) << added.toStdString();
        EXPECT_EQ(a.lcp, "go") << added.toStdString();
        // A single match gives the whole word as the common prefix, in its stored letters and not
        // in those typed.
        a = ask(trie, "GOT");
        EXPECT_EQ(a.words, QStringList{"goto"}) << added.toStdString();
        EXPECT_EQ(a.lcp, "goto") << added.toStdString();
        for (char c = 'a'; c <= 'z'; ++c) {
            // "gos" and "got" begin stored words; with any other letter after "go" the lookup must
            // miss.
            if (c != 's' && c != 't') {
                a = ask(trie, QStringLiteral("go") + QChar(c));
                EXPECT_TRUE(a.words.isEmpty()) << added.toStdString() << " go" << c;
                EXPECT_EQ(a.lcp, Unchanged);
            }
            a = ask(trie, QStringLiteral("goto") + QChar(c));
            EXPECT_TRUE(a.words.isEmpty()) << added.toStdString() << " goto" << c;
            EXPECT_EQ(a.lcp, Unchanged);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(PaTrieTest, DottedKeysGoToTheMemberTrieOfTheirHead)
{
    PaTrie trie;
    trie.addKey("dirs0");
    for (int i = 0; i < 8; ++i)
        trie.addKey(QStringLiteral("dira.%1").arg(i));
    Answer a = ask(trie, "dira.");
    EXPECT_EQ(a.words, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    // The eight members share no first character, so the common prefix is empty, yet it was
    // written: the head was found.
    EXPECT_EQ(a.lcp, "");
    a = ask(trie, "DIRA.1");
    EXPECT_EQ(a.words, QStringList{"1"});
    EXPECT_EQ(a.lcp, "1");
    // The head became a word of its own, without data; member names stay out of listings.
    a = ask(trie, "dir");
    EXPECT_EQ(a.words, (QStringList{"dira", "dirs0"}));
    EXPECT_EQ(ask(trie, "dirb.").words, QStringList{});
    // An unknown head lists nothing, like a head without members, but leaves lcp alone.
    EXPECT_EQ(ask(trie, "dirb.").lcp, Unchanged);
    EXPECT_EQ(ask(trie, "dirs.").words, QStringList{}); // "dirs" is not a stored word
}

TEST(PaTrieTest, StoringFollowsTheWordsFirstLettersAndLatestData)
{
    PaTrie trie;
    // An empty key stores nothing and yields no node.
    EXPECT_EQ(trie.addKey(""), nullptr);
    EXPECT_EQ(ask(trie, "").words, QStringList{});

    PaTrieNode *first = trie.addKey("Goto", 1);
    PaTrieNode *again = trie.addKey("goto", 2);
    // Adding the word in other letters reaches the same node: its data is replaced, while the
    // spelling from the first add stays.
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->Data.toInt(), 2);
    Answer a = ask(trie, "GO");
    EXPECT_EQ(a.words, QStringList{"Goto"});
    EXPECT_EQ(a.lcp, "Goto");

    // A shorter word splits the longer key: an intermediate node with "to" and an empty key.
    PaTrieNode *go = trie.addKey("go", 3);
    ASSERT_NE(go, nullptr);
    // A node's Key is only the part below its parent. "go" ends exactly at the split, so nothing
    // is left for it.
    EXPECT_EQ(go->Key, "");
    EXPECT_EQ(go->Data.toInt(), 3);
    // Both words share the node "Go", so the new word is listed with its letters.
    EXPECT_EQ(ask(trie, "go").words, (QStringList{"Go", "Goto"}));
    EXPECT_EQ(ask(trie, "go").lcp, "Go");
    EXPECT_EQ(ask(trie, "").words, (QStringList{"Go", "Goto"}));
    // Both words begin with "Go", yet the empty prefix reports an empty common prefix.
    EXPECT_EQ(ask(trie, "").lcp, "");
}

TEST(PaTrieTest, ReaddingAWordThatEndsAtASplitListsItOnce)
{
    PaTrie trie;
    trie.addKey("goto");
    PaTrieNode *go = trie.addKey("go", 1);
    // The word already ends at the split in a node with an empty key. The add must find that node
    // again, or "go" would be listed twice.
    PaTrieNode *goAgain = trie.addKey("GO", 2);
    EXPECT_EQ(go, goAgain);
    EXPECT_EQ(goAgain->Data.toInt(), 2);
    EXPECT_EQ(ask(trie, "g").words, (QStringList{"go", "goto"}));
    // Another word below the same split must not hide that node from the next add of "go".
    trie.addKey("gosub");
    trie.addKey("go");
    EXPECT_EQ(ask(trie, "g").words, (QStringList{"go", "gosub", "goto"}));
}

TEST(PaTrieTest, MembersOfAHeadThatBeginsALongerWordAreStoredAndFound)
{
    PaTrie trie;
    trie.addKey("dirs");
    // "dir" is so far only the beginning of "dirs", so this add has to split that key before the
    // member has a word to hang from.
    ASSERT_NE(trie.addKey("dir.0"), nullptr);
    trie.addKey("dir.1");
    EXPECT_EQ(ask(trie, "dir.").words, (QStringList{"0", "1"}));
    EXPECT_EQ(ask(trie, "dir").words, (QStringList{"dir", "dirs"}));
    // Splitting the key of a word with members keeps the members with that word.
    trie.addKey("di");
    // "dix" becomes a word only through its member, next to "dir" under the newly split "di".
    trie.addKey("dix.9");
    EXPECT_EQ(ask(trie, "dir.").words, (QStringList{"0", "1"}));
    EXPECT_EQ(ask(trie, "dix.").words, QStringList{"9"});
    EXPECT_EQ(ask(trie, "d").words, (QStringList{"di", "dir", "dirs", "dix"}));
}

TEST(PaTrieTest, DotsAtTheEdgesAndHeadsThatAreNoWords)
{
    PaTrie trie;
    // With nothing before the dot the member belongs to the empty word, which is reachable as "."
    // but is not listed itself.
    trie.addKey(".hidden");
    EXPECT_EQ(ask(trie, ".").words, QStringList{"hidden"});
    EXPECT_EQ(ask(trie, "").words, QStringList{});

    // Nothing follows the dot, so no member node comes back, but the head is stored as a word all
    // the same.
    EXPECT_EQ(trie.addKey("pinx."), nullptr);
    EXPECT_EQ(ask(trie, "pin").words, QStringList{"pinx"});
    Answer a = ask(trie, "pinx.");
    EXPECT_EQ(a.words, QStringList{});
    // Empty and not Unchanged: "pinx" is known and merely has no members, unlike "pinq" below.
    EXPECT_EQ(a.lcp, "");
    EXPECT_EQ(ask(trie, "pinq.").lcp, Unchanged);

    // Members of the full word of an intermediate node stay there; the head is no word.
    trie.addKey("goto");
    trie.addKey("gosub");
    // "goto" and "gosub" already share a node that spells "go". The member is kept there without
    // turning "go" into a listed word.
    trie.addKey("go.x");
    EXPECT_EQ(ask(trie, "go.").words, QStringList{"x"});
    EXPECT_EQ(ask(trie, "g").words, (QStringList{"gosub", "goto"}));
    // "gos" ends in the middle of a key, at no node, so there is nothing to hold members.
    EXPECT_EQ(ask(trie, "gos.").lcp, Unchanged);
}

// An independent model: words kept by their folded form (first letters win), members per head.
struct Model {
    // Sorted by the folded form, which is also the order the trie's listings are expected in.
    std::map<QString, QString> words;
    std::map<QString, Model> members;

    void add(const QString &key)
    {
        if (key.isEmpty())
            return;
        const qsizetype dot = key.indexOf('.');
        const QString word = dot < 0 ? key : key.left(dot);
        // emplace leaves an existing entry alone, which is how the first spelling wins.
        words.emplace(word.toCaseFolded(), word);
        // The lookup creates the member model even when nothing follows the dot, so a key like
        // "pinx." leaves a head with an empty set of members.
        if (dot >= 0)
            members[word.toCaseFolded()].add(key.mid(dot + 1));
    }

    // Each dot peels off one head and passes the rest to that head's members, so the recursion
    // ends at a prefix without a dot.
    Answer ask(const QString &prefix) const
    {
        Answer a{{}, Unchanged};
        const qsizetype dot = prefix.indexOf('.');
        if (dot >= 0) {
            const QString head = prefix.left(dot).toCaseFolded();
            auto it = members.find(head);
            return words.count(head) && it != members.end() ? it->second.ask(prefix.mid(dot + 1))
                                                            : a;
        }
        // The empty prefix ends at the root, whose word is empty, whatever the words share.
        if (prefix.isEmpty())
            a.lcp = QString();
        const QString folded = prefix.toCaseFolded();
        for (const auto &[key, word] : words)
            if (key.startsWith(folded))
                a.words.append(word);
        // Without a match lcp still holds Unchanged; for the empty prefix it has been set above.
        if (a.words.isEmpty() || prefix.isEmpty())
            return a;
        // Starts from the whole first word, so a single match answers itself. For get, gosub and
        // goto, n goes from 3 to 1 and the answer is "g".
        int n = static_cast<int>(a.words.first().size());
        for (const QString &w : a.words)
            n = std::min(n, EditFieldGlobals::LongestCommonPrefixIndex(a.words.first(), w));
        a.lcp = a.words.first().left(n);
        return a;
    }
};

QString randomText(QRandomGenerator &random, const QString &alphabet, int maxLength)
{
    QString s;
    // The upper bound of bounded() is exclusive, so the length runs from 1 to maxLength and the
    // text is not empty.
    const int n = random.bounded(1, maxLength + 1);
    for (int i = 0; i < n; ++i)
        s += alphabet[random.bounded(static_cast<int>(alphabet.size()))];
    return s;
}

// Flips about half of the letters; digits and the underscore have no other case and stay as they
// are.
QString flipCase(QRandomGenerator &random, QString s)
{
    for (QChar &c : s)
        if (random.bounded(2))
            c = c.isUpper() ? c.toLower() : c.toUpper();
    return s;
}

QStringList foldedList(const QStringList &list)
{
    QStringList out;
    for (const QString &s : list)
        out.append(s.toCaseFolded());
    return out;
}

// Random sets of short words over a few letters (so keys share and split a lot), with dotted
// members; every head (at each level) is also added as a word of its own, at a random place. Every
// prefix of every key and random texts are asked of the trie and of the model.
void checkAgainstModel(quint32 seed, const QString &alphabet, bool exactLetters)
{
    QRandomGenerator random(seed);
    QStringList keys;
    const int count = random.bounded(1, 60);
    for (int i = 0; i < count; ++i) {
        QString key = randomText(random, alphabet, 6);
        // About a quarter of the keys get a member, and a third of those a member of that member.
        // A key "abc.1.b" also puts "abc.1" and "abc" on the list, each somewhere ahead of it.
        if (random.bounded(4) == 0) {
            key += '.' + randomText(random, alphabet, 3);
            if (random.bounded(3) == 0) {
                keys.insert(random.bounded(static_cast<int>(keys.size()) + 1), key);
                key += '.' + randomText(random, alphabet, 2);
            }
            // The model lists every head as a word, whereas the trie does not list one that falls
            // on an already shared node. Adding the heads as words removes that difference from
            // the comparison.
            keys.insert(random.bounded(static_cast<int>(keys.size()) + 1), key.section('.', 0, 0));
        }
        keys.append(key);
    }
    PaTrie trie;
    Model model;
    for (const QString &key : keys) {
        trie.addKey(key);
        model.add(key);
    }
    QStringList prefixes = {QString()};
    // Changing the case of each prefix makes the lookups ignore case even where the stored words
    // are all lower case.
    for (const QString &key : keys)
        for (int n = 1; n <= key.size(); ++n)
            prefixes.append(flipCase(random, key.left(n)));
    // The dot joins the alphabet here, so leading, trailing and doubled dots are asked for too.
    for (int i = 0; i < 50; ++i)
        prefixes.append(randomText(random, alphabet + ".", 5));

    for (const QString &prefix : prefixes) {
        const Answer expected = model.ask(prefix);
        const Answer got = ask(trie, prefix);
        // Names the seed, the keys in insertion order and the prefix, enough to rebuild the
        // failing query by hand.
        const QString where =
            QStringLiteral("seed %1, keys %2, prefix '%3'").arg(seed).arg(keys.join(' '), prefix);
        // With mixed case the letters of a listed word depend on which word created the shared
        // nodes: "go" added after "Goto" is listed as "Go", while the model keeps "go". Only the
        // folded forms can then be compared.
        if (exactLetters) {
            ASSERT_EQ(got.words, expected.words) << where.toStdString();
            ASSERT_EQ(got.lcp, expected.lcp) << where.toStdString();
        } else {
            ASSERT_EQ(foldedList(got.words), foldedList(expected.words)) << where.toStdString();
            ASSERT_EQ(got.lcp.toCaseFolded(), expected.lcp.toCaseFolded()) << where.toStdString();
        }
    }
}

TEST(PaTrieTest, AgreesWithABruteForcePrefixSearchOverRandomWordSets)
{
    // A failed ASSERT leaves only checkAgainstModel, so the remaining seeds still run.
    for (quint32 seed = 1; seed <= 300; ++seed)
        checkAgainstModel(seed, "abc1_", true);
}

TEST(PaTrieTest, AgreesWithABruteForcePrefixSearchIgnoringCaseOverMixedCaseWords)
{
    // These five characters fold to three letters, so the same word often arrives in several
    // spellings.
    for (quint32 seed = 1; seed <= 300; ++seed)
        checkAgainstModel(seed, "aAbBc", false);
}

} // namespace
