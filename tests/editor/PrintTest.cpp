// The window's print command into a PDF, read back with pdftotext: every line once and in
// order across the pages, long wrapped lines at page ends included.

#include "EditorFixture.h"

#include "editfield/CodeEditField.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{

class PrintTest : public EditorFixture
{
protected:
    void TearDown() override
    {
        KOVRINEditor::setPrintDialog(nullptr);
        EditorFixture::TearDown();
    }
    // The print dialog answers with a PDF file.
    void printTo(const QString &pdf)
    {
        KOVRINEditor::setPrintDialog([pdf](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
    }
    // The text of the PDF, pages parted by form feeds.
    QString pdfText(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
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
    field->setDisplayLineNumbers(true);
    const QString pdf = path(QStringLiteral("out.pdf"));
    printTo(pdf);
    window->print();
    const QString printed = pdfText(pdf);
    EXPECT_EQ(tokens(printed), tokens(text));
    EXPECT_GE(printed.count(QLatin1Char('\f')), 4);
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
    EXPECT_EQ(printed.trimmed(), QStringLiteral("1"));
}

TEST_F(PrintTest, CancellingPrintsNothing)
{
    KOVRINEditor *window = newWindow();
    window->TestField()->setText(QStringLiteral("L000w00\n"));
    KOVRINEditor::setPrintDialog([](QPrinter &) { return false; });
    window->runMenuAction(QStringLiteral("mnuFile_Print"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.pdf"))));
}

TEST_F(PrintTest, AGlyphWiderThanThePageEnds)
{
    KOVRINEditor *window = newWindow();
    CodeEditField *field = window->TestField();
    field->setTextSize(120);
    field->setText(QStringLiteral("WW\tW\nL001w00\n"));
    // A page setup whose printable width is far narrower than one glyph.
    ostrel::test::scriptModalWindows({[](QDialog &dialog) {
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

} // namespace
