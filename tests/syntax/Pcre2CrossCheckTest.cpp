// The adapter against an engine driver nobody here wrote: pcre2test must agree on the group
// counts and the match positions of every pattern the fixture definitions compose.

#include "../../tools/pcre2_crosscheck.h"

#include "HighlightTestHelpers.h"

#include <gtest/gtest.h>

using namespace syntaxtest;

namespace
{

// Every pattern a definition hands to the engine, with the options it is used with.
void collect(const HighlightContext &context, RegexOptions enclosing,
             std::vector<pcre2crosscheck::Check> &checks)
{
    // The end pattern is paired with the options of the enclosing level, not with the context's
    // own. An end pattern without a start pattern is left out.
    if (!context.StartRegEx().trimmed().isEmpty() && !context.EndRegEx().isEmpty())
        checks.push_back({context.EndRegEx(), enclosing, {}});
    // Ends the descent as well: the sub-contexts of a context without a search pattern are not
    // visited.
    if (context.searchPattern().isEmpty())
        return;
    // The second option lets the dot match line ends. These options become the enclosing ones for
    // the sub-contexts below.
    const RegexOptions own{context.caseSensitive(), true};
    checks.push_back({context.searchPattern(), own, {}});
    for (const auto &sub : context.subContexts())
        collect(*sub, own, checks);
}

// Gathers the top-level search pattern, those of the contexts at every depth, the block markers
// and the symbol pattern. The probes stay empty here; crossCheck fills them in.
std::vector<pcre2crosscheck::Check> checksOf(const HighlightDefinition &definition)
{
    std::vector<pcre2crosscheck::Check> all;
    const RegexOptions top{definition.CaseSensitive(), true};
    all.push_back({definition.searchPattern(), top, {}});
    for (const auto &context : definition.Contexts())
        collect(*context, top, all);
    // Markers and the symbol pattern use the default options: case is ignored and the dot stops at
    // a line feed.
    for (const auto &marker : definition.blockStartMarkers())
        all.push_back({marker.first, {}, {}});
    for (const auto &marker : definition.blockEndMarkers())
        all.push_back({marker, {}, {}});
    if (!definition.symbolPattern().isEmpty())
        all.push_back({definition.symbolPattern(), {}, {}});
    // One check per distinct pattern and options.
    std::vector<pcre2crosscheck::Check> distinct;
    for (auto &check : all) {
        // Options are part of the comparison, so one pattern used both with and without case
        // sensitivity gives two checks.
        const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const auto &d) {
            return d.pattern == check.pattern && d.options == check.options;
        });
        if (!seen)
            distinct.push_back(std::move(check));
    }
    return distinct;
}

class Pcre2CrossCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, so a machine without the program reports a
        // skip and not a failure.
        if (pcre2crosscheck::pcre2testProgram().isEmpty())
            GTEST_SKIP() << "pcre2test is not installed (Debian package pcre2-utils)";
    }

    void crossCheck(const QString &fixture, const QString &definitionFile, QStringList lines)
    {
        auto definition = std::make_shared<HighlightDefinition>();
        ASSERT_TRUE(definition->LoadFromXml(QFileInfo(definitionFile))) << fixture.toStdString();
        // The subjects as the highlighter sees them: each line with one CR appended.
        for (QString &line : lines)
            line += QLatin1Char('\r');
        int probes = 0;
        for (auto &check : checksOf(*definition)) {
            // The probes come from the adapter's own scan, with the same pattern and options that
            // pcre2test is then given.
            check.probes = pcre2crosscheck::scanProbes(Regex(check.pattern, check.options), lines);
            probes += int(check.probes.size());
            QString error;
            const QStringList findings = pcre2crosscheck::run(check, &error);
            // An error ends the whole cross-check, while findings are only recorded, so one run
            // reports the disagreements of all patterns.
            ASSERT_TRUE(error.isEmpty()) << error.toStdString();
            for (const QString &finding : findings)
                ADD_FAILURE() << fixture.toStdString() << ": " << finding.toStdString();
        }
        // Guards against a check that passes because it compared next to nothing: the 8 lines of
        // the first fixture need at least 9 probes.
        EXPECT_GT(probes, lines.size());
    }
};

TEST_F(Pcre2CrossCheck, LinesFixture)
{
    crossCheck(QStringLiteral("Lines.xml"), fixturePath(QStringLiteral("Lines.xml")),
               {"a  b", "x\r\n", "if gift IF then", "x@@y /* c */ b", "abc <<a [[b>> c",
                "é\U0001F600 ${name} x", "still */ if /* more", "\t<<>>[[]]"});
}

TEST_F(Pcre2CrossCheck, BasicFixture)
{
    crossCheck(QStringLiteral("Basic.xml"), fixturePath(QStringLiteral("Basic.xml")),
               {"/* a ${p} */ x", "main: if x then", "  IF y THEN ${}", "for i\r\n", "endif"});
}

TEST_F(Pcre2CrossCheck, KovrinDefinition)
{
    QStringList lines =
        readFile(fixturePath(QStringLiteral("greenhouse.bas"))).split(QLatin1Char('\n'));
    // split removed the LFs, so they are put back. The empty piece after the final LF becomes a
    // line of its own, "\n".
    for (QString &line : lines)
        line += QLatin1Char('\n');
    crossCheck(QStringLiteral("KOVRIN.xml"),
               QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml"), lines);
}

} // namespace
