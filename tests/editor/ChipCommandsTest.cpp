// The editor window's chip commands run the chip operations on the window itself: Check
// Syntax with the stand-in compiler, the explorer heading, and Convert To Q2 with the real
// conversion.

#include "EditorFixture.h"
#include "FileContents.h"
#include "app/CrossPlatform.h"
#include "editfield/CodeEditField.h"
#include "navigation/EditFieldControls.h"
#include "navigation/MenuPresenter.h"
#include "navigation/TreeView.h"
#include "programming/KovrinEditorHost.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>

using namespace ostrel::test;

namespace
{

class ChipCommandsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        app->useKovrinType = QStringLiteral("08G2");
        // Files left by an earlier run would show up in runFolderEntries() and spoil the checks
        // that a run leaves nothing behind.
        CrossPlatform::RemoveTemporaryFiles();
        // The compiler is a separate program, so the log and scenario paths reach it through the
        // environment, which the child process inherits.
        qputenv("OSTREL_FAKE_LOG", QFile::encodeName(path("fake.log")));
        qputenv("OSTREL_FAKE_SCENARIO", QFile::encodeName(path("scenario")));
        const QString compilers = QDir(programFolder()).filePath("compiler_mac");
        QDir().mkpath(compilers);
        // The link's name has to match the chip type set above: "08G2" makes the program start
        // "kovrin08g2".
        QFile::link(QStringLiteral(OSTREL_FAKECOMPILER), compilers + "/kovrin08g2");
    }
    void TearDown() override
    {
        QDir(QDir(programFolder()).filePath("compiler_mac")).removeRecursively();
        // Environment variables belong to the whole process and would outlive this test.
        qunsetenv("OSTREL_FAKE_LOG");
        qunsetenv("OSTREL_FAKE_SCENARIO");
        CrossPlatform::RemoveTemporaryFiles();
        EditorFixture::TearDown();
    }

    KOVRINEditor *windowWith(const QString &text)
    {
        KOVRINEditor *window = newWindow();
        window->TestField()->setText(text);
        return window;
    }
    // Values of the log lines that start with the key and a tab, in the order they were written.
    // The value may contain tabs: the line "argv", tab, "x", tab, "-a" yields "x", tab, "-a".
    QStringList logged(const QString &key) const
    {
        QStringList found;
        for (const QString &line : QString::fromUtf8(readFile(path("fake.log"))).split(u'\n'))
            if (line.startsWith(key + u'\t'))
                found << line.mid(key.size() + 1);
        return found;
    }
    static QFileInfo temporary(const char *extension)
    {
        return CrossPlatform::File(QStringLiteral("temporary"), QString::fromLatin1(extension));
    }
    // Whatever stands in the folder of the temporary files, hidden entries included, so an empty
    // list means that the run cleaned up completely.
    static QStringList runFolderEntries()
    {
        return QDir(temporary(".bas").absolutePath())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    static QList<KOVRINEditor *> editors()
    {
        QList<KOVRINEditor *> found;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *editor = qobject_cast<KOVRINEditor *>(w))
                found << editor;
        return found;
    }
    // The first editor found that is not the given one, or null. Top-level widgets come in no
    // promised order, so the answer is definite only while at most two editors are open.
    static KOVRINEditor *otherEditor(KOVRINEditor *than)
    {
        for (KOVRINEditor *editor : editors())
            if (editor != than)
                return editor;
        return nullptr;
    }
};

TEST_F(ChipCommandsTest, CheckSyntaxCompilesTheWindowsTextAndFillsItsExplorer)
{
    KOVRINEditor *window = windowWith("main:\nsymbol led = b1\nA\nB");
    EXPECT_EQ(KOVRINEditor::menuItem("mnuKOVRIN_CheckSyntax")->shortcut(), QKeySequence(Qt::Key_F4));
    ASSERT_TRUE(window->runMenuAction("mnuKOVRIN_CheckSyntax"));

    const QString compiler = QDir(programFolder()).filePath("compiler_mac/kovrin08g2");
    // The log separates arguments by tabs, so the expected list is joined the same way. A single
    // entry also shows that the compiler ran just once.
    const QStringList argv = {compiler, "-a", "-p", "-l", "-s", temporary(".bas").absoluteFilePath()};
    EXPECT_EQ(logged("argv"), QStringList{argv.join(u'\t')});
    // The compiled file is the window's text with two line ends added, "B" becoming "B\n\n". The
    // log writes a line end as a backslash and an "n" to keep the value on one line.
    EXPECT_EQ(logged("bas"), QStringList{"main:\\nsymbol led = b1\\nA\\nB\\n\\n"});
    const QList<ShownMessage> shown = shownMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].text.startsWith("Syntax Check for KOVRIN-08G2 Successful\n\n"));
    EXPECT_EQ(shown[0].title, "Syntax Check Successful");
    EXPECT_EQ(shown[0].code, 64);
    EXPECT_GT(window->CodeExplorer()->ListCount(), 0);
    EXPECT_TRUE(window->chipHost().labelDict());
    ASSERT_TRUE(window->varNameList);
    // The map goes from variable to symbol, so "symbol led = b1" is found under "b1".
    EXPECT_EQ(window->varNameList->value("b1"), "led");
    EXPECT_TRUE(runFolderEntries().isEmpty());
    // The added line ends went into the temporary file only.
    EXPECT_EQ(window->TestField()->Text(), "main:\nsymbol led = b1\nA\nB");
}

