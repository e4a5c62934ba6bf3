// The Colors page's syntax definition choice and its Colors button, against real edit
// controls. The pop-up is filled here as the window's loading fills it: "None", then one row
// per definition of the syntax folder, tagged with its file's path.

#include "OptionsFixture.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/CodeEditField.h"
#include "editfield/CodeEditFieldEvents.h"
#include "options/SyntaxColors.h"
#include "platformgui/Beep.h"
#include "platformgui/PageSetupDefaults.h"
#include "syntax/HighlightContext.h"
#include "syntax/HighlightDefinition.h"

#include "EventLoop.h"
#include "FileContents.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTreeWidget>

namespace
{

using namespace ostrel::test;
using OptionControls::ownEnabled;

// Keeps the tests silent wherever the code under test would beep.
class QuietBeep final : public platform::Beep
{
public:
    void beep() override {}
};

// Gives a fixed page width, so the edit control does not depend on the printer setup of the
// machine.
class Page final : public platform::PageSetupDefaults
{
public:
    int Width() const override { return 612; }
};

// The for line has index 2 counting from 0 and opens the block that the folding test collapses.
// The word "high" is also the one keyword of the small definitions written below, so a colour
// change there has something to show on.
const char *const Program = "' the blink\n"
                            "main:\n"
                            "\tfor b0 = 1 to 10\n"
                            "\t\thigh B.1\n"
                            "\t\tpause 500\n"
                            "\tnext b0\n"
                            "\tgoto main\n";

// An editor window as the options window sees it: its edit control and one more control.
class EditorWindow final : public OptionsCaller
{
public:
    // Both controls are children of the window and are deleted with it. The completion signal is
    // connected before the field is opened and given its text, so no completion is missed. The
    // field and the line edit lie side by side without overlapping.
    EditorWindow()
    {
        window.resize(480, 200);
        field = new CodeEditField(&window);
        field->setGeometry(0, 0, 400, 200);
        other = new QLineEdit(&window);
        other->setGeometry(400, 0, 80, 24);
        QObject::connect(field->events(), &CodeEditFieldEvents::HighlightingComplete,
                         [this] { highlighted = true; });
        field->open();
        field->setTextFont(QStringLiteral("DejaVu Sans"));
        field->setTextSize(14);
        field->setBackColor(QColor(0xFF, 0xFF, 0xFF));
        field->setTextColor(QColor(0, 0, 0));
        field->setText(QString::fromLatin1(Program));
        window.show();
    }
    QObject *hostObject() override { return &window; }
    QWidget *editorWindow() override { return nullptr; }
    CodeEditField *TestField() override { return field; }
    void MacRepaintThingsAfterOptionsForm() override {}

    // The flag is cleared before the definition is set, so a completion left over from earlier
    // cannot end the wait, while one that arrives during the call still counts.
    void showDefinition(const std::shared_ptr<HighlightDefinition> &definition)
    {
        highlighted = false;
        field->setSyntaxDefinition(definition);
        waitForHighlighting();
    }
    // Expects a highlighting run that is still to finish or has finished since the flag was last
    // cleared; without one the wait ends in a failed expectation. The lines are then invalidated
    // and drawn again, so that frame() shows the new colours when pixels are counted.
    void waitForHighlighting()
    {
        runEventsUntil([this] { return highlighted; });
        EXPECT_TRUE(highlighted);
        highlighted = false;
        field->InvalidateAllLines();
        field->Redraw(false);
    }
    // Counts exact matches only. Smoothed glyph edges are blended with the background and do not
    // count, so callers compare with zero and not with a precise number.
    int pixelsOf(const QColor &color) const
    {
        const QImage &image = field->frame();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == color;
        return count;
    }

