// Composing contexts into alternations, and the definition's own questions.

#include "HighlightTestHelpers.h"

#include <gtest/gtest.h>

using namespace syntaxtest;

namespace
{

// The shared whitespace pattern as a QString, so that expected patterns can be joined with + and
// follow the constant when it changes.
QString whitespacePattern()
{
    return HighlightContext::WhitespacePattern;
}

std::shared_ptr<HighlightContext> keywordContext(const QStringList &keywords)
{
    // With true as the second argument the context starts with a whitespace sub-context of its
    // own; BackgroundReachesTheWhitespaceContext below finds it first in subContexts().
    auto context = std::make_shared<HighlightContext>(false, true);
    for (const QString &keyword : keywords)
        context->addKeyword(keyword);
    return context;
}

TEST(HighlightContextComposition, FreshDefinitionHoldsOnlyWhitespace)
{
    HighlightDefinition definition;
    // Contexts() leaves the whitespace context out, so it is empty even though the search pattern
    // below already has one part.
    EXPECT_TRUE(definition.Contexts().isEmpty());
    EXPECT_FALSE(definition.SupportsCodeBlocks());
    EXPECT_EQ(definition.IsBlockStart(QStringLiteral("if")), 0);
    EXPECT_FALSE(definition.IsBlockEnd(QStringLiteral("endif")));
    EXPECT_EQ(definition.searchPattern(),
              QLatin1Char('(') + whitespacePattern() + QLatin1Char(')'));
    EXPECT_EQ(definition.subExpressionIndex(), QList<int>{1});
    // Two groups for a single part: the one the alternation puts around it, and one inside the
    // whitespace pattern itself. Group 0, the whole match, is not counted.
    EXPECT_EQ(definition.subExpressionCount(), 2);
    EXPECT_TRUE(definition.ScanSymbols(QStringLiteral("main:")).isEmpty());
}

TEST(HighlightContextComposition, PatternsOfTheContextKinds)
{
    // Keywords, with regexes beside them unused.
    auto keywords = keywordContext({"if", "then"});
    keywords->addRegEx(QStringLiteral("x+"));
    EXPECT_EQ(keywords->ContextRegEx(), QStringLiteral("\\b(if|then)\\b"));

    auto regexes = std::make_shared<HighlightContext>(false, true);
    regexes->addRegEx(QStringLiteral("x+"));
    regexes->addRegEx(QStringLiteral("y"));
    EXPECT_EQ(regexes->ContextRegEx(), QStringLiteral("(x+|y)"));

    // Only sub-contexts, the whitespace one among them.
    auto parent = std::make_shared<HighlightContext>(false, true);
    // The parent has neither keywords nor regexes, so its pattern is built from its sub-contexts
    // in order, its own whitespace context first.
    parent->addSubContext(keywords);
    EXPECT_EQ(parent->ContextRegEx(),
              QStringLiteral("(") + whitespacePattern() + QStringLiteral("|\\b(if|then)\\b)"));

    // The start pattern comes before the entry pattern.
    auto spanning = std::make_shared<HighlightContext>(false, true);
    // This context has a whitespace sub-context as well, but an entry pattern takes precedence
    // over the sub-contexts.
    spanning->setEntryRegEx(QStringLiteral("e"));
    EXPECT_EQ(spanning->ContextRegEx(), QStringLiteral("e"));
    spanning->setStartRegEx(QStringLiteral("s"));
    EXPECT_EQ(spanning->ContextRegEx(), QStringLiteral("s"));
}

// The first ContextRegEx() call builds the keyword pattern and later calls return the same one.
// Keywords added afterwards reach keywords() but not the pattern, so all of them have to be added
// before the first use.
TEST(HighlightContextComposition, KeywordPatternIsFixedOnFirstUse)
{
    auto context = keywordContext({"if"});
    EXPECT_EQ(context->ContextRegEx(), QStringLiteral("\\b(if)\\b"));
    context->addKeyword(QStringLiteral("then"));
    // An empty keyword is dropped; as an alternative in the pattern it would match everywhere.
    context->addKeyword(QString());
    EXPECT_EQ(context->ContextRegEx(), QStringLiteral("\\b(if)\\b"));
    EXPECT_EQ(context->keywords(), (QStringList{"if", "then"}));
    // An entry pattern still wins after the keyword pattern has been fixed.
    context->setEntryRegEx(QStringLiteral("new"));
    EXPECT_EQ(context->ContextRegEx(), QStringLiteral("new"));
}

// Each part is wrapped in a group of its own, so the second part's number depends on how many
// groups the first one holds. For (a)|(b)(c) the wrapper is 1, the inner groups are 2 to 4, and z
// gets 5, which is inner + 2. A wrong count would assign matches to the wrong part.
TEST(HighlightContextComposition, GroupsAreCountedByTheEngine)
{
    // Brackets that only look like groups count as 0: escaped ones, those inside a character class
    // (a ] placed first in a class is literal) and (?:...). A named group counts, and so does a
    // bracket after an escaped backslash.
    const struct {
        const char *pattern;
        int inner;
    } cases[] = {
        {"(a)(?:b)", 1}, {"\\(a\\)", 0}, {"[(]", 0},        {"[]()]", 0},  {"(?<n>a)", 1},
        {"\\\\(a)", 1},  {"\\](a)", 1},  {"(a)|(b)(c)", 3}, {"(?:x)*", 0},
    };
    for (const auto &c : cases) {
        PatternAlternation alternation;
        EXPECT_TRUE(alternation.add(QString::fromUtf8(c.pattern))) << c.pattern;
        EXPECT_TRUE(alternation.add(QStringLiteral("z")));
        EXPECT_EQ(alternation.groupIndex(), (QList<int>{1, c.inner + 2})) << c.pattern;
        EXPECT_EQ(alternation.groupCount(), c.inner + 2) << c.pattern;
        EXPECT_TRUE(alternation.regex().isValid());
    }
    // A part that does not compile is refused by add(), and allPartsValid() reports it afterwards.
    PatternAlternation broken;
    EXPECT_FALSE(broken.add(QStringLiteral("a(")));
    EXPECT_FALSE(broken.allPartsValid());
}

TEST(HighlightContextComposition, AddingAContextToTheDefinition)
{
    HighlightDefinition definition;
    definition.addContext(keywordContext({"if"}));
    // A null context is ignored: the numbers below are those of whitespace and one keyword
    // context.
    definition.addContext(nullptr);
    // Whitespace takes groups 1 and 2, the keyword context 3 and 4, hence the start indexes 1 and
    // 3 and a count of 4.
    EXPECT_EQ(definition.subExpressionIndex(), (QList<int>{1, 3}));
    EXPECT_EQ(definition.subExpressionCount(), 4);
    EXPECT_EQ(definition.searchPattern(),
              QLatin1Char('(') + whitespacePattern() + QStringLiteral(")|(\\b(if)\\b)"));
}

TEST(HighlightContextComposition, BackgroundReachesTheWhitespaceContext)
{
    auto context = std::make_shared<HighlightContext>(false, true);
    const auto blank = context->subContexts().first();
    // The background is passed on to the whitespace sub-context, so blanks inside the context are
    // painted too. The text colour stays 0 there, and a background of 0 clears it in both.
    context->setBackgroundColor(0x112233);
    EXPECT_TRUE(context->HasBackgroundColor());
    EXPECT_EQ(blank->BackgroundColor(), 0x112233);
    EXPECT_TRUE(blank->HasBackgroundColor());
    EXPECT_EQ(blank->HighlightColor(), 0);
    context->setBackgroundColor(0);
    EXPECT_FALSE(context->HasBackgroundColor());
    EXPECT_FALSE(blank->HasBackgroundColor());
}

TEST(HighlightContextComposition, PlaceholderIsTakenOnceAndHandedDown)
{
    auto inner = std::make_shared<HighlightContext>(false, true);
    auto outer = std::make_shared<HighlightContext>(false, true);
    // The sub-context is added before the placeholder is set; the test covers handing down only to
    // sub-contexts that are already there.
    outer->addSubContext(inner);
    auto first = std::make_shared<HighlightContext>(false, false);
    auto second = std::make_shared<HighlightContext>(false, false);
    // Setting null does not use up the single chance: first is still accepted after it, while
    // second is ignored.
    outer->setPlaceholderContextDef(nullptr);
    EXPECT_EQ(outer->PlaceholderContextDef(), nullptr);
    outer->setPlaceholderContextDef(first);
    outer->setPlaceholderContextDef(second);
    EXPECT_EQ(outer->PlaceholderContextDef(), first);
    EXPECT_EQ(outer->subContexts().last(), first);
    EXPECT_EQ(inner->subContexts().last(), first);
    // The handing down is recursive: inner's whitespace context, two levels below outer, gets the
    // placeholder too.
    EXPECT_EQ(inner->subContexts().first()->subContexts().last(), first);
    // Whitespace, inner and first; a second placeholder would have made it four.
    EXPECT_EQ(outer->subContexts().size(), 3);
}

TEST(HighlightContextComposition, WhitespaceNamesAreLeftOutOfContexts)
{
    HighlightDefinition definition;
    auto user = std::make_shared<HighlightContext>(false, true);
    // The name decides, not where the context came from: this one was added like any other and is
    // still left out.
    user->setName(QStringLiteral("FieldWhitespace"));
    auto other = keywordContext({"x"});
    other->setName(QStringLiteral("Other"));
    definition.addContext(user);
    definition.addContext(other);
    EXPECT_EQ(definition.Contexts(), QList<std::shared_ptr<HighlightContext>>{other});
    EXPECT_TRUE(other->Contexts().isEmpty());
    QStringList keywords;
    definition.Contexts().first()->ListKeywords(keywords);
    EXPECT_EQ(keywords, QStringList{"x"});
}

TEST(HighlightDefinitionQuestions, BlockMarkers)
{
    HighlightDefinition definition;
    definition.addBlockEndMarker(QStringLiteral("^\\s*end\\b"));
    // The indent is what IsBlockStart() returns for a matching line, and 0 is also its answer for
    // no match.
    definition.addBlockStartMarker(QStringLiteral("^\\s*if\\b"), 0);
    // A zero indent marks nothing, though folding is supported.
    EXPECT_TRUE(definition.SupportsCodeBlocks());
    EXPECT_EQ(definition.IsBlockStart(QStringLiteral("if x")), 0);
    // The same pattern again with a real indent: the earlier zero marker does not hide it.
    definition.addBlockStartMarker(QStringLiteral("^\\s*if\\b"), -1);
    EXPECT_EQ(definition.IsBlockStart(QStringLiteral("  if x")), -1);
    // Markers keep the engine's case rule whatever the definition's.
    definition.setCaseSensitive(true);
    EXPECT_EQ(definition.IsBlockStart(QStringLiteral("IF x")), -1);
    EXPECT_TRUE(definition.IsBlockEnd(QStringLiteral("End")));
    EXPECT_FALSE(definition.IsBlockEnd(QStringLiteral("x end")));
}

TEST(HighlightDefinitionQuestions, YesNo)
{
    // Only the word yes counts, in upper or lower case. The text is not trimmed, so "yes " with a
    // trailing blank is false.
    EXPECT_TRUE(HighlightDefinition::YN2Bool(QStringLiteral("YES")));
    EXPECT_TRUE(HighlightDefinition::YN2Bool(QStringLiteral("Yes")));
    for (const char *no : {"", "true", "1", "no", "yes "})
        EXPECT_FALSE(HighlightDefinition::YN2Bool(QString::fromUtf8(no))) << no;
    EXPECT_EQ(HighlightDefinition::bool2YN(true), QStringLiteral("yes"));
    EXPECT_EQ(HighlightDefinition::bool2YN(false), QStringLiteral("no"));
}

TEST(HighlightDefinitionQuestions, CaseRuleOfTheTopLevelChangesAtOnce)
{
    HighlightDefinition definition;
    auto keyword = keywordContext({"if"});
    keyword->setHighlightColor(0xFF);
    definition.addContext(keyword);
    // A run's text begins with offset and length and ends with the colour in hex, so this is both
    // letters in the keyword's colour. Scanning before the rule changes matters: a search
    // expression kept from this call would make the next check fail.
    EXPECT_EQ(highlightLine(definition, QStringLiteral("IF")).runs.first(),
              QStringLiteral("0,2,0,#FF"));
    definition.setCaseSensitive(true);
    EXPECT_EQ(highlightLine(definition, QStringLiteral("IF")).runs.first(),
              QStringLiteral("0,2,0,#0"));
    EXPECT_EQ(highlightLine(definition, QStringLiteral("if")).runs.first(),
              QStringLiteral("0,2,0,#FF"));
}

} // namespace
