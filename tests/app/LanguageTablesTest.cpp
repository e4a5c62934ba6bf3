/*
 * Checks the translation tables, their parser and the lookups over them. Parse turns rows of id,
 * tab and text into a table with a list of faults, ForLanguage gives the table of a language
 * number, and Lookup gives one text or an empty string. Foreign then shows the English default
 * wherever Lookup is empty. The ids each table should hold come from a test data file, which
 * coverage reads anew on each call with parseRanges expanding the id lists.
 */
#include "app/LanguageTables.h"
#include "app/App.h"
#include "app/Foreign.h"

#include "TestSupport.h"

#include <QFile>
#include <QKeySequence>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{

// Expands a list such as "1-3,7" into 1, 2, 3 and 7. Both ends of a range count, and a part
// without a dash is its own first and last id. A dash is read as the range sign, so negative ids
// cannot be written. An empty text gives an empty set.
QSet<int> parseRanges(const QString &text)
{
    QSet<int> ids;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        const int first = ends.first().toInt();
        const int last = ends.last().toInt();
        for (int id = first; id <= last; ++id)
            ids.insert(id);
    }
    return ids;
}

// The count is a field of its own in the data and is not worked out from ids, so a slip in the
// range list shows up as a mismatch between the two.
struct Coverage {
    int count = 0;
    QSet<int> ids;
};

// The id sets of the test data: name -> (count, ids).
std::map<QString, Coverage> coverage()
{
    std::map<QString, Coverage> sets;
    QFile file(QStringLiteral(OSTREL_FIXTURES "/languages/coverage.txt"));
    // ASSERT cannot be used in a function that returns a value, so a failed open is only recorded.
    // The map is then empty, and the callers stop at their own check or at().
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A line holds name, count and ranges. The first two fields must be there; value(2) allows
        // the third to be missing, which gives an empty set. A name given twice keeps its last
        // line.
        sets[fields[0]] = {fields[1].toInt(), parseRanges(fields.value(2))};
    }
    return sets;
}

// Each test gets its own App between two resets, so a chosen language or test mode does not reach
// the next test.
class LanguageTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ostrel::test::resetAllState();
        app = std::make_unique<App>();
    }
    void TearDown() override
    {
        app.reset();
        ostrel::test::resetAllState();
    }
    std::unique_ptr<App> app;
};

TEST_F(LanguageTablesTest, ParseKeepsSoundRowsAndReportsTheRest)
{
    struct Case {
        const char *name;
        QByteArray data;
        QList<int> ids;
        int faults;
    };
    // Blank lines and lines starting with "#" are skipped without a fault, and "20" with a tab and
    // nothing after it is a sound row with an empty text. Each refused row adds one fault and
    // leaves its neighbours alone. Bad UTF-8 is different: the sound row 9 is lost too, and the
    // whole file counts as one fault.
    const Case cases[] = {
        {"sound", "# note\n\n1\tEins\n20\t\n300\ta && b\n", {1, 20, 300}, 0},
        {"no tab", "1 Eins\n2\tZwei\n", {2}, 1},
        {"id zero and negative", "0\tnull\n-1\tminus\n3\tdrei\n", {3}, 2},
        {"leading zero, blank, letters", "01\ta\n 2\tb\nx\tc\n4\td", {4}, 3},
        {"held twice keeps the first", "5\tfirst\n5\tsecond\n", {5}, 1},
        {"tab or CR inside a text", "6\ta\tb\n7\tc\r\n8\td\n", {8}, 2},
        {"bad UTF-8 drops the file", "9\tgut\n10\t\xC3\x28\n", {}, 1},
        {"empty file", "", {}, 0},
    };
    for (const Case &c : cases) {
        const LanguageTables::Table table = LanguageTables::Parse(c.data);
        EXPECT_EQ(table.ids, c.ids) << c.name;
        EXPECT_EQ(table.faults.size(), c.faults)
            << c.name << ": " << table.faults.join("; ").toStdString();
    }
    EXPECT_EQ(LanguageTables::Parse("5\tfirst\n5\tsecond\n").texts.value(5), "first");
    // The doubled ampersand is kept as written; the parser does not reduce it to one.
    EXPECT_EQ(LanguageTables::Parse("300\ta && b\n").texts.value(300), "a && b");
}

