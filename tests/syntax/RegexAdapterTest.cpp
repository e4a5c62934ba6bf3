// The one regular-expression adapter: explicit subjects and offsets, engine-counted groups.

#include "platform/Regex.h"

#include "HighlightTestHelpers.h"

#include <gtest/gtest.h>

using namespace syntaxtest;

namespace
{

TEST(RegexAdapter, TheCacheIsBoundedByThePatternsLength)
{
    // Syntax files that make long patterns without end (a fuzzer's do) keep the cache, and
    // with it the compiled patterns' memory, under its bound.
    for (int i = 0; i < 160; ++i) {
        const Regex regex(QStringLiteral("(?:%1|x)").arg(QString(8000, QChar(u'a' + i % 26))) +
                          QString::number(i));
        ASSERT_TRUE(regex.isValid());
        EXPECT_LE(Regex::CachedPatternUnits(), 1024 * 1024);
    }
    EXPECT_GT(Regex::CachedPatternUnits(), 0);
}

TEST(RegexAdapter, TheSubjectStartIsWhatAnchorsSee)
{
    const QString line = QStringLiteral("ab cd");
    const Regex anchored(QStringLiteral("^\\w+"));
    // Searching the whole line from offset 3 does not make 3 a start...
    EXPECT_FALSE(anchored.match(line, 3).hasMatch());
    // ...but a region of the line is a subject of its own.
    const RegexMatch inRegion = anchored.match(QStringView(line).mid(3));
    ASSERT_TRUE(inRegion.hasMatch());
    EXPECT_EQ(inRegion.start(), 0);
    EXPECT_EQ(inRegion.captured(), QStringLiteral("cd"));
    // Look-behind sees what lies before the offset in the same subject.
    EXPECT_EQ(Regex(QStringLiteral("(?<=b )c")).match(line, 1).start(), 3);
}

TEST(RegexAdapter, GroupsAndOptions)
{
    const Regex regex(QStringLiteral("(a)|(b)(c)?"));
    EXPECT_EQ(regex.captureCount(), 3);
    const RegexMatch m = regex.match(QStringLiteral("xb"));
    // The groups reported end at the highest one that took part.
    EXPECT_EQ(m.groupCount(), 3);
    EXPECT_FALSE(m.tookPart(1));
    EXPECT_TRUE(m.tookPart(2));

    EXPECT_TRUE(Regex(QStringLiteral("A")).match(QStringLiteral("a")).hasMatch());
    EXPECT_FALSE(Regex(QStringLiteral("A"), {true, false}).match(QStringLiteral("a")).hasMatch());
    EXPECT_FALSE(Regex(QStringLiteral("a.b")).match(QStringLiteral("a\nb")).hasMatch());
    EXPECT_TRUE(
        Regex(QStringLiteral("a.b"), {false, true}).match(QStringLiteral("a\nb")).hasMatch());
}

TEST(RegexAdapter, ValidityAndGroupsAgreeWithTheEngine)
{
    // Patterns are checked and counted before the engine compiles them for matching; both
    // must see the same pattern, options included.
    const QString patterns[] = {
        QStringLiteral("(a)(b(c))"),         QStringLiteral("(?|(a)|(b)(c))"),
        QStringLiteral("(?<name>x)(?:y)"),   QStringLiteral("(?<=\\d)(\\w+)"),
        QStringLiteral("\\p{Lu}+(\\d)"),     QStringLiteral("[\\x{1F600}-\\x{1F64F}]"),
        QStringLiteral("(?i)K(?-i)o"),       QStringLiteral("\\Q(\\E(x)"),
        QStringLiteral("a)"),                QStringLiteral("(?<n>a)(?<n>b)"),
        QStringLiteral("(?<=a+)b"),          QStringLiteral("[z-a]"),
        QStringLiteral("\\2(a)"),            QStringLiteral("\\x{D800}"),
        QString(QChar(0xD800)) + u'x',      QString(),
    };
    const RegexOptions optionSets[] = {{false, false}, {true, true}};
    for (const QString &pattern : patterns) {
        for (const RegexOptions options : optionSets) {
            QRegularExpression::PatternOptions qtOptions;
            if (!options.caseSensitive)
                qtOptions |= QRegularExpression::CaseInsensitiveOption;
            if (options.dotMatchAll)
                qtOptions |= QRegularExpression::DotMatchesEverythingOption;
            const QRegularExpression engine(pattern, qtOptions);
            const Regex regex(pattern, options);
            EXPECT_EQ(regex.isValid(), engine.isValid()) << pattern.toStdString();
            EXPECT_EQ(regex.captureCount(), engine.isValid() ? engine.captureCount() : -1)
                << pattern.toStdString();
        }
    }
}

TEST(RegexAdapter, InvalidPatternsAndOffsets)
{
    const Regex broken(QStringLiteral("a("));
    EXPECT_FALSE(broken.isValid());
    EXPECT_EQ(broken.captureCount(), -1);
    EXPECT_FALSE(broken.match(QStringLiteral("a(")).hasMatch());
    const Regex any(QStringLiteral("x*"));
    EXPECT_TRUE(any.match(QStringLiteral("ab"), 2).hasMatch());
    EXPECT_FALSE(any.match(QStringLiteral("ab"), 3).hasMatch());
    EXPECT_FALSE(any.match(QStringLiteral("ab"), -1).hasMatch());
}

TEST(RegexAdapter, ContinuingMovesOnAfterAnEmptyMatch)
{
    EXPECT_EQ(Regex::continueAt(4, 7), 7);
    EXPECT_EQ(Regex::continueAt(4, 4), 5);
    // A scan with the rule ends on a pattern that matches the empty string everywhere.
    const Regex empty(QStringLiteral("b*"));
    const QString subject = QStringLiteral("abba");
    QStringList found;
    for (RegexMatch m = empty.match(subject); m.hasMatch();
         m = empty.match(subject, Regex::continueAt(m.start(), m.end())))
        found.append(QStringLiteral("%1+%2").arg(m.start()).arg(m.length()));
    EXPECT_EQ(found, (QStringList{"0+0", "1+2", "3+0", "4+0"}));
}

TEST(RegexAdapter, ANestedRegionIsItsOwnSubject)
{
    // Inside a tag, "^" finds the tag's own start, which is not the line's.
    const auto definition = loadText(QStringLiteral(
        "<highlightDefinition><contexts>"
        "<highlightContext name=\"Tag\" highlightColor=\"#1\"><startRegEx>&lt;</startRegEx>"
        "<endRegEx>&gt;</endRegEx><highlightContext name=\"Head\" highlightColor=\"#2\">"
        "<entryRegEx>^&lt;\\w+</entryRegEx></highlightContext></highlightContext>"
        "</contexts></highlightDefinition>"));
    ASSERT_TRUE(definition);
    EXPECT_EQ(
        highlightLine(*definition, QStringLiteral("a <b c>")).runs,
        (QStringList{"0,1,0,#0", "1,1,1,#0", "2,2,0,#2", "4,1,1,#0", "5,2,0,#1", "7,1,3,#0"}));
}

} // namespace