    QWidget window;
    CodeEditField *field = nullptr;
    QLineEdit *other = nullptr;
    bool highlighted = false;
};

class SyntaxChoiceTest : public OptionsTest
{
protected:
    // The order is needed: the files must exist before the definition is loaded, the definition
    // before the editor shows it, and the window and its caller before the pop-up is filled. The
    // editor and the settings share one definition object at the start, which several tests
    // compare by pointer.
    void SetUp() override
    {
        OptionsTest::SetUp();
        platform::Beep::set(std::make_unique<QuietBeep>());
        platform::PageSetupDefaults::set(std::make_unique<Page>());
        setProgramFolder(folder.path());
        QDir(folder.path()).mkdir(QStringLiteral("syntax"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(OSTREL_SOURCE_DIR "/resources/syntax/KOVRIN.xml"),
                                inSyntax("KOVRIN.xml")));
        writeDefinition("Plain.xml", "Plain");
        // Two files with the same definition name give two rows reading "Twin", for the test of
        // duplicates.
        writeDefinition("Twin1.xml", "Twin");
        writeDefinition("Twin2.xml", "Twin");
        app->useSyntaxName = QStringLiteral("KOVRIN");
        app->useSyntaxFilename = inSyntax("KOVRIN.xml");
        app->useSyntaxDefinition =
            app->LoadSyntaxDefinitionFromFolderItem(QFileInfo(inSyntax("KOVRIN.xml")));
        ASSERT_TRUE(app->useSyntaxDefinition);
        editor = std::make_unique<EditorWindow>();
        editor->showDefinition(app->useSyntaxDefinition);
        window = KOVRINOptions::instance();
        window->setCalledByForm(editor.get());
        fillSyntaxPopup();
    }
    // A test that called closeOptions() has already destroyed the window, and the guarded pointer
    // is then null. Otherwise the window is closed and deleted here before its caller, the editor,
    // goes away. The beep and page doubles are taken out after the controls that may use them.
    void TearDown() override
    {
        if (window)
            window->close();
        flushDeletes();
        editor.reset();
        platform::Beep::set(nullptr);
        platform::PageSetupDefaults::set(nullptr);
        OptionsTest::TearDown();
    }

