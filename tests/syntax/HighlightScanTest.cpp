// The line scan against the straightforward scan it replaced (StraightforwardScan.h): the
// same runs, placeholders and open context for the fixture programs and for random lines,
// however few searches each step of the scan may make.

#include "HighlightTestHelpers.h"
#include "StraightforwardScan.h"

#include "syntax/HighlightScan.h"

#include <QDir>

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace syntaxtest;

namespace
{

using Context = std::shared_ptr<HighlightContext>;

// A loaded definition with its file name, which the failure messages use to tell which language
// went wrong.
struct Definition {
    QString name;
    std::shared_ptr<HighlightDefinition> definition;
};

std::vector<Definition> definitions()
{
    std::vector<Definition> result;
    const auto add = [&](const QString &path) {
        auto definition = std::make_shared<HighlightDefinition>();
        // A file that does not load is reported and skipped, so the others are still compared.
        // ASSERT_ macros cannot be used here because they need a function returning void.
        if (definition->LoadFromXml(QFileInfo(path)))
            result.push_back({QFileInfo(path).fileName(), definition});
        else
            ADD_FAILURE() << path.toStdString() << " does not load";
    };
    add(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml"));
    for (const QString &name : {QStringLiteral("Basic.xml"), QStringLiteral("Lines.xml"),
                                QStringLiteral("LineBreaks.xml")})
        add(fixturePath(name));
    add(QStringLiteral(OSTREL_FIXTURES "/highlighter/comments.xml"));
    return result;
}

// What a colouring shows: every run with its style and placeholder label, and the context
// left open.
struct Colouring {
    QStringList runs;
    Context open;
};

Colouring straightforwardColouring(const HighlightDefinition &definition, const QString &text,
                                   const Context &previous)
{
    // Highlight() fills both lists and returns the context left open. The runs are then turned
    // into text, so that two colourings compare by content and a failure prints readably.
    SegmentList words;
    QList<std::shared_ptr<TextPlaceholder>> placeholders;
    Colouring result;
    result.open = straightforward::Highlight(definition, text, words, placeholders, previous);
    result.runs = runTexts(words, placeholders);
    return result;
}

// How far the scan's searches reach, and how much work it does a step.
struct Bounds {
    int reach;
    int workPerStep;
};

// Runs the scan in as many steps as the budget requires. The reach is set before the first step,
// and the open context is read only once step() has returned true. Neither bound may change the
// result, only the number of searches and steps.
Colouring scanColouring(const HighlightDefinition &definition, const QString &text,
                        const Context &previous, Bounds bounds)
{
    SegmentList words;
    QList<std::shared_ptr<TextPlaceholder>> placeholders;
    HighlightScan scan(definition, text, previous, words, placeholders);
    scan.setReach(bounds.reach);
    while (!scan.step(bounds.workPerStep)) {
    }
    return {runTexts(words, placeholders), scan.endContext()};
}

// Colours text (a line with its line end, the CR added here) both ways and compares;
// returns the open context, for the next line.
Context expectSameColouring(const Definition &d, const QString &line, const Context &previous,
                            Bounds bounds, const std::string &where)
{
    // The scans get the line with the added CR; the symbol scan below gets the line as it came.
    const QString text = line + QLatin1Char('\r');
    const Colouring expected = straightforwardColouring(*d.definition, text, previous);
    const Colouring actual = scanColouring(*d.definition, text, previous, bounds);
    EXPECT_EQ(actual.runs, expected.runs) << d.name.toStdString() << ", " << where;
    // Compares pointers: both scans work on the same definition, so they must end in the very same
    // context object, or both in none.
    EXPECT_EQ(actual.open, expected.open) << d.name.toStdString() << ", " << where;
    SymbolScan symbols(*d.definition, line);
    symbols.setReach(bounds.reach);
    while (!symbols.step(bounds.workPerStep)) {
    }
    EXPECT_EQ(symbols.symbols(), straightforward::ScanSymbols(*d.definition, line))
        << d.name.toStdString() << ", " << where;
    // The expected context is handed on rather than the scan's own, so one wrong line does not
    // make the lines after it fail as well.
    return expected.open;
}

// The lines of a text, each with its line end.
QStringList linesOf(const QString &text)
{
    // A CR LF pair counts as one line end, a lone CR or LF as one too. "a\r\nb" gives "a\r\n" and
    // then "b": the last line is kept without an end. An empty text gives no lines, and joining
    // the result always gives the text back.
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text.at(end) != QLatin1Char('\n') &&
               text.at(end) != QLatin1Char('\r'))
            ++end;
        if (end < text.size())
            end += text.mid(end, 2) == QStringLiteral("\r\n") ? 2 : 1;
        lines.append(text.mid(start, end - start));
        start = end;
    }
    return lines;
}

