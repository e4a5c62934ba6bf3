// Cutting lines into runs: the run tables below are (offset, length, type, colour[/background],
// styles) as written by runText. Lines.xml's default colour is #123456, so a run in it is
// text that no context claims; whitespace outside every context is the whitespace context's
// black.

#include "HighlightTestHelpers.h"

#include <gtest/gtest.h>

using namespace syntaxtest;

namespace
{

class LineMatching : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lines = loadFixture(QStringLiteral("Lines.xml"));
        ASSERT_TRUE(lines);
    }

    std::shared_ptr<HighlightContext> context(const QString &name) const
    {
        for (const auto &c : lines->Contexts()) {
            if (c->Name() == name)
                return c;
        }
        return nullptr;
    }

    std::shared_ptr<HighlightDefinition> lines;
};

struct LineCase {
    const char *line;
    QStringList runs;
};

TEST_F(LineMatching, SingleLinesGiveTheseRuns)
{
    const LineCase cases[] = {
        // Each blank is a run of its own; the appended CR is the last run.
        {"a  b", {"0,1,0,#123456", "1,1,1,#0", "2,1,1,#0", "3,1,0,#123456", "4,1,3,#0"}},
        // The line's own CR LF is one line-end run, the appended CR another.
        {"x\r\n", {"0,1,0,#123456", "1,2,3,#0", "3,1,3,#0"}},
        {"a\tb", {"0,1,0,#123456", "1,1,2,#0", "2,1,0,#123456", "3,1,3,#0"}},
        // Keywords match whole words only.
        {"if gift", {"0,2,0,#FF b", "2,1,1,#0", "3,4,0,#123456", "7,1,3,#0"}},
        {"IF", {"0,2,0,#FF b", "2,1,3,#0"}},
        // A start pattern without an end pattern covers just its match.
        {"x@@y", {"0,1,0,#123456", "1,2,0,#33 u", "3,1,0,#123456", "4,1,3,#0"}},
        // Start and end on one line: one region. The placeholder context is among its
        // sub-contexts, so its blanks come out as text, as in a definition that names the
        // placeholders first.
        {"a /* c */ b",
         {"0,1,0,#123456", "1,1,1,#0", "2,2,0,#7F0000 i", "4,1,0,#0", "5,1,0,#7F0000 i", "6,1,0,#0",
          "7,2,0,#7F0000 i", "9,1,1,#0", "10,1,0,#123456", "11,1,3,#0"}},
        // The context added first wins at one position, though the later one is longer.
        {"abc", {"0,2,0,#11", "2,1,0,#123456", "3,1,3,#0"}},
        // An inner context whose end is missing covers the rest of the outer region; the
        // outer one ends at its own end. Blanks inside carry the outer background.
        {"<<a [[b>> c",
         {"0,3,0,#AA/#EEEEEE", "3,1,0,#0/#EEEEEE", "4,5,0,#BB", "9,1,1,#0", "10,1,0,#123456",
          "11,1,3,#0"}},
        // The placeholders come after the contexts in this file, yet they apply inside the
        // contexts too: where the element stands does not matter.
        {"/*${x}*/", {"0,2,0,#7F0000 i", "2,4,4,#FF00[4,1]", "6,2,0,#7F0000 i", "8,1,3,#0"}},
    };
    for (const auto &c : cases) {
        const auto result = highlightLine(*lines, QString::fromUtf8(c.line));
        EXPECT_EQ(result.runs, c.runs) << c.line;
        EXPECT_EQ(result.open, nullptr) << c.line;
    }
}

TEST_F(LineMatching, CommentLeftOpenCarriesIntoTheFollowingLines)
{
    const auto comment = context(QStringLiteral("Comment"));
    auto first = highlightLine(*lines, QStringLiteral("x /* open"));
    EXPECT_EQ(first.runs, (QStringList{"0,1,0,#123456", "1,1,1,#0", "2,2,0,#7F0000 i", "4,1,0,#0",
                                       "5,4,0,#7F0000 i", "9,1,0,#0"}));
    EXPECT_EQ(first.open, comment);

    // No end on the line: all of it is comment, and the comment stays open.
    auto middle = highlightLine(*lines, QStringLiteral("more"), first.open);
    EXPECT_EQ(middle.runs, (QStringList{"0,4,0,#7F0000 i", "4,1,0,#0"}));
    EXPECT_EQ(middle.open, comment);

    // The end is searched from the first character; after it the line is scanned as usual.
    auto last = highlightLine(*lines, QStringLiteral("still */ if"), middle.open);
    EXPECT_EQ(last.runs, (QStringList{"0,5,0,#7F0000 i", "5,1,0,#0", "6,2,0,#7F0000 i", "8,1,1,#0",
                                      "9,2,0,#FF b", "11,1,3,#0"}));
    EXPECT_EQ(last.open, nullptr);

    // A context opened after a closed one is what the line leaves open.
    auto reopened = highlightLine(*lines, QStringLiteral("*/ /*"), middle.open);
    EXPECT_EQ(reopened.open, comment);
}

