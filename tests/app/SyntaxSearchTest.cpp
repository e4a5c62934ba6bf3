#include "AppTestSupport.h"

#include "syntax/HighlightDefinition.h"

namespace
{

using namespace ostrel::test;

class SyntaxSearch : public AppStart
{
protected:
    void SetUp() override
    {
        AppStart::SetUp();
        const QDir from(QStringLiteral(OSTREL_FIXTURES "/app/syntax"));
        QDir().mkpath(programFile("syntax"));
        for (const QString &name :
             from.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            QFile::copy(from.filePath(name), programFile("syntax/" + name));
    }
    QString syntaxFile(const char *name) const
    {
        return QFileInfo(programFile(QStringLiteral("syntax/") + QLatin1String(name)))
            .absoluteFilePath();
    }
};

TEST_F(SyntaxSearch, FindsByNameFromTheEndOfTheFolder)
{
    struct Case {
        const char *name;
        QString fileName;
        const char *expected; // nullptr: not found
    } cases[] = {
        {"KOVRIN", {}, "b.xml"},                     // the last match wins; "none" is never taken
        {"kovrin", syntaxFile("a.xml"), "a.xml"},    // the stored file when its name fits
        {"Other", syntaxFile("a.xml"), "other.xml"}, // a file of another name is passed over
        {"Hidden", {}, nullptr},                     // invisible files are not loaded
        {"Missing", {}, nullptr},
        {"KOVRIN", "relative/a.xml", "b.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QFileInfo found = app->FindSyntaxFolderItem(c.name, c.fileName);
        if (c.expected)
            EXPECT_EQ(found.fileName(), c.expected);
        else
            EXPECT_TRUE(found.filePath().isEmpty()) << found.filePath().toStdString();
    }
    EXPECT_EQ(app->LoadSyntaxDefinitionFromFolderItem(QFileInfo()), nullptr);
    EXPECT_EQ(app->LoadSyntaxDefinitionFromFolderItem(QFileInfo(syntaxFile("too-new.xml"))),
              nullptr);
}

TEST_F(SyntaxSearch, LoadKeepsTheDefinitionOrEmptiesNameAndFile)
{
    restartWith("\n[Syntax Highlighter]\nSyntaxName=Other\n[Syntax Highlighter for Mac]\n"
                "SyntaxFilename=" +
                syntaxFile("a.xml").toUtf8() + "\n");
    ASSERT_NE(app->useSyntaxDefinition, nullptr);
    EXPECT_EQ(app->useSyntaxDefinition->Name(), "Other");
    EXPECT_EQ(app->useSyntaxName, "Other");
    // The stored path stays as it was: only a failed search empties it.
    EXPECT_EQ(app->useSyntaxFilename, syntaxFile("a.xml"));

    restartWith("\n[Syntax Highlighter]\nSyntaxName=Gone\n[Syntax Highlighter for Mac]\n"
                "SyntaxFilename=" +
                syntaxFile("a.xml").toUtf8() + "\n");
    EXPECT_EQ(app->useSyntaxDefinition, nullptr);
    EXPECT_EQ(app->useSyntaxName, "");
    EXPECT_EQ(app->useSyntaxFilename, "");
    ASSERT_TRUE(app->SaveOptions());
    const QByteArray written = readFile(preferences("ostrel.ini"));
    EXPECT_TRUE(written.contains("\nSyntaxName=\n"));
    EXPECT_TRUE(written.contains("\nSyntaxFilename=\n"));

    // With no settings file the KOVRIN definition of the folder is found.
    QFile::remove(preferences("ostrel.ini"));
    restart();
    ASSERT_NE(app->useSyntaxDefinition, nullptr);
    EXPECT_EQ(app->useSyntaxName, "KOVRIN");
}

} // namespace