// Picks one entry of every pop-up menu.
class ChoosingPresenter final : public MenuPresenter
{
public:
    explicit ChoosingPresenter(int entry) : entry(entry) {}
    // Answers at once without showing the menu, so no pop-up waits for input. An entry beyond the
    // end gives null, as if nothing had been chosen.
    QAction *exec(QMenu &menu, const QPoint &) override { return menu.actions().value(entry); }

private:
    int entry;
};

// The strip names the label list's first label, on whatever line the caret is, whether or not
// the syntax definition finds symbols in the text; a choice in its pop-up jumps and leaves no
// current symbol.
TEST_F(ChipCommandsTest, AfterCheckSyntaxTheStripNamesTheFirstLabelOnEveryLine)
{
    const QString program = QStringLiteral("main:\n  high 1\n  do\n    pause 10\n  loop\n"
                                           "  goto flash\nflash:\n  low 1\n  goto main\n");
    // The symbols flag is the expected outcome of the definition's own symbol search. The strip's
    // text has to be the same in both cases, since it comes from the label list.
    const struct {
        const char *name;
        std::shared_ptr<HighlightDefinition> definition;
        bool symbols;
    } definitions[] = {
        {"the program's definition", kovrinDefinition(), true},
        {"a definition without symbol patterns",
         definitionFrom(QStringLiteral(OSTREL_FIXTURES "/highlighter/comments.xml")), false},
    };
    for (const auto &d : definitions) {
        SCOPED_TRACE(d.name);
        // Set before the window is made, so that the new window works with this definition.
        app->useSyntaxDefinition = d.definition;
        KOVRINEditor *window = newWindow();
        CodeEditField &field = *window->TestField();
        ASSERT_TRUE(setTextHighlighted(field, program));
        EXPECT_EQ(field.SymbolCount() > 0, d.symbols);
        EditFieldControls &strip = *window->fieldInfo();
        EXPECT_EQ(strip.Text(), "Use Check Syntax to create label list");
        ASSERT_TRUE(window->runMenuAction("mnuKOVRIN_CheckSyntax"));
        ASSERT_TRUE(window->labelDict());
        // The keys are line numbers counted from 1, while the field counts from 0: "flash:" is key
        // 7 here and CaretLine() 6 below.
        ASSERT_EQ(*window->labelDict(), (std::map<int, QString>{{1, "main:"}, {7, "flash:"}}));

        for (int line = 0; line < field.LineCount(); ++line) {
            field.setSelStart(field.CharPosAtLineNum(line));
            EXPECT_EQ(strip.Text(), "main:") << "line " << line + 1;
        }

        // Choosing flash: in the strip's own pop-up.
        field.setSelStart(field.CharPosAtLineNum(1));
        strip.grab(); // a paint measures the label area
        // Entry 1 is the second label, "flash:". The caret was put on the second line first, so
        // the jump can be seen.
        MenuPresenter::set(std::make_unique<ChoosingPresenter>(1));
        EXPECT_TRUE(strip.Event_MouseDown(strip.selectionInfoWidth(), 5));
        // The presenter is global and would go on answering pop-ups in the next round and in later
        // tests.
        MenuPresenter::set(nullptr);
        EXPECT_EQ(field.CaretLine(), 6);
        EXPECT_EQ(strip.Text(), "main:");
        EXPECT_FALSE(strip.currentSymbol());
        // The next round needs a new window, whose strip shows the hint again and has no label
        // list yet.
        closeAllEditors();
    }
}

