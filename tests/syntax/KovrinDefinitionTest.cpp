// Ostrel's own KOVRIN definition colouring a real program.

#include "HighlightTestHelpers.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "text/GapBuffer.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace syntaxtest;

namespace
{

// Checks how the KOVRIN definition from the source tree colours a sample program. The fixture
// highlights the program from top to bottom, handing each line the context the line before left
// open, and keeps every line with its clipped runs. Most tests read those stored lines, often
// turned into short "text:style" pieces that leave out blanks and raw colours. Block markers and
// symbols are tried on single lines instead. The last test highlights the program again through
// the line table and expects the stored runs.
QString kovrinPath()
{
    return QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml");
}

// The program split into lines that keep their line ends.
QStringList programLines()
{
    const QString text = readFile(fixturePath(QStringLiteral("greenhouse.bas")));
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        // indexOf gives -1 when no LF follows, and the rest of the text is then the last line. A
        // text ending in LF adds no empty line: "a\nb\n" gives "a\n" and "b\n", since start has
        // then reached the size.
        const qsizetype next = end < 0 ? text.size() : end + 1;
        lines.append(text.mid(start, next - start));
        start = next;
    }
    return lines;
}

// The styles of the definition by name, so expectations read as what the user sees.
QString styleName(const TextSegment &run)
{
    // Keys are spelled as colorText writes them, in upper-case hex without leading zeros, so
    // 0x008000 is "#8000". The marks follow in the order they are appended below, " b" before "
    // i"; a key in another order would never be found.
    static const QMap<QString, QString> names = {
        {"#0", "plain"},           {"#8000 i", "comment"}, {"#800080", "directive"},
        {"#800080 b", "keyword"},  {"#A31515", "string"},  {"#8B4513 b", "label"},
        {"#C05800", "number"},     {"#FF b", "command"},   {"#800000", "variable"},
        {"#808000 b", "operator"}, {"#8080", "constant"},
    };
    QString key = colorText(run.TextColor);
    if (run.Bold)
        key += QStringLiteral(" b");
    if (run.Italic)
        key += QStringLiteral(" i");
    // A style missing from the table comes back as its raw key, so a failed comparison shows the
    // colour itself.
    return names.value(key, key);
}

// The visible text of a line as "text:style" pieces: blanks are left out, and neighbouring
// text runs of one style are one piece (joined by a blank where blanks stood between them).
QStringList pieces(const QString &line, const SegmentList &words)
{
    QStringList result;
    QString lastStyle;
    int lastEnd = -1;
    for (const TextSegment &run : words) {
        if (run.Type != TextSegment::Text)
            continue;
        const QString text = line.mid(run.offset(), run.length());
        const QString style = styleName(run);
        // Skipped blank runs leave lastStyle alone, so words of one style join across them.
        if (style == lastStyle && !result.isEmpty()) {
            QString &piece = result.last();
            // The text goes in before the last colon, the one that parts text from style, because
            // the text may hold colons of its own. With "loop" ending at 8 and "while" starting at
            // 9, the gap adds one blank and gives "loop while:command"; a wider gap also adds just
            // one.
            piece.insert(piece.lastIndexOf(QLatin1Char(':')),
                         (run.offset() > lastEnd ? QStringLiteral(" ") : QString()) + text);
        } else {
            result.append(text + QLatin1Char(':') + style);
        }
        lastStyle = style;
        lastEnd = run.EndOffset();
    }
    return result;
}

// GoogleTest makes a new fixture object for each test, so every test loads the definition and
// highlights the program afresh, and none sees another's changes.
class KovrinDefinition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // definition that did not load.
        ASSERT_TRUE(kovrin.LoadFromXml(QFileInfo(kovrinPath())));
        std::shared_ptr<HighlightContext> open;
        for (const QString &line : programLines()) {
            auto result = highlightLine(kovrin, line, open);
            // highlightLine appends a CR that the program line does not have. Without the clip the
            // runs would reach one unit past the stored text.
            HighlightDefinition::ClipRuns(result.words, result.placeholders, int(line.size()));
            open = result.open;
            highlighted.append({line, result.words});
        }
    }

    // The pieces of the first program line that starts with the text.
    QStringList piecesOf(const QString &lineStart) const
    {
        // The first match wins and leading blanks count, so the start given must be long enough to
        // pick out one line.
        for (const auto &[line, words] : highlighted) {
            if (line.startsWith(lineStart))
                return pieces(line, words);
        }
        // This failure does not end the test. The empty list returned makes the caller's
        // comparison fail as well, and the remaining cases still run.
        ADD_FAILURE() << "no line starts with " << lineStart.toStdString();
        return {};
    }

    HighlightDefinition kovrin;
    QList<QPair<QString, SegmentList>> highlighted;
};