// Every compiled-in table reads without a fault and holds exactly the ids of the test data.
TEST_F(LanguageTablesTest, EveryTableHoldsItsIdSet)
{
    const auto sets = coverage();
    ASSERT_EQ(LanguageTables::Languages().size(), 12);
    for (int language : LanguageTables::Languages()) {
        const QString name = LanguageTables::FileName(language);
        const LanguageTables::Table &table = LanguageTables::ForLanguage(language);
        EXPECT_TRUE(table.faults.isEmpty())
            << name.toStdString() << ": " << table.faults.join("; ").toStdString();
        ASSERT_TRUE(sets.count(name)) << name.toStdString();
        const Coverage &want = sets.at(name);
        // ids is a list, and the set made from it drops repeats. Comparing both sizes with the
        // count therefore also shows an id that the list holds twice.
        const QSet<int> held(table.ids.begin(), table.ids.end());
        EXPECT_EQ(held.size(), want.count) << name.toStdString();
        EXPECT_EQ(table.ids.size(), want.count) << name.toStdString();
        // Taking the differences both ways names each missing and each extra id, where comparing
        // the sets would only tell that they differ.
        for (int id : want.ids - held)
            ADD_FAILURE() << name.toStdString() << " lacks " << id;
        for (int id : held - want.ids)
            ADD_FAILURE() << name.toStdString() << " holds " << id << " beyond its set";
    }
    // Pairs of language number and row count, so {6, 383} means German holds 383 rows. They are
    // written here apart from the data file, so a table and its data line cannot change together
    // unnoticed.
    const int counts[][2] = {{6, 383}, {12, 385}, {10, 417}, {1, 102}, {2, 89}, {3, 89},
                             {5, 87},  {7, 90},   {8, 77},   {9, 45},  {4, 34}, {11, 32}};
    for (const auto &[language, count] : counts)
        EXPECT_EQ(LanguageTables::ForLanguage(language).ids.size(), count) << language;
}

// The texts held that no caller asks for: empty but the name of Portuguese, so they look up as
// missing; every other held text is not empty.
TEST_F(LanguageTablesTest, UnaskedIdsAreEmptyAndTheRestAreNot)
{
    const QSet<int> unasked = coverage().at(QStringLiteral("unasked")).ids;
    for (int language : LanguageTables::Languages()) {
        const LanguageTables::Table &table = LanguageTables::ForLanguage(language);
        for (int id : table.ids) {
            const bool empty = table.texts.value(id).isEmpty();
            // A text must be empty exactly when its id is unasked and is not 9. Id 9 must have a
            // text in each table that holds it, even if it is listed as unasked.
            EXPECT_EQ(empty, unasked.contains(id) && id != 9)
                << LanguageTables::FileName(language).toStdString() << " " << id;
        }
    }
    EXPECT_EQ(LanguageTables::Lookup(10, 9), QString::fromUtf8("ポルトガル語"));
}

// Japanese captions have no accelerators: the full-width ampersand is an ordinary character.
TEST_F(LanguageTablesTest, JapaneseTextsMarkNoAccelerator)
{
    const LanguageTables::Table &japanese = LanguageTables::ForLanguage(10);
    // QKeySequence::mnemonic gives an empty sequence when no "&" marks a letter. The full-width
    // "＆" is a different character, so it does not count.
    for (int id : japanese.ids)
        EXPECT_TRUE(QKeySequence::mnemonic(japanese.texts.value(id)).isEmpty()) << id;
    EXPECT_EQ(japanese.texts.value(11684), QString::fromUtf8("置換＆検索"));
}

