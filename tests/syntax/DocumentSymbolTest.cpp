// Finding the symbols of a line.

#include "HighlightTestHelpers.h"

#include <gtest/gtest.h>

using namespace syntaxtest;

namespace
{

std::shared_ptr<HighlightDefinition> withSymbols(const QList<QPair<QString, QString>> &kinds)
{
    auto definition = std::make_shared<HighlightDefinition>();
    for (const auto &[type, pattern] : kinds) {
        auto symbol = std::make_shared<SymbolsDefinition>();
        symbol->setType(type);
        symbol->setEntryRegex(pattern);
        definition->addSymbol(symbol);
    }
    return definition;
}

TEST(DocumentSymbols, TwoKindsMapBackToTheirTypes)
{
    const auto definition = withSymbols({{"A", "(x)y"}, {"B", "z"}});
    EXPECT_EQ(definition->symbolPattern(), QStringLiteral("((x)y)|(z)"));
    EXPECT_EQ(definition->symbolIndex(), (QList<int>{1, 3}));
    EXPECT_EQ(definition->symbolCount(), 3);
    EXPECT_EQ(definition->ScanSymbols(QStringLiteral("xy z")),
              (QList<DocumentSymbol>{{"xy", 0, "A"}, {"z", 3, "B"}}));
}

TEST(DocumentSymbols, NamesAreTrimmedAndOneEntryPerName)
{
    const auto definition = withSymbols({{"Word", " *foo"}, {"Blank", "  +"}, {"Other", "bar"}});
    // The offset is the match's, not the trimmed name's; blank matches add nothing.
    EXPECT_EQ(definition->ScanSymbols(QStringLiteral("  foo    ")),
              (QList<DocumentSymbol>{{"foo", 0, "Word"}}));
    EXPECT_TRUE(definition->ScanSymbols(QStringLiteral("nothing here")).isEmpty());
    // The later match of a name replaces the earlier one.
    EXPECT_EQ(definition->ScanSymbols(QStringLiteral("foo bar foo")),
              (QList<DocumentSymbol>{{"foo", 7, "Word"}, {"bar", 4, "Other"}}));
}

TEST(DocumentSymbols, NamedGroupsAndEmptyMatches)
{
    // A named group before the second kind keeps it apart; a kind that matches the empty
    // string everywhere does not stop the scan of the line.
    const auto definition = withSymbols({{"Const", "(?<name>k\\d)"}, {"Empty", "q*"}});
    EXPECT_EQ(definition->symbolIndex(), (QList<int>{1, 3}));
    EXPECT_EQ(definition->ScanSymbols(QStringLiteral("main: k1 k2\r\n")),
              (QList<DocumentSymbol>{{"k1", 6, "Const"}, {"k2", 9, "Const"}}));
}

TEST(DocumentSymbols, MatchStartIsWhereTheNameBegins)
{
    // \K keeps the keyword out of the match, so the symbol is the name alone.
    const auto definition = withSymbols({{"Constant", "^\\s*symbol\\s+\\K\\w+"}});
    EXPECT_EQ(definition->ScanSymbols(QStringLiteral("  SYMBOL led = 5\r\n")),
              (QList<DocumentSymbol>{{"led", 9, "Constant"}}));
}

} // namespace