TEST_F(KovrinDefinition, LoadsUnderItsNameAndWritesItsOwnText)
{
    EXPECT_EQ(kovrin.Name(), QStringLiteral("KOVRIN"));
    EXPECT_TRUE(kovrin.SupportsCodeBlocks());
    // The file must equal the writer's own output character for character, so a hand edit of the
    // XML has to keep the writer's layout too.
    EXPECT_EQ(kovrin.ToXML(), readFile(kovrinPath()));
    QStringList keywords;
    for (const auto &context : kovrin.Contexts())
        context->ListKeywords(keywords);
    // The five runs of the vocabulary, plus #else and #endif among the directive words.
    EXPECT_EQ(keywords.size(), 197 + 339 + 44 + 2 + 27 + 348);
}

TEST_F(KovrinDefinition, ColoursEachKindOfLine)
{
    // The last colon in each expected piece parts text from style: "main::label" is the text
    // "main:" in the style label.
    const struct {
        const char *lineStart;
        QStringList pieces;
    } cases[] = {
        {"' Fan duty", {"' Fan duty grows with the temperature between the two limits.:comment"}},
        {"    REM stay", {"REM stay here for good:comment"}},
        {"symbol TEMP_HIGH",
         {"symbol:command", "TEMP_HIGH =:plain", "28:number",
          "; fan at full speed above this:comment"}},
        {"symbol DRY_LEVEL",
         {"symbol:command", "DRY_LEVEL =:plain", "$8C:number",
          "; watering starts below this reading:comment"}},
        {"symbol FLAGS_INIT", {"symbol:command", "FLAGS_INIT =:plain", "%00000001:number"}},
        {"symbol FAN_PIN", {"symbol:command", "FAN_PIN =:plain", "B.2:constant"}},
        {"symbol valveOpen", {"symbol:command", "valveOpen =:plain", "bit8:variable"}},
        {"    sertxd (\"Greenhouse",
         {"sertxd:command", "(:plain", "\"Greenhouse controller ready\":string", ",:plain",
          "cr:constant", ",:plain", "lf:constant", "):plain"}},
        {"    sertxd (\"T=\"",
         {"sertxd:command", "(:plain", "\"T=\":string", ", #temperature,:plain", "\" M=\":string",
          ", #moisture):plain"}},
        {"main:", {"main::label"}},
        {"read_sensors:", {"read_sensors::label"}},
        {"#terminal",
         {"#:directive", "terminal:keyword", "4800:number", "' serial log at 4800 baud:comment"}},
        {"#kovrin14g2", {"#:directive", "kovrin14g2:keyword"}},
        {"#define", {"#:directive", "define:keyword", "WITH_LOGGING:directive"}},
        {"#endif", {"#:directive", "endif:keyword"}},
        {"    let dirsB",
         {"let:command", "dirsB:variable", "=:plain", "%00011100:number",
          "' fan, valve and LED are outputs:comment"}},
        {"    if moisture < DRY_LEVEL",
         {"if:command", "moisture < DRY_LEVEL:plain", "and:operator", "valveOpen =:plain",
          "0:number", "then:command"}},
        {"    loop while", {"loop while:command", "pinC.3:variable", "=:plain", "1:number"}},
        {"    b5 = loopCount",
         {"b5:variable", "= loopCount /:plain", "60:number", "max:operator", "5:number"}},
        {"    pwmout FAN_PIN, off", {"pwmout:command", "FAN_PIN,:plain", "off:command"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(piecesOf(QString::fromUtf8(c.lineStart)), c.pieces) << c.lineStart;
}

TEST_F(KovrinDefinition, BlockCommentRunsOverItsLines)
{
    int inside = 0;
    bool inBlock = false;
    for (const auto &[line, words] : highlighted) {
        // Set before the test below, so the #rem line itself is checked and counted. The #endrem
        // line is counted too, as the break comes after the increment; 8 therefore means six lines
        // between them.
        if (line.startsWith(QStringLiteral("#rem")))
            inBlock = true;
        if (!inBlock)
            continue;
        for (const QString &piece : pieces(line, words))
            EXPECT_TRUE(piece.endsWith(QStringLiteral(":comment"))) << piece.toStdString();
        ++inside;
        if (line.startsWith(QStringLiteral("#endrem")))
            break;
    }
    // Also catches a block that was never found: the loop would then check nothing and leave the
    // count at 0.
    EXPECT_EQ(inside, 8);
    EXPECT_EQ(piecesOf(QStringLiteral("    C.0")),
              QStringList{"C.0 soil moisture probe (analogue):comment"});
}

TEST_F(KovrinDefinition, RunsCoverEveryLineExactly)
{
    for (const auto &[line, words] : highlighted) {
        // Where the next run has to start. Runs (0,5) and (5,1) fill a line of 6 units; a gap or
        // an overlap shows as a wrong offset, and a missing tail as a wrong final value.
        int next = 0;
        for (const TextSegment &run : words) {
            EXPECT_EQ(run.offset(), next) << line.toStdString();
            EXPECT_GT(run.length(), 0) << line.toStdString();
            next = run.EndOffset();
        }
        EXPECT_EQ(next, line.size()) << line.toStdString();
    }
}

TEST_F(KovrinDefinition, BlockMarkersAndSymbols)
{
    // The pairs lie close together on purpose: "then" followed by a comment opens a block, "then"
    // followed by a statement does not, and "done_for_now" must not count as "do".
    const struct {
        const char *line;
        int start;
        bool end;
    } markers[] = {
        {"    if temperature >= TEMP_HIGH then\n", 1, false},
        {"    if b0 = 1 then ' block\r\n", 1, false},
        {"    if b0 = 1 then goto main\n", 0, false},
        {"    DO\n", 1, false},
        {"    for b6 = 1 to b5\n", 1, false},
        {"    select case fanDuty\n", 1, false},
        {"#rem\n", 1, false},
        {"    endif\n", 0, true},
        {"    next b6\n", 0, true},
        {"    loop while pinC.3 = 1\n", 0, true},
        {"    endselect\n", 0, true},
        {"#endrem\n", 0, true},
        {"    else\n", 0, false},
        {"    gosub done_for_now\n", 0, false},
    };
    for (const auto &m : markers) {
        EXPECT_EQ(kovrin.IsBlockStart(QString::fromUtf8(m.line)), m.start) << m.line;
        EXPECT_EQ(kovrin.IsBlockEnd(QString::fromUtf8(m.line)), m.end) << m.line;
    }

    EXPECT_EQ(kovrin.ScanSymbols(QStringLiteral("control_fan:\n")),
              (QList<DocumentSymbol>{{"control_fan:", 0, "Label"}}));
    // The number is where the name starts in the line: 7 after "symbol ", and 9 in the next case,
    // which has two blanks in front.
    EXPECT_EQ(kovrin.ScanSymbols(QStringLiteral("symbol TEMP_LOW     = 18   ; off\n")),
              (QList<DocumentSymbol>{{"TEMP_LOW", 7, "Constant"}}));
    EXPECT_EQ(kovrin.ScanSymbols(QStringLiteral("  Symbol moisture  = b1\r\n")),
              (QList<DocumentSymbol>{{"moisture", 9, "Variable"}}));
    // A jump only refers to a label, so it yields no symbol.
    EXPECT_TRUE(kovrin.ScanSymbols(QStringLiteral("    goto main\n")).isEmpty());
}

TEST_F(KovrinDefinition, ThroughTheTextLines)
{
    // The whole program in a line table, each line highlighted with the previous line's end
    // context, as the background highlighter does it.
    const QString text = readFile(fixturePath(QStringLiteral("greenhouse.bas")));
    GapBuffer buffer;
    buffer.setText(text);
    LineManager lines(buffer, 4);
    lines.setText(int(text.size()));
    ASSERT_EQ(lines.Count(), highlighted.size() + 1); // the empty line after the last LF
    std::shared_ptr<HighlightContext> open;
    int labels = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const auto line = lines.getLine(i);
        open = line->Highlight(&kovrin, buffer, open, 0);
        // The extra empty line has no stored counterpart, so it is highlighted but not compared.
        if (i < highlighted.size()) {
            // The stored runs were clipped, so equality also means that the text line keeps no run
            // for an appended CR.
            EXPECT_EQ(runTexts(line->words), runTexts(highlighted.at(i).second)) << i;
        }
        // LineSymbols can be unset, so it is tested before it is dereferenced.
        if (line->LineSymbols) {
            for (const auto &symbol : *line->LineSymbols)
                labels += symbol.Type == QStringLiteral("Label");
        }
    }
    EXPECT_EQ(labels, 9);
}

} // namespace