TEST(RegexAdapter, AWellFormedSubjectMatchesAsWithTheEnginesCheck)
{
    // At every offset, also between the halves of a surrogate pair and past the end, and for
    // patterns that match nothing or look behind.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString subjects[] = {QStringLiteral("a") + pair + QStringLiteral("b ") + pair,
                                pair + pair, QStringLiteral("x y")};
    const QString patterns[] = {QString(), QStringLiteral("(?=b)|$"), QStringLiteral("."),
                                QStringLiteral("(?<=.)\\S"), QStringLiteral("\\b")};
    for (const QString &subject : subjects) {
        ASSERT_TRUE(Regex::isWellFormed(subject));
        for (const QString &pattern : patterns) {
            const Regex regex(pattern);
            for (int offset = -1; offset <= subject.size() + 1; ++offset) {
                const RegexMatch checked = regex.match(subject, offset);
                const RegexMatch unchecked = regex.matchWellFormed(subject, offset);
                ASSERT_EQ(unchecked.hasMatch(), checked.hasMatch())
                    << pattern.toStdString() << " at " << offset;
                EXPECT_EQ(unchecked.start(), checked.start());
                EXPECT_EQ(unchecked.end(), checked.end());
            }
        }
    }
    EXPECT_FALSE(Regex::isWellFormed(QStringLiteral("a") + QChar(0xD83D)));
    EXPECT_FALSE(Regex::isWellFormed(QString(QChar(0xDE00)) + QStringLiteral("a")));
    // On a subject that is not, the engine finds nothing from an offset before the unpaired
    // surrogate.
    const QString broken = QStringLiteral("ab ") + QChar(0xDE00) + QStringLiteral(" cd");
    for (int offset = 0; offset <= 3; ++offset)
        EXPECT_FALSE(Regex(QStringLiteral("\\w+")).match(broken, offset).hasMatch()) << offset;
    EXPECT_EQ(Regex(QStringLiteral("\\w+")).match(broken, 4).start(), 5);
}