TEST_F(LineMatching, PlaceholderOffsetsCountCharacters)
{
    // é and the emoji before it are one and two UTF-16 units: offsets are QString positions.
    const QString line = QStringLiteral("é\U0001F600 ${name} x");
    const auto result = highlightLine(*lines, line);
    EXPECT_EQ(result.runs, (QStringList{"0,3,0,#123456", "3,1,1,#0", "4,7,4,#FF00[6,4]",
                                        "11,1,1,#0", "12,1,0,#123456", "13,1,3,#0"}));
    ASSERT_EQ(result.placeholders.size(), 1);
    EXPECT_EQ(result.placeholders.first()->offset(), result.words.at(2).offset());
    EXPECT_EQ(result.placeholders.first()->placeholderBackgroundColor, 0xE0E0FF);
    EXPECT_EQ(line.mid(6, 4), QStringLiteral("name"));
}

TEST(LineMatchingPlaceholdersFirst, WhitespaceInsideContextsBecomesText)
{
    // Basic.xml names its placeholders before its contexts: every context, and the whitespace
    // context inside it, also looks for placeholders, so blanks inside a comment come out as
    // text runs, while blanks outside every context keep their types.
    const auto basic = loadFixture(QStringLiteral("Basic.xml"));
    ASSERT_TRUE(basic);
    const auto result = highlightLine(*basic, QStringLiteral("/* a ${p} */ x"));
    EXPECT_EQ(result.runs,
              (QStringList{"0,2,0,#7F0000 i", "2,1,0,#0", "3,1,0,#7F0000 i", "4,1,0,#0",
                           "5,4,4,#FF[7,1] b", "9,1,0,#0", "10,2,0,#7F0000 i", "12,1,1,#0",
                           "13,1,0,#0", "14,1,3,#0"}));
    EXPECT_EQ(result.placeholders.size(), 1);
}

TEST_F(LineMatching, OneDefinitionServesSeveralDocumentsAtOnce)
{
    const QStringList documentA = {"x /* open", "still open", "done */ if"};
    const QStringList documentB = {"if then", "<<a>> /* b */", "abc"};
    const auto alone = [&](const QStringList &document) {
        QList<QStringList> runs;
        std::shared_ptr<HighlightContext> open;
        for (const QString &line : document) {
            auto result = highlightLine(*lines, line, open);
            runs.append(result.runs);
            open = result.open;
        }
        return runs;
    };
    QList<QStringList> interleavedA, interleavedB;
    std::shared_ptr<HighlightContext> openA, openB;
    for (int i = 0; i < 3; ++i) {
        auto a = highlightLine(*lines, documentA.at(i), openA);
        auto b = highlightLine(*lines, documentB.at(i), openB);
        interleavedA.append(a.runs);
        interleavedB.append(b.runs);
        openA = a.open;
        openB = b.open;
    }
    EXPECT_EQ(interleavedA, alone(documentA));
    EXPECT_EQ(interleavedB, alone(documentB));
}

TEST(LineMatchingPatterns, KeywordWithMetacharacterWorksAsPattern)
{
    const auto definition = loadText(QStringLiteral(
        "<highlightDefinition><contexts><highlightContext name=\"Pin\" highlightColor=\"#5\">"
        "<keywords><string>pin.0</string></keywords></highlightContext></contexts>"
        "</highlightDefinition>"));
    ASSERT_TRUE(definition);
    EXPECT_EQ(highlightLine(*definition, QStringLiteral("pin.0")).runs,
              (QStringList{"0,5,0,#5", "5,1,3,#0"}));
}

