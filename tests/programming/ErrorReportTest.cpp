/*
 * Checks how the compiler's .err report becomes a line number and a message, and what is then done
 * with them. The first tests need no editor: ReadReportLines splits a fixture file and
 * ReadErrorReport picks out line and message. The WasErrorTest cases take the whole step, from the
 * file to the selected line, the message box or the fail report. Headings and titles come from
 * texts in Kovrin::globals(), which must be set before WasError or Say is called.
 */
#include "programming/ErrorReport.h"

#include "ProgrammingFixture.h"
#include "programming/ReportText.h"

using namespace ostrel::test;

namespace
{

QString fixture(const QString &name)
{
    return QStringLiteral(OSTREL_FIXTURES "/programming/err/") + name;
}

// The line counts from 1; 0 is an error whose line is unknown, and -1 means the report holds no
// error. The message is filled even at -1, as "no-comma.err" shows.
struct ErrCase {
    const char *file;
    int line;
    const char *message;
};

const ErrCase errCases[] = {
    {"worked-example.err", 3, "let b0 = b1 + 2\n\nError: Syntax Error"},
    {"no-line-marker.err", 0, "A\n\nError: Out of memory"},
    {"single-line.err", 7, "Error: Undefined label"},
    {"no-error-line.err", -1, "some text\n\nmore text"},
    {"no-comma.err", -1, "Error: X"},
    {"no-comma-after-marker.err", 0, "Error: X"},
    // A last line of blanks is empty: the error line stays the error line.
    {"blank-tail.err", 5, "for b1 = 1 to 3\n\nError: Bad"},
    {"cr-line-ends.err", 2, "ctx\n\nError: Bad"},
    {"latin1.err", 1, "caf\u00e9 = 1\n\nError: x"},
    {"upper-case.err", 4, "ERROR: thing"},
    {"comment-in-quotes.err", 6, "print \"a ' b\"\n\nError: y"},
    {"empty.err", -1, ""},
    {"leading-number.err", 9, "Error: y"},
    {"no-number.err", 0, "Error: y"},
    {"context-then-caret.err", 8, "one\n\nError: z"},
    {"caret-alone.err", 8, "Error: z"},
};

TEST(ErrorReport, ReadsLineAndMessageOfEachReport)
{
    for (const ErrCase &c : errCases) {
        const std::optional<QStringList> lines = Kovrin::ReadReportLines(QFileInfo(fixture(c.file)));
        // Even the empty file must give a list; no value at all would end the test here.
        ASSERT_TRUE(lines) << c.file;
        const Kovrin::ErrorReport report = Kovrin::ReadErrorReport(*lines);
        EXPECT_EQ(report.line, c.line) << c.file;
        EXPECT_EQ(report.message, QString::fromUtf8(c.message)) << c.file;
        EXPECT_EQ(report.shown(), c.line >= 0) << c.file;
    }
}

TEST(ErrorReport, UncommentLineEndsAtTheFirstCommentOutsideQuotes)
{
    // Runs of blanks and tabs shrink to one blank, and the ends are trimmed. The three calls cover
    // the three comment marks: quote, semicolon and backquote. In the second, the semicolon inside
    // the string stays and the one after it cuts the line.
    EXPECT_EQ(Kovrin::UncommentLine("  let   b0 =\tb1 ' add"), "let b0 = b1");
    EXPECT_EQ(Kovrin::UncommentLine("sertxd (\"a;b\") ; c"), "sertxd (\"a;b\")");
    EXPECT_EQ(Kovrin::UncommentLine("`all comment"), "");
}

class WasErrorTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        // These tests call WasError without a command around it, so the texts a command would have
        // are set by hand: the action goes into titles, the description into headings.
        Kovrin::globals().compilerReportACtion = "Syntax Check";
        Kovrin::globals().compilerReportDesc = "Syntax Check for KOVRIN-08G2";
    }
};

TEST_F(WasErrorTest, SelectsTheLineAndShowsTheError)
{
    EXPECT_TRUE(Kovrin::WasError(&editor, QFileInfo(fixture("single-line.err"))));
    EXPECT_EQ(editor.selectedLines, QList<int>{6});
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "Syntax Check for KOVRIN-08G2 Failed\n\nError: Undefined label");
    EXPECT_EQ(shownMessages()[0].title, "Syntax Check Failed");
    EXPECT_EQ(shownMessages()[0].code, 48);
}