// The text of each .bas program in these fixture folders. A folder that is missing adds nothing
// and raises no error, which is why the test using this checks the number of programs first.
QStringList fixturePrograms()
{
    QStringList programs;
    for (const QString &folder : {QStringLiteral("syntax"), QStringLiteral("editor"),
                                  QStringLiteral("editfield"), QStringLiteral("conversion")}) {
        const QDir dir(QStringLiteral(OSTREL_FIXTURES "/") + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.bas")}, QDir::Files))
            programs.append(readFile(dir.filePath(name)));
    }
    return programs;
}

// Every context of the definition, at every depth.
QList<Context> allContexts(const HighlightDefinition &definition)
{
    QList<Context> result;
    QList<Context> pending = definition.topLevelContexts();
    while (!pending.isEmpty()) {
        const Context context = pending.takeFirst();
        // One context can hang below several others, as a placeholder does that is handed down to
        // each sub-context. Skipping those already seen lists each once and ends the walk even if
        // contexts refer to each other in a circle.
        if (result.contains(context))
            continue;
        result.append(context);
        pending += context->subContexts();
    }
    return result;
}

// The pieces random lines are made of: the languages' words and marks, blanks and line
// ends, letters beyond ASCII, a surrogate pair and both halves of one alone.
QStringList tokenPool(const HighlightDefinition &definition)
{
    QStringList pool = {QStringLiteral(" "),        QStringLiteral("  "),
                        QStringLiteral("\t"),       QStringLiteral("\r"),
                        QStringLiteral("\n"),       QStringLiteral("\r\n"),
                        QStringLiteral("\""),       QStringLiteral("'"),
                        QStringLiteral(";"),        QStringLiteral(":"),
                        QStringLiteral("rem"),      QStringLiteral("#rem"),
                        QStringLiteral("#endrem"),  QStringLiteral("#define"),
                        QStringLiteral("#"),        QStringLiteral("/*"),
                        QStringLiteral("*/"),       QStringLiteral("<<"),
                        QStringLiteral(">>"),       QStringLiteral("[["),
                        QStringLiteral("]]"),       QStringLiteral("@@"),
                        QStringLiteral("${"),       QStringLiteral("}"),
                        QStringLiteral("${label}"), QStringLiteral("abc"),
                        QStringLiteral("ab"),       QStringLiteral("x"),
                        QStringLiteral("main:"),    QStringLiteral("symbol"),
                        QStringLiteral("="),        QStringLiteral("+"),
                        QStringLiteral("12"),       QStringLiteral("$1F"),
                        QStringLiteral("%101"),     QStringLiteral("3.5"),
                        QStringLiteral("b0"),       QStringLiteral("é"),
                        QStringLiteral("€"),        QString::fromUtf8("\xF0\x9F\x98\x80"),
                        QString(QChar(0xD83D)),     QString(QChar(0xDE00)),
                        QStringLiteral("if"),       QStringLiteral("then"),
                        QStringLiteral("begin"),    QStringLiteral("end")};
    QStringList keywords;
    for (const auto &context : definition.topLevelContexts())
        context->ListKeywords(keywords);
    // Takes every seventh keyword: of 50 keywords those at 0, 7 and so on up to 49, eight in all.
    for (int i = 0; i < keywords.size(); i += 7)
        pool.append(keywords.at(i));
    return pool;
}

TEST(HighlightScan, FixtureProgramsColourAsTheStraightforwardScan)
{
    const QStringList programs = fixturePrograms();
    // Guards against a wrong fixture path, with which the loops below would compare almost nothing
    // and still pass.
    ASSERT_GE(programs.size(), 5);
    // Besides the programs line by line: each program as one line, and a long line of
    // statements.
    QString statements;
    // The piece is 28 characters long, so the loop stops at 293 copies, 8204 characters.
    while (statements.size() < 8192)
        statements += QStringLiteral("PRINT \"HELLO\" : X = X + 1 : ");
    for (const Definition &d : definitions()) {
        for (int p = 0; p < programs.size(); ++p) {
            // Starts at null for each program, so that a comment left open at the end of one does
            // not colour the next.
            Context open;
            const QStringList lines = linesOf(programs.at(p));
            // A reach of 5 and a budget of 3 are small enough that ordinary lines take several
            // searches and steps.
            for (int i = 0; i < lines.size(); ++i)
                open = expectSameColouring(d, lines.at(i), open, {5, 3},
                                           "program " + std::to_string(p) + " line " +
                                               std::to_string(i));
            QString joined = programs.at(p);
            // Only the LF is replaced; a CR before it stays and ends up in the middle of the long
            // line.
            joined.replace(QLatin1Char('\n'), QStringLiteral(" : "));
            for (const int reach : {7, 64, HighlightScan::DefaultReach})
                expectSameColouring(d, joined, nullptr, {reach, 64},
                                    "program " + std::to_string(p));
        }
        expectSameColouring(d, statements, nullptr, {HighlightScan::DefaultReach, 100},
                            "statements");
    }
}

TEST(HighlightScan, RandomLinesColourAsTheStraightforwardScan)
{
    // The seed is fixed, and the numbers are used with % instead of a standard distribution, whose
    // results differ between libraries, so each run makes the same lines. An added or removed draw
    // changes all lines after it.
    std::mt19937 random(50);
    const int unbounded = std::numeric_limits<int>::max();
    // From one unit of work a step up to the whole line in a single step.
    const int budgets[] = {1, 2, 5, 40, unbounded};
    const int reaches[] = {1, 2, 3, 7, 30, HighlightScan::DefaultReach};
    for (const Definition &d : definitions()) {
        const QStringList pool = tokenPool(*d.definition);
        const QList<Context> contexts = allContexts(*d.definition);
        Context open;
        for (int i = 0; i < 400; ++i) {
            QString line;
            // 0 to 39 pieces. With 0 the line is empty and the scans see just the CR added by
            // expectSameColouring().
            const int count = int(random() % 40);
            for (int t = 0; t < count; ++t)
                line += pool.at(int(random() % pool.size()));
            // Mostly the context the line before left open, else none or any context.
            Context previous = open;
            // Three lines in four continue from the open context. Of the others a third start with
            // none and two thirds with any context of the definition, including ones that no line
            // would normally leave open.
            if (random() % 4 == 0)
                previous =
                    random() % 3 == 0 ? nullptr : contexts.at(int(random() % contexts.size()));
            // The braces evaluate from left to right, so the reach is drawn before the budget with
            // every compiler.
            const Bounds bounds{reaches[random() % std::size(reaches)],
                                budgets[random() % std::size(budgets)]};
            open = expectSameColouring(d, line, previous, bounds,
                                       "line " + std::to_string(i) + ": " + line.toStdString());
        }
    }
}

TEST(HighlightScan, StopsAfterTheWorkItMayDo)
{
    const auto kovrin = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(kovrin->LoadFromXml(
        QFileInfo(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml"))));
    // Twenty statements of six characters and the CR make 121 characters, far more than ten units
    // of work can cover.
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("X = 1 ");
    text += QLatin1Char('\r');
    SegmentList words;
    QList<std::shared_ptr<TextPlaceholder>> placeholders;
    HighlightScan scan(*kovrin, text, nullptr, words, placeholders);
    // A search finds one run and costs one unit here: ten units, at most ten runs and
    // their gaps.
    EXPECT_FALSE(scan.step(10));
    EXPECT_LE(words.size(), 20);
    EXPECT_GT(words.size(), 0);
    // Counts the calls that returned false, beginning with the one above; the call that finishes
    // the line is not counted. Eight or more show that the work is really spread out and not done
    // in one late step.
    int steps = 1;
    while (!scan.step(10))
        ++steps;
    EXPECT_GE(steps, 8);
    EXPECT_TRUE(scan.isDone());
    // The last run reaches the end of the text, CR included, so stopping in between has not cut
    // off the tail.
    EXPECT_EQ(words.last().offset() + words.last().length(), text.size());
}

} // namespace