    // An empty name gives the syntax folder itself, which is what the pop-up filling lists.
    QString inSyntax(const QString &name) const
    {
        return QDir(folder.path()).filePath(QStringLiteral("syntax/") + name);
    }
    // Writes a definition with a single context, "Word", coloured 0xFF and without block markers,
    // so choosing it turns collapsing off. An existing file is replaced.
    void writeDefinition(const char *file, const char *name)
    {
        QFile out(inSyntax(QString::fromLatin1(file)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray("<highlightDefinition version=\"1.2\"><name>") + name +
                  "</name><contexts><highlightContext name=\"Word\" highlightColor=\"#FF\">"
                  "<keywords><string>high</string></keywords></highlightContext></contexts>"
                  "</highlightDefinition>\n");
    }

    void fillSyntaxPopup()
    {
        PopupMenu *pop = window->Colors_popSyntax();
        {
            // The first item added to an empty combo box becomes current by itself; with signals
            // blocked, that does not pass for a user choosing "None".
            const QSignalBlocker quiet(pop);
            pop->clear();
            pop->addItem(QStringLiteral("None"));
            // Sorting by file name fixes the row order: None, KOVRIN, Plain, then the two Twin
            // rows. A file that yields no definition gets no row.
            const QFileInfoList files =
                QDir(inSyntax(QString())).entryInfoList(QDir::Files, QDir::Name);
            for (const QFileInfo &file : files)
                if (const auto d = app->LoadSyntaxDefinitionFromFolderItem(file))
                    pop->addItem(d->Name(), file.absoluteFilePath());
            // Leaves nothing selected, so the selection after this block is a real change and is
            // announced with signals on again.
            pop->setCurrentIndex(-1);
        }
        pop->setCurrentIndex(pop->findText(app->useSyntaxName, Qt::MatchFixedString));
        window->Colors_btnSyntaxColors()->setEnabled(true);
    }
    // Matches the whole text without regard to case and takes the first such row. Choosing the row
    // that is already current changes nothing and so emits no signal; tests that want a file read
    // again go to another row first.
    void choose(const QString &text)
    {
        const int row = window->Colors_popSyntax()->findText(text, Qt::MatchFixedString);
        ASSERT_GE(row, 0) << text.toStdString();
        window->Colors_popSyntax()->setCurrentIndex(row);
    }
    // Writes a row as its text, a bar and the file name, such as "Twin|Twin1.xml". A row without a
    // path, like "None", ends at the bar.
    QStringList rows() const
    {
        QStringList texts;
        PopupMenu *pop = window->Colors_popSyntax();
        for (int i = 0; i < pop->count(); ++i)
            texts.append(pop->itemText(i) + QStringLiteral("|") +
                         QFileInfo(pop->itemData(i).toString()).fileName());
        return texts;
    }
    QString selected() const { return window->Colors_popSyntax()->currentText(); }
    // Closes the options window: the settings model then holds the working copies.
    void closeOptions()
    {
        window->close();
        flushDeletes();
    }
    CodeEditField &field() { return *editor->field; }

    // The Colors button, with the syntax-colours window driven by step while it is shown.
    void pressColors(const std::function<void(SyntaxColors &)> &step)
    {
        // The script is set before the click, because the click runs the modal window and returns
        // after it has closed. The cast to QWidget reaches the plain show(), since SyntaxColors
        // has a show of its own that gives an answer.
        scriptModalWindows({[step](QDialog &shown) {
            auto &colors = static_cast<SyntaxColors &>(shown);
            static_cast<QWidget &>(colors).show();
            step(colors);
            colors.close();
        }});
        window->Colors_btnSyntaxColors()->click();
    }
    // Looks through the nested rows as well, comparing the first column exactly, and gives null
    // when there is no such row.
    static QTreeWidgetItem *rowNamed(SyntaxColors &w, const QString &name)
    {
        const auto found =
            w.definitionColors()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Flips column 3 whichever way it stood, so the call is a change whatever the definition's
    // file says.
    static void toggleBold(SyntaxColors &w, const QString &row)
    {
        QTreeWidgetItem *item = rowNamed(w, row);
        ASSERT_TRUE(item);
        item->setCheckState(3, item->checkState(3) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // Chooses a colour the way a user does, with a click on the row's colour column. The row is
    // scrolled into view first, since its rectangle is given in viewport coordinates. The answer
    // must be scripted before the click, and the earlier number of colour choices is noted so the
    // wait ends with this choice and not an old one.
    static void pickColour(SyntaxColors &w, const QString &row, const QColor &colour)
    {
        QTreeWidget &list = *w.definitionColors();
        QTreeWidgetItem *item = rowNamed(w, row);
        ASSERT_TRUE(item);
        list.scrollToItem(item);
        const QRect r = list.visualItemRect(item);
        const int before = colorChoices().size();
        scriptColorChoices({colour});
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(list.header()->sectionViewportPosition(1) + 20, r.center().y()));
        runEventsUntil([&] { return colorChoices().size() > before; });
    }

    QTemporaryDir folder;
    std::unique_ptr<EditorWindow> editor;
    // Becomes null when the window is deleted, which is how TearDown knows whether there is
    // anything left to close.
    QPointer<KOVRINOptions> window;
};

TEST_F(SyntaxChoiceTest, NoneGivesPlainTextWithoutFoldsAndTheFocusInTheCaller)
{
    // Folds a block, moves the focus to the other control and ticks the box, so that the fold, the
    // focus and the tick all have something to lose when "None" is chosen.
    field().setEnableLineFoldings(true);
    field().ToggleLineFold(2);
    ASSERT_GT(field().lines()->invisibleLines(), 0);
    editor->other->setFocus();
    window->Editor_chkEnableCollapsingBlocks()->setChecked(true);

    choose(QStringLiteral("None"));
    EXPECT_FALSE(field().SyntaxDefinition());
    EXPECT_FALSE(field().EnableLineFoldings());
    EXPECT_EQ(field().lines()->invisibleLines(), 0);
    EXPECT_FALSE(ownEnabled(window->Colors_btnSyntaxColors()));
    EXPECT_FALSE(window->Editor_chkEnableCollapsingBlocks()->isChecked());
    EXPECT_EQ(editor->window.focusWidget(), &field());

    closeOptions();
    EXPECT_EQ(app->useSyntaxName, "None");
    EXPECT_EQ(app->useSyntaxFilename, "");
    EXPECT_FALSE(app->useSyntaxDefinition);
}

// Goes to the definition without markers first, so that the return to KOVRIN has to turn
// collapsing on again rather than find it on.
TEST_F(SyntaxChoiceTest, BlockMarkersTurnCollapsingOnAndTheirAbsenceOff)
{
    choose(QStringLiteral("Plain"));
    EXPECT_FALSE(window->Editor_chkEnableCollapsingBlocks()->isChecked());
    EXPECT_FALSE(field().EnableLineFoldings());
    ASSERT_TRUE(field().SyntaxDefinition());
    EXPECT_EQ(field().SyntaxDefinition()->Name(), "Plain");
    EXPECT_TRUE(ownEnabled(window->Colors_btnSyntaxColors()));

    choose(QStringLiteral("KOVRIN"));
    EXPECT_TRUE(window->Editor_chkEnableCollapsingBlocks()->isChecked());
    EXPECT_TRUE(field().EnableLineFoldings());
    EXPECT_EQ(field().SyntaxDefinition()->Name(), "KOVRIN");
    // A definition chosen is read from its file, not the settings model's object.
    EXPECT_NE(field().SyntaxDefinition(), app->useSyntaxDefinition);

    closeOptions();
    EXPECT_EQ(app->useSyntaxName, "KOVRIN");
    EXPECT_EQ(app->useSyntaxFilename, inSyntax("KOVRIN.xml"));
}

TEST_F(SyntaxChoiceTest, ChoosingARowAgainReadsItsFileAfresh)
{
    choose(QStringLiteral("Plain"));
    const auto first = field().SyntaxDefinition();
    // Changes just the object in memory; the file still says 0xFF. Finding 0xFF after coming back
    // to the row shows a new reading and not a kept object.
    first->Contexts().first()->setHighlightColor(0x123456);
    choose(QStringLiteral("KOVRIN"));
    choose(QStringLiteral("Plain"));
    const auto again = field().SyntaxDefinition();
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->Contexts().first()->HighlightColor(), 0xFF);
}

TEST_F(SyntaxChoiceTest, ARowWhoseFileWentOrBrokeSinceLoadingGivesNoDefinitionAndNoMessage)
{
    // The second round writes the file anew after the first has removed it, this time cut off
    // inside its contexts. Both must end in the same quiet state, with no definition, no folding
    // and the button off.
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "removed" : "damaged");
        choose(QStringLiteral("KOVRIN"));
        clearMessages();
        if (removed) {
            ASSERT_TRUE(QFile::remove(inSyntax("Plain.xml")));
        } else {
            // The file closes at the end of this block, so the broken text is on disk before the
            // row is chosen.
            QFile out(inSyntax("Plain.xml"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("<highlightDefinition><name>Plain</name><contexts>");
        }
        choose(QStringLiteral("Plain"));
        EXPECT_TRUE(shownMessages().isEmpty());
        EXPECT_FALSE(field().SyntaxDefinition());
        EXPECT_FALSE(field().EnableLineFoldings());
        EXPECT_FALSE(ownEnabled(window->Colors_btnSyntaxColors()));
        EXPECT_FALSE(window->Editor_chkEnableCollapsingBlocks()->isChecked());
        // Back to a working definition for the next round.
        choose(QStringLiteral("None"));
    }
    choose(QStringLiteral("Plain"));
    closeOptions();
    // The name and path of the chosen row are stored even though its file gave no definition.
    EXPECT_EQ(app->useSyntaxName, "Plain");
    EXPECT_EQ(app->useSyntaxFilename, inSyntax("Plain.xml"));
    EXPECT_FALSE(app->useSyntaxDefinition);
}

TEST_F(SyntaxChoiceTest, APressWithoutAWorkingDefinitionDoesNothing)
{
    choose(QStringLiteral("None"));
    // Choosing "None" has turned the button off, and a disabled button ignores clicks. Turning it
    // on by hand lets the press through, so the missing definition alone has to stop the window.
    window->Colors_btnSyntaxColors()->setEnabled(true);
    window->Colors_btnSyntaxColors()->click();
    EXPECT_TRUE(shownModalWindows().isEmpty());
}

TEST_F(SyntaxChoiceTest, AChangeAndASaveAppendTheSavedNameAndSelectIt)
{
    const QString saved = inSyntax("KOVRIN (Modified).xml");
    scriptFileChoices({saved});
    const QStringList before = rows();
    pressColors([](SyntaxColors &w) {
        toggleBold(w, QStringLiteral("Command"));
        w.btnSave()->click();
    });
    // No row had the new name, so exactly one is added at the end. The definition takes its name
    // from the chosen file, without the extension.
    EXPECT_EQ(rows(), before + QStringList{"KOVRIN (Modified)|KOVRIN (Modified).xml"});
    EXPECT_EQ(selected(), "KOVRIN (Modified)");
    EXPECT_TRUE(ownEnabled(window->Colors_btnSyntaxColors()));
    // The edited object stays the working one; it is not read again from the saved file.
    EXPECT_EQ(field().SyntaxDefinition(), app->useSyntaxDefinition);
    EXPECT_EQ(app->useSyntaxDefinition->Name(), "KOVRIN (Modified)");

    // Another row, then this one again: the saved file is read.
    choose(QStringLiteral("Plain"));
    choose(QStringLiteral("KOVRIN (Modified)"));
    ASSERT_TRUE(field().SyntaxDefinition());
    EXPECT_NE(field().SyntaxDefinition(), app->useSyntaxDefinition);
    EXPECT_EQ(field().SyntaxDefinition()->Name(), "KOVRIN (Modified)");

    closeOptions();
    EXPECT_EQ(app->useSyntaxName, "KOVRIN (Modified)");
    EXPECT_EQ(app->useSyntaxFilename, saved);
}

// The file is saved outside the syntax folder. "Twin|Twin1.xml" and "Twin|Twin2.xml" both turn
// into "Twin|Twin.xml" and no row is added; the last of them, index 4, becomes the selected one.
TEST_F(SyntaxChoiceTest, EveryRowOfTheSavedNameTakesTheSavedFileAndTheLastIsSelected)
{
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("Twin.xml"));
    scriptFileChoices({saved});
    const int count = window->Colors_popSyntax()->count();
    pressColors([](SyntaxColors &w) {
        toggleBold(w, QStringLiteral("Command"));
        w.btnSave()->click();
    });
    EXPECT_EQ(window->Colors_popSyntax()->count(), count);
    const QStringList texts = rows();
    EXPECT_EQ(texts.filter(QStringLiteral("Twin|Twin.xml")).size(), 2);
    const int last = int(texts.lastIndexOf(QStringLiteral("Twin|Twin.xml")));
    EXPECT_EQ(window->Colors_popSyntax()->currentIndex(), last);
    closeOptions();
    EXPECT_EQ(app->useSyntaxName, "Twin");
    EXPECT_EQ(app->useSyntaxFilename, saved);
}

TEST_F(SyntaxChoiceTest, ASaveUnderTheSelectedRowsNameOrASaveAloneChangesNoRow)
{
    const QStringList before = rows();
    // Saved without a change: show answers false and nothing follows.
    scriptFileChoices({inSyntax("Elsewhere.xml")});
    pressColors([](SyntaxColors &w) { w.btnSave()->click(); });
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(selected(), "KOVRIN");
    // Changed and saved under a name equal to the selected row's, in another letter case.
    scriptFileChoices({QDir(folder.path()).filePath(QStringLiteral("kovrin.XML"))});
    pressColors([](SyntaxColors &w) {
        toggleBold(w, QStringLiteral("Command"));
        w.btnSave()->click();
    });
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(selected(), "KOVRIN");
    closeOptions();
    EXPECT_EQ(app->useSyntaxFilename, inSyntax("KOVRIN.xml"));
}

TEST_F(SyntaxChoiceTest, AFailedSaveLeavesTheRowsAndTheWorkingCopies)
{
    // An ordinary file used as if it were a folder makes the save fail on any system, without
    // relying on access rights.
    const QString regular = QDir(folder.path()).filePath(QStringLiteral("regular"));
    QFile file(regular);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList before = rows();
    scriptFileChoices({regular + QStringLiteral("/KOVRIN (Modified).xml")});
    pressColors([](SyntaxColors &w) {
        toggleBold(w, QStringLiteral("Command"));
        w.btnSave()->click();
    });
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Error saving");
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(selected(), "KOVRIN");
    // The new name must not stay on the shared object after the failure, or the settings would
    // name a definition that was not written.
    EXPECT_EQ(app->useSyntaxDefinition->Name(), "KOVRIN");
    closeOptions();
    EXPECT_EQ(app->useSyntaxName, "KOVRIN");
    EXPECT_EQ(app->useSyntaxFilename, inSyntax("KOVRIN.xml"));
}

TEST_F(SyntaxChoiceTest, AColourEditKeepsLiveChangesAndRecoloursEveryControlSharingTheObject)
{
    // A second editor showing the same object, but not the caller of the options window, to see
    // that the colour reaches it too.
    EditorWindow second;
    second.showDefinition(app->useSyntaxDefinition);
    // A live change of the Colors page: the caller's background, not yet in the settings.
    const QColor cyan(0x00, 0xFF, 0xFF);
    field().setBackColor(cyan);
    const QColor magenta(0xFF, 0x00, 0xFF);
    // Makes sure the colour is not there beforehand, so the later count can only come from the
    // edit.
    ASSERT_EQ(editor->pixelsOf(magenta), 0);
    const QStringList before = rows();

    pressColors([&](SyntaxColors &w) { pickColour(w, QStringLiteral("Command"), magenta); });
    // The edit sets off a new highlighting run in both controls, and each has to be waited for
    // before its pixels are counted.
    editor->waitForHighlighting();
    second.waitForHighlighting();

    EXPECT_GT(editor->pixelsOf(magenta), 0);
    EXPECT_GT(second.pixelsOf(magenta), 0);
    EXPECT_EQ(field().BackColor(), cyan);
    // A point near the lower right corner of the 400 by 200 field, away from the short text, where
    // the background shows.
    EXPECT_EQ(field().frame().pixelColor(380, 190), cyan);
    EXPECT_EQ(field().SyntaxDefinition(), app->useSyntaxDefinition);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(selected(), "KOVRIN");
}

TEST_F(SyntaxChoiceTest, AColourEditOfAChosenDefinitionLeavesItInTheCaller)
{
    choose(QStringLiteral("Plain"));
    const auto chosen = field().SyntaxDefinition();
    // Uses up the completion caused by the choice itself, so the wait after the colour edit cannot
    // be satisfied by it.
    editor->waitForHighlighting();
    const QColor magenta(0xFF, 0x00, 0xFF);
    pressColors([&](SyntaxColors &w) { pickColour(w, QStringLiteral("Word"), magenta); });
    editor->waitForHighlighting();
    EXPECT_EQ(field().SyntaxDefinition(), chosen);
    EXPECT_GT(editor->pixelsOf(magenta), 0);
    EXPECT_EQ(selected(), "Plain");
    closeOptions();
    EXPECT_EQ(app->useSyntaxName, "Plain");
    // Closing hands the settings the very object that was chosen and edited, not a new reading of
    // its file, so the colour change is kept with it.
    EXPECT_EQ(app->useSyntaxDefinition, chosen);
}

} // namespace