TEST_F(WasErrorTest, AnErrorWithoutLineSelectsNothing)
{
    EXPECT_TRUE(Kovrin::WasError(&editor, QFileInfo(fixture("no-line-marker.err"))));
    EXPECT_TRUE(editor.selectedLines.isEmpty());
    ASSERT_EQ(shownMessages().size(), 1);
}

TEST_F(WasErrorTest, NoErrorShowsNothing)
{
    // The report does contain text, but without an error line the result is false and the text is
    // not shown.
    EXPECT_FALSE(Kovrin::WasError(&editor, QFileInfo(fixture("no-error-line.err"))));
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_TRUE(editor.selectedLines.isEmpty());
}

TEST_F(WasErrorTest, WithoutAnEditorTheMessageBecomesTheFailReport)
{
    // With no editor there is nothing to select in, and the message is stored for the caller
    // instead of shown.
    EXPECT_TRUE(Kovrin::WasError(nullptr, QFileInfo(fixture("worked-example.err"))));
    EXPECT_EQ(Kovrin::globals().downloadFailReport, "let b0 = b1 + 2\n\nError: Syntax Error");
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(WasErrorTest, APlainSyntaxErrorAsksTheChipTypeChangeFirst)
{
    // WasError returns true in all three cases below; the hook's result and the repeat flag decide
    // whether the message appears. True with the flag raised stays silent, true without it shows
    // the error, and false stays silent.
    QStringList asked;
    Kovrin::setHashKovrinChange([&](const QString &message) {
        asked << message;
        Kovrin::globals().flgRepeatCompilation = true;
        return true;
    });
    EXPECT_TRUE(Kovrin::WasError(&editor, QFileInfo(fixture("worked-example.err"))));
    EXPECT_EQ(asked, QStringList{"let b0 = b1 + 2\n\nError: Syntax Error"});
    EXPECT_TRUE(shownMessages().isEmpty()) << "the run repeats with the new chip type";

    // Lowered so that this case differs from the first only in the flag.
    Kovrin::globals().flgRepeatCompilation = false;
    Kovrin::setHashKovrinChange([](const QString &) { return true; });
    EXPECT_TRUE(Kovrin::WasError(&editor, QFileInfo(fixture("worked-example.err"))));
    EXPECT_EQ(shownMessages().size(), 1);

    clearMessages();
    Kovrin::setHashKovrinChange([](const QString &) { return false; });
    EXPECT_TRUE(Kovrin::WasError(&editor, QFileInfo(fixture("worked-example.err"))));
    EXPECT_TRUE(shownMessages().isEmpty()) << "a conflict message was shown instead";
}

TEST_F(WasErrorTest, AReportThatCannotBeOpenedIsAnInternalProblem)
{
    // True here as well: a report that cannot be read must not pass for a good compile.
    EXPECT_TRUE(Kovrin::WasError(&editor, QFileInfo(scratch.filePath("none.err"))));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.endsWith("Problem : Problem opening .err as TextInputSteam"));
    EXPECT_TRUE(shownMessages()[0].text.contains("Within : WasError()"));
}

TEST_F(WasErrorTest, SayHeadsAndTitlesByTheStatus)
{
    // An empty body leaves the heading alone, without the blank line that otherwise follows it.
    Kovrin::Say("", "Error");
    // The blanks around the status stay in the heading but are trimmed for the title and for
    // choosing the code.
    Kovrin::Say("body", " Successful ");
    // Without a description there is no heading, only the body. The title is built from the action
    // and does not change.
    Kovrin::globals().compilerReportDesc.clear();
    Kovrin::Say("alone", "Failed");
    const QList<ShownMessage> shown = shownMessages();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].text, "Syntax Check for KOVRIN-08G2 Error");
    // The code follows the status: 16 for Error, 64 for Successful, 48 for Failed.
    EXPECT_EQ(shown[0].code, 16);
    EXPECT_EQ(shown[0].title, "Syntax Check Error");
    EXPECT_EQ(shown[1].text, "Syntax Check for KOVRIN-08G2  Successful \n\nbody");
    EXPECT_EQ(shown[1].code, 64);
    EXPECT_EQ(shown[1].title, "Syntax Check Successful");
    EXPECT_EQ(shown[2].text, "alone");
    EXPECT_EQ(shown[2].code, 48);
    EXPECT_EQ(shown[2].title, "Syntax Check Failed");
}

} // namespace