TEST_F(LanguageTablesTest, LookupEdges)
{
    for (int language : LanguageTables::Languages()) {
        // Ids 0 and below, and the block from 11823 to 11843, have no text in any of the
        // languages, so callers get their default there.
        EXPECT_EQ(LanguageTables::Lookup(language, 0), "") << language;
        EXPECT_EQ(LanguageTables::Lookup(language, -1), "") << language;
        EXPECT_EQ(LanguageTables::Lookup(language, 11830), "") << language;
        for (int id = 11823; id <= 11843; ++id)
            EXPECT_EQ(LanguageTables::Lookup(language, id), "") << language << " " << id;
    }
    EXPECT_EQ(LanguageTables::Lookup(12, 12), QString::fromUtf8("Català"));
    // Ids 6 and 12 are the names of the languages with those numbers. The German table thus has
    // its own name under 6 and the German word for Catalan under 12.
    EXPECT_EQ(LanguageTables::Lookup(6, 6), "Deutsch");
    EXPECT_EQ(LanguageTables::Lookup(6, 12), "Catalan");
    EXPECT_EQ(LanguageTables::Lookup(6, 1000), "&Datei");
    EXPECT_EQ(LanguageTables::Lookup(12, 1000), "&Fitxer");
    EXPECT_EQ(LanguageTables::Lookup(6, 11684), "Ersetzen && suchen");
    EXPECT_EQ(LanguageTables::Lookup(12, 11684), QString::fromUtf8("Reemplaça && Troba"));
    EXPECT_EQ(LanguageTables::Lookup(6, 11624), "Ostrel");
    EXPECT_EQ(LanguageTables::Lookup(12, 11758), "KOVRIN");
    // Empty here means that Foreign shows the caller's "on", as the test below checks.
    EXPECT_EQ(LanguageTables::Lookup(12, 11608), "");
    for (int id : {8, 9, 10})
        EXPECT_EQ(LanguageTables::Lookup(5, id), "") << id;
    for (int id : {11, 12, 1000})
        EXPECT_EQ(LanguageTables::Lookup(10, id), "") << id;
    // An unknown language number gives an empty text and no failure. Number 0, which stands before
    // a language is chosen, has no table to load.
    EXPECT_EQ(LanguageTables::Lookup(99, 1), "");
    EXPECT_TRUE(LanguageTables::ResourcePath(0).isEmpty());
}

TEST_F(LanguageTablesTest, ForeignShowsTheTablesWithEnglishBeyondThem)
{
    Foreign::SetLanguage("Catalan", 0, nullptr);
    EXPECT_EQ(Foreign::Foreign(11608, "on"), "on");
    EXPECT_EQ(Foreign::Foreign(1000, "&File"), "&Fitxer");
    EXPECT_EQ(Foreign::Foreign(11830, "There is a conflict"), "There is a conflict");
    EXPECT_EQ(Foreign::Foreign(0, "zero"), "zero");

    Foreign::SetLanguage("german", 0, nullptr);
    EXPECT_EQ(Foreign::Foreign(1023, "Options..."), "Optionen...");
    EXPECT_EQ(Foreign::Foreign(11630, "Collapse Current Block"), "Collapse Current Block");
    // The prefix goes before the translated text, and the id shown is the one asked for.
    app->numTestLanguage = 1;
    EXPECT_EQ(Foreign::Foreign(1023, "Options..."), "<1023>Optionen...");
    app->numTestLanguage = 0;

    // Czech answers nothing; Welsh only 4 and 100; an unasked Japanese id shows the English.
    Foreign::SetLanguage("Czech", 0, nullptr);
    EXPECT_EQ(Foreign::Foreign(1023, "Options..."), "Options...");
    EXPECT_EQ(Foreign::Foreign(1023, "Options...", true), "");
    Foreign::SetLanguage("Welsh", 0, nullptr);
    EXPECT_EQ(Foreign::Foreign(4, "Welsh"), "Cymraeg");
    EXPECT_EQ(Foreign::Foreign(100, "English"), "Saesneg");
    EXPECT_EQ(Foreign::Foreign(6, "German"), "German");
    Foreign::SetLanguage("Japanese", 0, nullptr);
    EXPECT_EQ(Foreign::Foreign(10751, "unused"), "unused");
    EXPECT_EQ(Foreign::Foreign(1023, "Options..."), QString::fromUtf8("オプション…"));
}

} // namespace
