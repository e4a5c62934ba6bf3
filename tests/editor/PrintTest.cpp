// The window's print command into a PDF, read back with pdftotext: every line once and in
// order across the pages, long wrapped lines at page ends included.

#include "EditorFixture.h"

#include "editfield/CodeEditField.h"

#include "editor/PrintPages.h"
#include "text/DataRange.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{

class PrintTest : public EditorFixture
{
protected:
    // The print dialog answers with a PDF file.
    static void printTo(const QString &pdf)
    {
        ostrel::test::scriptModalWindows({[pdf](QDialog &d) {
            QPrinter *printer = static_cast<QPrintDialog &>(d).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            // Marks the dialog as confirmed; the cancel test below leaves this out.
            d.setResult(QDialog::Accepted);
        }});
    }
    static int pdfPages(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(p.waitForFinished(30000));
        static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        // With no match the captured text is empty and the result is 0, which no test expects.
        return pages.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
    }
    // The text of the PDF, pages parted by form feeds.
    QString pdfText(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // Pages of the PDF whose image holds a frame: a grey line across most of the page.
    int framedPages(const QString &pdf)
    {
        // The page images are written under this stem and found again by it. Images left from an
        // earlier call with more pages would be counted too, so a test calls this once.
        const QString stem = path(QStringLiteral("page"));
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"),
                                             QStringLiteral("-gray"), QStringLiteral("-aa"),
                                             QStringLiteral("no"), QStringLiteral("-aaVector"),
                                             QStringLiteral("no"), pdf, stem});
        EXPECT_TRUE(p.waitForFinished(30000));
        int framed = 0;
        const QStringList pages = QDir(folder.path())
                                      .entryList({QStringLiteral("page-*.pgm")}, QDir::Files,
                                                 QDir::Name);
        for (const QString &name : pages) {
            const QImage image(folder.filePath(name));
            int longest = 0;
            for (int y = 0; y < image.height(); ++y) {
                int run = 0;
                for (int x = 0; x < image.width(); ++x) {
                    const int v = qGray(image.pixel(x, y));
                    // Black text and white paper both fall outside the grey range and set the run
                    // back to 0. On an A4 page, about 298 pixels wide at this resolution, a run
                    // has to pass 149 pixels to count as a frame.
                    run = v > 0x90 && v < 0xE8 ? run + 1 : 0;
                    longest = std::max(longest, run);
                }
            }
            framed += longest > image.width() / 2;
        }
        return framed;
    }
    static QStringList tokens(const QString &text)
    {
        QStringList found;
        static const QRegularExpression token(QStringLiteral("L\\d{3}w\\d{2}"));
        for (auto it = token.globalMatch(text); it.hasNext();)
            found.append(it.next().captured());
        return found;
    }
    void SetUp() override
    {
        // The fixture is set up before the skip, since TearDown still runs for a skipped test.
        EditorFixture::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
    }
};

TEST_F(PrintTest, EveryLineOnceAndInOrderAcrossPages)
{
    // Short lines with a long one every 17 lines, so long lines meet page ends.
    QString text;
    for (int i = 0; i < 160; ++i) {
        const int words = i % 17 == 16 ? 90 : 3;
        QStringList line;
        for (int w = 0; w < words; ++w)
            line.append(QStringLiteral("L%1w%2").arg(i, 3, 10, QLatin1Char('0')).arg(w, 2, 10,
                                                                                     QLatin1Char('0')));
        text += line.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    KOVRINEditor *window = newWindow();
    CodeEditField *field = window->TestField();
    field->setText(text);
    // The highest word is from L159, so a "160" on paper can only be the number of the last line.
    field->setDisplayLineNumbers(true);
    const QString pdf = path(QStringLiteral("out.pdf"));
    printTo(pdf);
    window->print();
    const QString printed = pdfText(pdf);
    EXPECT_EQ(tokens(printed), tokens(text));
    EXPECT_GE(printed.count(QLatin1Char('\f')), 4);
    EXPECT_EQ(pdfPages(pdf), printed.count(QLatin1Char('\f')));
    // The number column: the last line's number is on paper.
    EXPECT_TRUE(printed.contains(QStringLiteral("160")));
}

TEST_F(PrintTest, AnEmptyDocumentPrintsOnePage)
{
    KOVRINEditor *window = newWindow();
    window->TestField()->setDisplayLineNumbers(true);
    const QString pdf = path(QStringLiteral("empty.pdf"));
    printTo(pdf);
    window->print();
    const QString printed = pdfText(pdf);
    EXPECT_EQ(printed.count(QLatin1Char('\f')), 1);
    // The only text on the page is the number of the single empty line.
    EXPECT_EQ(printed.trimmed(), QStringLiteral("1"));
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_EQ(framedPages(pdf), 1);
}

TEST_F(PrintTest, AnAreaOfOneLinePrintsALinePerPage)
{
    KOVRINEditor *window = newWindow();
    CodeEditField *field = window->TestField();
    field->setTextSize(12);
    field->setText(QStringLiteral("L000w00\nL001w00\nL002w00\nL003w00\nL004w00"));
    // A4 with the printable area 20 points high: room for one line, not two.
    ostrel::test::scriptModalWindows({[](QDialog &dialog) {
        QPrinter *printer = static_cast<QPageSetupDialog &>(dialog).printer();
        printer->setPageSize(QPageSize(QPageSize::A4));
        // A4 is 842 points high: 400 above and 422 below leave 20, while two lines of 12 point
        // text need at least 24.
        printer->setPageMargins(QMarginsF(72, 400, 72, 842 - 400 - 20), QPageLayout::Point);
        dialog.accept();
    }});
    window->runMenuAction(QStringLiteral("mnuFile_PageSetup"));
    const QString pdf = path(QStringLiteral("lines.pdf"));
    printTo(pdf);
    window->print();
    const QString printed = pdfText(pdf);
    EXPECT_EQ(tokens(printed), tokens(QStringLiteral("L000w00 L001w00 L002w00 L003w00 L004w00")));
    EXPECT_EQ(pdfPages(pdf), 5);
    EXPECT_EQ(framedPages(pdf), 5);
    // The text ends with a form feed, so splitting leaves an empty part that is no page.
    for (const QString &page : printed.split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        EXPECT_EQ(tokens(page).size(), 1) << page.toStdString();
}

TEST_F(PrintTest, AJobThatCannotBeginEndsWithACaution)
{
    KOVRINEditor *window = newWindow();
    window->TestField()->setText(QStringLiteral("L000w00\n"));
    // The folder does not exist, so the PDF cannot be opened for writing when the job begins.
    printTo(path(QStringLiteral("no such folder/out.pdf")));
    ostrel::test::clearMessages();
    window->print();
    const auto shown = ostrel::test::shownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].code, 48);
}