TEST_F(ChipCommandsTest, ACompileErrorSelectsItsLineInTheWindow)
{
    KOVRINEditor *window = windowWith("A\nerror bad thing\nB");
    window->runMenuAction("mnuKOVRIN_CheckSyntax");
    CodeEditField &field = *window->TestField();
    EXPECT_EQ(field.SelStart(), field.CharPosAtLineNum(1));
    EXPECT_EQ(field.SelText(), "error bad thing");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_NE(shownMessages()[0].text.indexOf("bad thing"), -1);
}

TEST_F(ChipCommandsTest, TheExplorerHeadingFillsTheExplorerSilently)
{
    KOVRINEditor *window = windowWith("main:\nA");
    EXPECT_EQ(window->CodeExplorer()->ListCount(), 0);
    // Emits the header's click signal directly, which needs no mouse position or shown window.
    emit window->CodeExplorer()->horizontalHeader()->sectionClicked(0);
    // The heading runs the same compile as the menu command, once, but leaves out the message
    // about success.
    EXPECT_EQ(logged("argv").size(), 1);
    EXPECT_GT(window->CodeExplorer()->ListCount(), 0);
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(ChipCommandsTest, ConvertInTheWindowOpensTheResultAsAChangedUntitledDocument)
{
    app->useQ2ConvertOptions = "-20Q2";
    KOVRINEditor *window = windowWith("#kovrin 08G2\n' note\n");
    bool showedStoredChoice = false;
    // Runs while the dialog is open. The stored "-20Q2" should have checked optConvert3; the null
    // test turns a missing button into a failed check further down instead of a crash here.
    scriptModalWindows({[&](QDialog &dialog) {
        auto *choice = dialog.findChild<QAbstractButton *>("optConvert3");
        showedStoredChoice = choice && choice->isChecked();
        dialog.findChild<QAbstractButton *>("btnConvert")->click();
    }});
    // Answers the question asked after the conversion. With this answer the chip type becomes
    // 20Q2, whereas the direct conversion in the next test asks nothing and leaves 08G2.
    scriptAnswers({6});
    window->runMenuAction("mnuWizards_ConvertToQ2");

    EXPECT_TRUE(showedStoredChoice);
    KOVRINEditor *result = otherEditor(window);
    ASSERT_TRUE(result);
    // Without a file and marked as changed, the result exists only in its window until the user
    // saves it.
    EXPECT_FALSE(result->fileDescription.has_value());
    EXPECT_TRUE(result->TextHasChanged());
    EXPECT_NE(result->TestField()->Text().indexOf("' note"), -1);
    EXPECT_EQ(app->useKovrinType, "20Q2");
    EXPECT_TRUE(runFolderEntries().isEmpty());
    EXPECT_EQ(window->TestField()->Text(), "#kovrin 08G2\n' note\n");
}

TEST_F(ChipCommandsTest, ConvertMendsTheAboutAndDirectSwitches)
{
    KOVRINEditor *window = windowWith("' note\n");

    // "-ABOUT" writes only the version: nothing is stored, asked or opened.
    app->useQ2ConvertOptions = "-ABOUT -28Q2";
    window->runMenuAction("mnuWizards_ConvertToQ2");
    // One editor here also means that the window found after the second conversion can only be its
    // result.
    EXPECT_EQ(editors().size(), 1);
    EXPECT_EQ(app->useQ2ConvertOptions, "-ABOUT -28Q2");
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(app->useKovrinType, "08G2");

    // The direct conversion's result opens, with nothing stored and no question.
    app->useQ2ConvertOptions = "-NOPOPUP-20Q2";
    window->runMenuAction("mnuWizards_ConvertToQ2");
    KOVRINEditor *result = otherEditor(window);
    ASSERT_TRUE(result);
    EXPECT_NE(result->TestField()->Text().indexOf("' note"), -1);
    EXPECT_EQ(app->useQ2ConvertOptions, "-NOPOPUP-20Q2");
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(app->useKovrinType, "08G2");
    EXPECT_TRUE(runFolderEntries().isEmpty());
}

TEST_F(ChipCommandsTest, ConvertOpensNothingWhenAFolderStandsInTheResultsPlace)
{
    KOVRINEditor *window = windowWith("' note\n");
    const QString result = temporary(".bq2").absoluteFilePath();
    // A folder with the result's name keeps the conversion from writing its file there, so the
    // failure path runs without any change to permissions.
    ASSERT_TRUE(QDir().mkpath(result));
    app->useQ2ConvertOptions = "-NOPOPUP";
    window->runMenuAction("mnuWizards_ConvertToQ2");
    EXPECT_EQ(editors().size(), 1);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.startsWith("Cannot convert file '"));
    // Removed by the test itself, so that the next conversion finds the name free.
    QDir(result).removeRecursively();
}

} // namespace