TEST(LineMatchingPatterns, NamedGroupsKeepTheContextsApart)
{
    // A named group is a capturing group: counted, it keeps the later contexts' numbers right.
    const auto definition = loadText(QStringLiteral(
        "<highlightDefinition><contexts>"
        "<highlightContext name=\"A\" highlightColor=\"#A\"><entryRegEx>(?&lt;n&gt;x)</entryRegEx>"
        "</highlightContext>"
        "<highlightContext name=\"B\" highlightColor=\"#B\"><entryRegEx>\\\\(y)</entryRegEx>"
        "</highlightContext>"
        "<highlightContext name=\"C\" highlightColor=\"#C\"><entryRegEx>z</entryRegEx>"
        "</highlightContext>"
        "</contexts></highlightDefinition>"));
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->subExpressionIndex(), (QList<int>{1, 3, 5, 7}));
    EXPECT_EQ(highlightLine(*definition, QStringLiteral("x\\yz")).runs,
              (QStringList{"0,1,0,#A", "1,2,0,#B", "3,1,0,#C", "4,1,3,#0"}));
}

TEST(LineMatchingPatterns, EmptyMatchesMoveOn)
{
    // Patterns that match the empty string everywhere, at the top level and inside a
    // context: every scan ends and the runs still cover the line.
    const auto definition = loadText(QStringLiteral(
        "<highlightDefinition><contexts>"
        "<highlightContext name=\"Span\" highlightColor=\"#2\"><startRegEx>\\[</startRegEx>"
        "<endRegEx>\\]</endRegEx><highlightContext name=\"Inside\" highlightColor=\"#3\">"
        "<entryRegEx>(?=b)</entryRegEx></highlightContext></highlightContext>"
        "<highlightContext name=\"Nothing\" highlightColor=\"#1\"><entryRegEx>q*</entryRegEx>"
        "</highlightContext>"
        "</contexts></highlightDefinition>"));
    ASSERT_TRUE(definition);
    EXPECT_EQ(highlightLine(*definition, QStringLiteral("ab")).runs,
              (QStringList{"0,1,0,#0", "1,1,0,#0", "2,1,3,#0"}));
    EXPECT_EQ(highlightLine(*definition, QStringLiteral("[ab]")).runs,
              (QStringList{"0,2,0,#2", "2,2,0,#2", "4,1,3,#0"}));
}

TEST(LineMatchingPatterns, BacktrackingPatternEndsAsNoMatch)
{
    // Nested repetition on a line it cannot match: the engine's match limit ends the search
    // as if nothing matched, so the whole line is one plain run.
    const auto definition =
        loadText(QStringLiteral("<highlightDefinition><contexts>"
                                "<highlightContext name=\"Slow\" "
                                "highlightColor=\"#1\"><entryRegEx>(?:(?:a|a)+)+$</entryRegEx>"
                                "</highlightContext></contexts></highlightDefinition>"));
    ASSERT_TRUE(definition);
    const QString line = QString(40, QLatin1Char('a')) + QLatin1Char('!');
    EXPECT_EQ(highlightLine(*definition, line).runs, QStringList{"0,42,0,#0"});
}

TEST(ClipRuns, FitsTheRunsToTheLine)
{
    const auto definition = loadText(QStringLiteral(
        "<highlightDefinition><placeholders highlightColor=\"#9\">\\$\\{([^}]*)</placeholders>"
        "<contexts/></highlightDefinition>"));
    ASSERT_TRUE(definition);

    // Usually the appended CR's own run goes.
    auto plain = highlightLine(*definition, QStringLiteral("a b"));
    HighlightDefinition::ClipRuns(plain.words, plain.placeholders, 3);
    EXPECT_EQ(runTexts(plain.words, plain.placeholders),
              (QStringList{"0,1,0,#0", "1,1,1,#0", "2,1,0,#0"}));

    // A placeholder that runs into the CR is shortened, not dropped.
    auto reaching = highlightLine(*definition, QStringLiteral("a ${x"));
    EXPECT_EQ(reaching.runs.last(), QStringLiteral("2,4,4,#9[4,2]"));
    HighlightDefinition::ClipRuns(reaching.words, reaching.placeholders, 5);
    EXPECT_EQ(runTexts(reaching.words, reaching.placeholders),
              (QStringList{"0,1,0,#0", "1,1,1,#0", "2,3,4,#9[4,2]"}));
    EXPECT_EQ(reaching.placeholders.first()->length(), 3);

    // A placeholder that starts at the CR is dropped from both lists.
    auto atEnd = highlightLine(*definition, QStringLiteral("a ${"));
    HighlightDefinition::ClipRuns(atEnd.words, atEnd.placeholders, 2);
    EXPECT_EQ(runTexts(atEnd.words, atEnd.placeholders), (QStringList{"0,1,0,#0", "1,1,1,#0"}));
    EXPECT_TRUE(atEnd.placeholders.isEmpty());
}

} // namespace