TEST_F(PrintTest, CancellingPrintsNothing)
{
    KOVRINEditor *window = newWindow();
    window->TestField()->setText(QStringLiteral("L000w00\n"));
    // The dialog returns without OK: its printer was set to a file all the same.
    const QString pdf = path(QStringLiteral("none.pdf"));
    // Sets up the same kind of file as printTo but no result, so the dialog counts as cancelled.
    ostrel::test::scriptModalWindows({[pdf](QDialog &d) {
        QPrinter *printer = static_cast<QPrintDialog &>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
    }});
    window->runMenuAction(QStringLiteral("mnuFile_Print"));
    EXPECT_EQ(ostrel::test::shownModalWindows(), QStringList{QStringLiteral("PrintDialog")});
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintTest, AGlyphWiderThanThePageEnds)
{
    KOVRINEditor *window = newWindow();
    CodeEditField *field = window->TestField();
    // No letter fits the width, so a wrap that waits for room would go on for ever; the print call
    // has to return.
    field->setTextSize(120);
    field->setText(QStringLiteral("WW\tW\nL001w00\n"));
    // A page setup whose printable width is far narrower than one glyph.
    ostrel::test::scriptModalWindows({[](QDialog &dialog) {
        // 280 points on each side leave 35 of an A4 page's 595.
        static_cast<QPageSetupDialog &>(dialog).printer()->setPageMargins(
            QMarginsF(280, 72, 280, 72), QPageLayout::Point);
        dialog.accept();
    }});
    window->runMenuAction(QStringLiteral("mnuFile_PageSetup"));
    const QString pdf = path(QStringLiteral("wide.pdf"));
    printTo(pdf);
    window->print();
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_GE(pdfText(pdf).count(QLatin1Char('\f')), 1);
}

// The page loop against a printer double that prints what a table says.
struct LoopCase {
    const char *what;
    // Index of the last line, counted from zero; -1 stands for an empty document.
    int last;
    // Per call: the answer and the resume row; the last entry repeats.
    QList<std::pair<int, int>> answers;
    int pages;
};

TEST(PrintPagesLoop, EndsWhenAPageBringsNoProgress)
{
    const LoopCase cases[] = {
        {"a painter that could not begin", 9, {{-1, 0}}, 1},
        {"no progress after the first page", 9, {{3, 0}}, 2},
        {"falling back", 9, {{4, 0}, {2, 0}}, 2},
        {"one line per page", 4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 5},
        {"a tall line over three pages", 3, {{0, 0}, {0, 2}, {0, 4}, {3, 0}}, 4},
        {"a tall line that stops growing", 3, {{0, 0}, {0, 2}, {0, 2}}, 3},
        {"everything on the first page", 7, {{7, 0}}, 1},
        {"an empty document", -1, {{0, 0}}, 1},
    };
    for (const LoopCase &c : cases) {
        int frames = 0;
        int calls = 0;
        int newPages = 0;
        QList<int> starts;
        int rows = 0;
        PrintPages loop;
        loop.frame = [&] { ++frames; };
        loop.drawBlock = [&](const DataRange &range) {
            starts.append(range.offset());
            // No block may reach past the last line; for an empty document the limit is 0, not -1.
            EXPECT_LE(range.offset() + range.length(), std::max(c.last, 0)) << c.what;
            // Reading past the end of the list would give a default pair, so the index stays on
            // the last entry.
            const auto answer = c.answers.value(std::min<qsizetype>(calls, c.answers.size() - 1));
            ++calls;
            rows = answer.second;
            return answer.first;
        };
        loop.resumeRow = [&] { return rows; };
        loop.newPage = [&] { return ++newPages, true; };
        EXPECT_EQ(loop.run(c.last), c.pages) << c.what;
        EXPECT_EQ(frames, c.pages) << c.what;
        EXPECT_EQ(calls, c.pages) << c.what;
        EXPECT_EQ(newPages, c.pages - 1) << c.what;
        EXPECT_EQ(starts.value(0), 0) << c.what;
    }
}

TEST(PrintPagesLoop, APrinterThatRefusesANewPageEndsTheJob)
{
    int calls = 0;
    PrintPages loop;
    loop.frame = [] {};
    loop.drawBlock = [&](const DataRange &range) { return ++calls, range.offset(); };
    loop.resumeRow = [] { return 0; };
    loop.newPage = [] { return false; };
    EXPECT_EQ(loop.run(5), 1);
    EXPECT_EQ(calls, 1);
}

} // namespace
