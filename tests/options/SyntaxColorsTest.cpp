/*
 * Drives the SyntaxColors dialog as a user would and checks its layout, its clicks and the files
 * it saves. Definitions are parsed from XML text, and showWith hands one to the window together
 * with a step that runs while the window is on screen. Answers for the colour and file choosers
 * are scripted before the click that needs them, and what was asked is read back afterwards. Edits
 * reach the shared definition directly, so a test that examines the model keeps its own pointer to
 * it. Values that exist just while the window is open are copied out inside the step.
 */
#include "OptionsFixture.h"

#include "options/SyntaxColors.h"
#include "syntax/HighlightContext.h"
#include "syntax/HighlightDefinition.h"

#include "EventLoop.h"
#include "FileContents.h"
#include "WithoutFileOverride.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace
{

using namespace ostrel::test;

// Three levels; every context read from a file also holds the whitespace context, which is
// the only child of "Leaf" and "Plain".
const char *const ThreeLevels = R"(<?xml version="1.0" encoding="UTF-8"?>
<highlightDefinition version="1.2">
	<name>Levels</name>
	<contexts defaultColor="#0" caseSensitive="no">
		<highlightContext name="Top" highlightColor="#FF0000" backgroundColor="#FFFF00">
			<startRegEx>&lt;&lt;</startRegEx>
			<endRegEx>&gt;&gt;</endRegEx>
			<highlightContext name="Middle" highlightColor="#00FF00" bold="true">
				<startRegEx>\[</startRegEx>
				<endRegEx>\]</endRegEx>
				<highlightContext name="Leaf" highlightColor="#0000FF" italic="true">
					<entryRegEx>x</entryRegEx>
				</highlightContext>
			</highlightContext>
			<highlightContext name="Sibling" highlightColor="#123456">
				<entryRegEx>y</entryRegEx>
			</highlightContext>
		</highlightContext>
		<highlightContext name="Plain" highlightColor="#654321" underline="true">
			<keywords>
				<string>if</string>
			</keywords>
		</highlightContext>
	</contexts>
</highlightDefinition>
)";

std::shared_ptr<HighlightDefinition> threeLevels()
{
    auto definition = std::make_shared<HighlightDefinition>();
    // A helper that returns a value cannot use ASSERT_TRUE, since GoogleTest's fatal checks need a
    // void function. A failed parse is therefore reported, and the definition is still returned.
    EXPECT_TRUE(definition->LoadFromXml(QString::fromUtf8(ThreeLevels)));
    return definition;
}

// A definition that parses but whose contexts element is empty, for the layout with no rows at
// all.
std::shared_ptr<HighlightDefinition> withoutContexts()
{
    auto definition = std::make_shared<HighlightDefinition>();
    EXPECT_TRUE(definition->LoadFromXml(
        QStringLiteral("<highlightDefinition "
                       "version=\"1.2\"><name>Empty</name><contexts/></highlightDefinition>")));
    return definition;
}

// Returns the first row with exactly this text in column 0, or null when there is none. Callers
// mostly dereference the result at once, so the name has to exist and its parent must be expanded:
// a collapsed row drops its children.
QTreeWidgetItem *rowNamed(QTreeWidget &list, const QString &name)
{
    // Without MatchRecursive findItems looks at top-level rows alone, and "Middle" or "Leaf" would
    // not be found.
    const auto found = list.findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

// Every row of the list, depth first, with its depth.
QStringList rowsShown(QTreeWidget &list)
{
    QStringList rows;
    // A std::function rather than auto, because the lambda calls itself by name through the
    // captured reference.
    std::function<void(QTreeWidgetItem *, int)> visit = [&](QTreeWidgetItem *row, int depth) {
        // One dash per level and a plus for an open row: "Middle", one level down and expanded,
        // becomes "-Middle+", while the childless "Leaf" below it is "--Leaf".
        rows.append(QString(depth, QLatin1Char('-')) + row->text(0) +
                    (row->isExpanded() ? QStringLiteral("+") : QString()));
        for (int i = 0; i < row->childCount(); ++i)
            visit(row->child(i), depth + 1);
    };
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        visit(list.topLevelItem(i), 0);
    return rows;
}

// The window height expected for a number of visible rows: 24 pixels for each row, 24 more for the
// heading and 52 for the button strip. Five rows give 24 * 6 + 52 = 196, two give 124 and none
// gives 76.
int heightFor(int rows)
{
    return 24 * (rows + 1) + 52;
}

// Runs show() with one scripted step while the window is "shown".
bool showWith(SyntaxColors &window, const std::shared_ptr<HighlightDefinition> &definition,
              const std::function<void(SyntaxColors &)> &step)
{
    // The step captures by reference, which works because the scripted window runs inside the show
    // call below, before these references go out of scope.
    scriptModalWindows({[&](QDialog &shown) {
        auto &colors = static_cast<SyntaxColors &>(shown);
        // SyntaxColors declares its own show with a definition, which hides QWidget::show. The
        // cast reaches the plain one, which puts the window on screen without starting another
        // modal round.
        static_cast<QWidget &>(colors).show();
        // Clicks, grabs and item rectangles need a window that is really laid out and exposed, so
        // the step waits for that.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&colors));
        step(colors);
        colors.close();
    }});
    // True when the user changed a colour or a style. Saving alone does not count, as the saving
    // tests check.
    return window.show(definition);
}

// The centre of a cell of a row, in the list's viewport.
QPoint cellCentre(QTreeWidget &list, QTreeWidgetItem *row, int column)
{
    // The row's rectangle supplies the vertical centre and the heading supplies the horizontal
    // one, since the rectangle describes the row and not one column. For column 1, which is 40
    // wide, x is its left edge plus 20.
    const QRect r = list.visualItemRect(row);
    const int left = list.header()->sectionViewportPosition(column);
    return QPoint(left + list.header()->sectionSize(column) / 2, r.center().y());
}

void pressCell(QTreeWidget &list, QTreeWidgetItem *row, int column)
{
    // Item views receive their mouse events through the viewport, and cellCentre answers in the
    // viewport's coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      cellCentre(list, row, column));
}

class SyntaxColorsTest : public OptionsTest
{
protected:
    // GoogleTest builds a new fixture for each test, so this member is constructed before the test
    // body and destroyed after it.
    FreshDoubles doubles;
};

TEST_F(SyntaxColorsTest, ListsEveryContextExpandedDepthFirstWithoutTheWhitespaceRows)
{
    SyntaxColors window;
    QStringList rows;
    int height = 0;
    const bool changed = showWith(window, threeLevels(), [&](SyntaxColors &w) {
        // Rows and height are taken while the window is open. The geometry checks further down
        // read the window after it closed, which works because the object outlives show.
        rows = rowsShown(*w.definitionColors());
        height = w.height();
    });
    EXPECT_FALSE(changed);
    // Leaf and Plain hold only the whitespace context: plain rows, not folders.
    EXPECT_EQ(rows, (QStringList{"Top+", "-Middle+", "--Leaf", "-Sibling", "Plain"}));
    EXPECT_EQ(height, heightFor(5));
    EXPECT_EQ(window.width(), 278);
    EXPECT_EQ(window.windowTitle(), "Levels");
    QTreeWidget &list = *window.definitionColors();
    EXPECT_EQ(rowNamed(list, "Leaf")->childIndicatorPolicy(),
              QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // Columns 3, 4 and 5 are the bold, italic and underline boxes. Each is checked on the context
    // that sets that style in the XML, and "Plain" also shows that an unset style stays unchecked.
    EXPECT_EQ(rowNamed(list, "Middle")->checkState(3), Qt::Checked);
    EXPECT_EQ(rowNamed(list, "Leaf")->checkState(4), Qt::Checked);
    EXPECT_EQ(rowNamed(list, "Plain")->checkState(5), Qt::Checked);
    EXPECT_EQ(rowNamed(list, "Plain")->checkState(3), Qt::Unchecked);
    // The buttons sit in the strip below the list.
    EXPECT_EQ(window.btnOk()->geometry(), QRect(145, heightFor(5) - 40, 80, 26));
    EXPECT_EQ(window.btnSave()->geometry(), QRect(53, heightFor(5) - 40, 80, 26));
    // The list takes what the strip leaves: 196 - 52 = 144 pixels, which is the heading and five
    // rows of 24 with nothing to scroll.
    EXPECT_EQ(list.geometry(), QRect(0, 0, 278, heightFor(5) - 52));
    EXPECT_TRUE(window.btnOk()->isDefault());
    // A QPushButton with autoDefault becomes the default when it gets the focus. Turning it off
    // keeps Enter on OK even after Save was used.
    EXPECT_FALSE(window.btnSave()->autoDefault());
    EXPECT_EQ(list.header()->sectionSize(1), 40);
    EXPECT_EQ(list.header()->sectionSize(5), 24);
    // Row and heading must both be 24 high, or the heights from heightFor no longer match the rows
    // on screen.
    EXPECT_EQ(list.visualItemRect(rowNamed(list, "Top")).height(), 24);
    EXPECT_EQ(list.header()->height(), 24);
}

TEST_F(SyntaxColorsTest, ADefinitionWithoutContextsGivesAnEmptyList76High)
{
    SyntaxColors window;
    int height = 0;
    showWith(window, withoutContexts(), [&](SyntaxColors &w) { height = w.height(); });
    EXPECT_EQ(window.definitionColors()->topLevelItemCount(), 0);
    EXPECT_EQ(height, 76);
}

// Show has to return false without opening a modal window. No step is scripted here, so this calls
// window.show directly instead of showWith.
TEST_F(SyntaxColorsTest, ANullDefinitionShowsNothing)
{
    SyntaxColors window;
    EXPECT_FALSE(window.show(nullptr));
    EXPECT_TRUE(shownModalWindows().isEmpty());
}

TEST_F(SyntaxColorsTest, ManyContextsStopAtTheScreensHeightAndTheListScrolls)
{
    QString xml =
        QStringLiteral("<highlightDefinition version=\"1.2\"><name>Many</name><contexts>");
    // arg replaces both %1 marks with the same number, giving contexts c0 to c59. Unbounded, their
    // 60 rows would need 24 * 61 + 52 = 1516 pixels, well above the 700 set below.
    for (int i = 0; i < 60; ++i)
        xml += QStringLiteral("<highlightContext name=\"c%1\"><entryRegEx>a%1</entryRegEx>"
                              "</highlightContext>")
                   .arg(i);
    xml += QStringLiteral("</contexts></highlightDefinition>");
    auto many = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(many->LoadFromXml(xml));
    setScreenSize({1024, 700});
    SyntaxColors window;
    int height = 0;
    // Starts with a value the test does not expect, so the check below cannot pass unless the step
    // ran.
    Qt::ScrollBarPolicy policy = Qt::ScrollBarAlwaysOff;
    showWith(window, many, [&](SyntaxColors &w) {
        height = w.height();
        policy = w.definitionColors()->verticalScrollBarPolicy();
    });
    EXPECT_EQ(height, 700);
    EXPECT_EQ(policy, Qt::ScrollBarAsNeeded);
    // QRect::bottom is top + height - 1. The button starts 40 above the window's lower edge at 660
    // and is 26 high, so its last row is 685.
    EXPECT_EQ(window.btnOk()->geometry().bottom(), 700 - 40 + 25);
}

TEST_F(SyntaxColorsTest, ACollapseRefitsFiveMillisecondsLaterAndAnExpandRebuildsAtOnce)
{
    const auto definition = threeLevels();
    SyntaxColors window;
    showWith(window, definition, [&](SyntaxColors &w) {
        QTreeWidget &list = *w.definitionColors();
        QTreeWidgetItem *top = rowNamed(list, "Top");
        // Collapsing removes the child rows at once but leaves the resize to a timer, so the old
        // height still holds until events run. Top and Plain then remain, giving 24 * 3 + 52 =
        // 124.
        top->setExpanded(false);
        EXPECT_EQ(w.height(), heightFor(5)) << "refitted before the timer ran";
        EXPECT_TRUE(w.sizeTimer()->isActive());
        EXPECT_EQ(w.sizeTimer()->interval(), 5);
        EXPECT_EQ(top->childCount(), 0);
        runEventsUntil([&] { return w.height() != heightFor(5); });
        EXPECT_EQ(w.height(), heightFor(2));

        // Flags changed meanwhile show in the rebuilt rows; folders below open again.
        definition->Contexts().first()->Contexts().first()->setBold(false);
        // No events run between this line and the height check, so the rebuild and the resize must
        // both happen inside the expand itself. The new rows are read from the definition, which
        // is why Middle's box shows the bold flag cleared above.
        top->setExpanded(true);
        EXPECT_EQ(w.height(), heightFor(5));
        EXPECT_EQ(rowsShown(list),
                  (QStringList{"Top+", "-Middle+", "--Leaf", "-Sibling", "Plain"}));
        EXPECT_EQ(rowNamed(list, "Middle")->checkState(3), Qt::Unchecked);
    });
}

TEST_F(SyntaxColorsTest, SwatchesSitElevenPixelsInWithOutlinesAndTheNoBackgroundDiagonal)
{
    SyntaxColors window;
    QImage image;
    QPoint top, middle;
    showWith(window, threeLevels(), [&](SyntaxColors &w) {
        QTreeWidget &list = *w.definitionColors();
        // A selected or current row may be painted with highlight colours, which would disturb the
        // pixels compared below.
        list.clearSelection();
        list.setCurrentItem(nullptr);
        image = list.viewport()->grab().toImage();
        top = list.visualItemRect(rowNamed(list, "Top")).topLeft();
        middle = list.visualItemRect(rowNamed(list, "Middle")).topLeft();
    });
    QTreeWidget &list = *window.definitionColors();
    const int color = list.header()->sectionViewportPosition(1);
    const int back = list.header()->sectionViewportPosition(2);
    const QColor black(0, 0, 0);
    // Viewport coordinates are used as image pixels directly, which holds for a device pixel ratio
    // of 1.
    const auto at = [&](int x, int y) { return image.pixelColor(x, y); };
    // "Top": red text colour, yellow background; the square spans x+11..x+30, y+2..y+21.
    const int y = top.y();
    EXPECT_EQ(at(color + 11, y + 2), black);
    EXPECT_EQ(at(color + 30, y + 21), black);
    EXPECT_EQ(at(color + 11, y + 12), black);
    EXPECT_EQ(at(color + 12, y + 3), QColor(0xFF, 0, 0));
    EXPECT_EQ(at(color + 29, y + 20), QColor(0xFF, 0, 0));
    EXPECT_NE(at(color + 10, y + 12), black);
    EXPECT_NE(at(color + 31, y + 12), black);
    EXPECT_EQ(at(back + 20, y + 12), QColor(0xFF, 0xFF, 0));
    // "Middle" has no background: the top-left to bottom-right diagonal inside the outline.
    const int m = middle.y();
    // The square starts at (11, 2), so its diagonal holds the points with equal offsets: (20, 11)
    // is 9 and 9 in, (15, 6) is 4 and 4. This point is 14 and 4 in, off the line, and must not
    // have the line's colour.
    const QColor empty = at(back + 25, m + 6);
    EXPECT_EQ(at(back + 11, m + 2), black);
    EXPECT_EQ(at(back + 20, m + 11), list.palette().color(QPalette::Text));
    EXPECT_EQ(at(back + 15, m + 6), list.palette().color(QPalette::Text));
    EXPECT_NE(empty, list.palette().color(QPalette::Text));
    EXPECT_EQ(at(color + 20, m + 12), QColor(0, 0xFF, 0));
}

TEST_F(SyntaxColorsTest, AColourClickAsksWithItsPromptAndStartColourAndACancelChangesNothing)
{
    const auto definition = threeLevels();
    const auto topContext = definition->Contexts().first();
    SyntaxColors window;
    QColor shownAfter;
    // Answers are used in the order of the clicks: first the new text colour, then black for the
    // background.
    scriptColorChoices({QColor(0x11, 0x22, 0x33), QColor(0, 0, 0)});
    const bool changed = showWith(window, definition, [&](SyntaxColors &w) {
        QTreeWidget &list = *w.definitionColors();
        QTreeWidgetItem *top = rowNamed(list, "Top");
        pressCell(list, top, 1);
        // The chooser opens from the event loop, not from within the click, so each click is
        // followed by a wait until its request is recorded. Without the wait the next click would
        // come before the chooser had been asked.
        EXPECT_TRUE(colorChoices().isEmpty()) << "the chooser waits for the press to end";
        runEventsUntil([] { return colorChoices().size() == 1; });
        EXPECT_EQ(list.currentItem(), top);
        // Black as the background removes it.
        pressCell(list, top, 2);
        runEventsUntil([] { return colorChoices().size() == 2; });
        // Delivers what the colour change posted before the picture is taken, so that the swatch
        // is compared in its new state.
        QCoreApplication::sendPostedEvents();
        const QImage image = list.viewport()->grab().toImage();
        const QPoint cell = list.visualItemRect(top).topLeft();
        shownAfter =
            image.pixelColor(list.header()->sectionViewportPosition(1) + 20, cell.y() + 12);
    });
    ASSERT_EQ(colorChoices().size(), 2);
    EXPECT_EQ(colorChoices()[0].prompt, "Top highlight color");
    EXPECT_EQ(colorChoices()[0].start, QColor(0xFF, 0, 0));
    EXPECT_EQ(colorChoices()[1].prompt, "Top back color");
    EXPECT_EQ(colorChoices()[1].start, QColor(0xFF, 0xFF, 0));
    EXPECT_TRUE(changed);
    // Colours are kept as 0xRRGGBB, so QColor(0x11, 0x22, 0x33) is stored as 0x112233.
    EXPECT_EQ(topContext->HighlightColor(), 0x112233);
    EXPECT_EQ(shownAfter, QColor(0x11, 0x22, 0x33));
    EXPECT_FALSE(topContext->HasBackgroundColor());

    // Cancelled: no change, and show answers false.
    resetTestDoubles();
    // No colour is scripted after the reset, so the chooser is asked and answers as cancelled.
    // Plain must keep its 0x654321.
    SyntaxColors again;
    const bool changedAgain = showWith(again, definition, [&](SyntaxColors &w) {
        pressCell(*w.definitionColors(), rowNamed(*w.definitionColors(), "Plain"), 1);
        runEventsUntil([] { return colorChoices().size() == 1; });
    });
    EXPECT_FALSE(changedAgain);
    EXPECT_EQ(definition->Contexts().last()->HighlightColor(), 0x654321);
}

// Confirming the chooser is what counts, not a comparison of values: "Plain" already has 0x654321,
// the same colour comes back, and show still returns true.
TEST_F(SyntaxColorsTest, ConfirmingTheSameColourIsAChange)
{
    SyntaxColors window;
    scriptColorChoices({QColor(0x65, 0x43, 0x21)});
    EXPECT_TRUE(showWith(window, threeLevels(), [&](SyntaxColors &w) {
        pressCell(*w.definitionColors(), rowNamed(*w.definitionColors(), "Plain"), 1);
        runEventsUntil([] { return colorChoices().size() == 1; });
    }));
}

TEST_F(SyntaxColorsTest, BoldToggledTwiceStillCountsAsAChange)
{
    const auto definition = threeLevels();
    SyntaxColors window;
    const bool changed = showWith(window, definition, [&](SyntaxColors &w) {
        QTreeWidgetItem *plain = rowNamed(*w.definitionColors(), "Plain");
        // Setting the check state writes to the definition at once, as the next line reads. The
        // second toggle restores the old value but does not take back the recorded change.
        plain->setCheckState(3, Qt::Checked);
        EXPECT_TRUE(definition->Contexts().last()->Bold());
        plain->setCheckState(3, Qt::Unchecked);
    });
    EXPECT_TRUE(changed);
    EXPECT_FALSE(definition->Contexts().last()->Bold());
}

TEST_F(SyntaxColorsTest, AClickOnAHeadingDoesNotSort)
{
    SyntaxColors window;
    QStringList before, after;
    showWith(window, threeLevels(), [&](SyntaxColors &w) {
        QTreeWidget &list = *w.definitionColors();
        before = rowsShown(list);
        // The click lands halfway down the 24-pixel heading. Sorting would show in either
        // direction: ascending puts "Plain" before "Top", descending puts "Sibling" before
        // "Middle".
        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(20, 12));
        after = rowsShown(list);
    });
    EXPECT_EQ(after, before);
}

TEST_F(SyntaxColorsTest, ProposedFileNames)
{
    // The name is cut at "(Modified)" in either letter case, trimmed, and given the suffix again,
    // so repeated saves do not pile up suffixes. "a (modified) x" loses its tail as well, and a
    // name that is nothing but the mark leaves an empty stem and a leading blank.
    const struct {
        const char *name;
        const char *proposed;
    } cases[] = {
        {"KOVRIN", "KOVRIN (Modified).xml"},    {"KOVRIN (Modified)", "KOVRIN (Modified).xml"},
        {"a (modified) x", "a (Modified).xml"}, {"(Modified)", " (Modified).xml"},
        {"  b  ", "b (Modified).xml"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SyntaxColors::proposedFileName(c.name), c.proposed) << c.name;
}

TEST_F(SyntaxColorsTest, NamesFromFileNames)
{
    // An .xml ending is dropped whatever its case. Other names stay whole, and ".xml" alone gives
    // an empty name.
    const struct {
        const char *file;
        const char *name;
    } cases[] = {
        {"KOVRIN (Modified).xml", "KOVRIN (Modified)"},
        {"Mine.XML", "Mine"},
        {".xml", ""},
        {"notes.txt", "notes.txt"},
        {"plain", "plain"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SyntaxColors::nameFromFileName(c.file), c.name) << c.file;
}

class SavingTest : public SyntaxColorsTest
{
protected:
    // Joins the path and creates nothing, so a test can also name a file in a folder that does not
    // exist.
    QString inFolder(const QString &name) const { return QDir(folder.path()).filePath(name); }
    QTemporaryDir folder;
};

TEST_F(SavingTest, ASaveAloneIsNoChangeAndTheFileLoadsBackWithItsNameColoursAndStyles)
{
    const auto definition = threeLevels();
    // Edited on the definition before the window opens, so the colour is in the saved file but is
    // not a change made in the dialog.
    definition->Contexts().first()->setHighlightColor(0xABCDEF);
    const QString path = inFolder("Levels (Modified).xml");
    scriptFileChoices({path});
    SyntaxColors window;
    const bool changed = showWith(window, definition, [&](SyntaxColors &w) {
        w.btnSave()->click();
        EXPECT_EQ(w.windowTitle(), "Levels") << "the title keeps the opening name";
    });
    EXPECT_FALSE(changed);
    ASSERT_EQ(fileChoices().size(), 1);
    EXPECT_TRUE(fileChoices()[0].save);
    EXPECT_EQ(fileChoices()[0].suggestedName, "Levels (Modified).xml");
    EXPECT_EQ(fileChoices()[0].title, "Save Syntax Colors");
    EXPECT_TRUE(window.didSaveXmlFile);
    EXPECT_EQ(window.lastSaveXmlFileName, path);
    // The new name comes from the chosen file without its ending, and the definition itself is
    // renamed to it.
    EXPECT_EQ(window.lastSaveXmlName, "Levels (Modified)");
    EXPECT_EQ(definition->Name(), "Levels (Modified)");
    EXPECT_TRUE(shownMessages().isEmpty());

    // xmllint, which nobody here wrote, accepts the file.
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // waitForFinished also returns false when the program could not be started, hence the hint in
    // the message.
    ASSERT_TRUE(lint.waitForFinished(10000)) << "xmllint (libxml2-utils) missing";
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    HighlightDefinition back;
    ASSERT_TRUE(back.LoadFromXml(QFileInfo(path)));
    EXPECT_EQ(back.Name(), "Levels (Modified)");
    const auto top = back.Contexts().first();
    EXPECT_EQ(top->HighlightColor(), 0xABCDEF);
    EXPECT_EQ(top->BackgroundColor(), 0xFFFF00);
    EXPECT_TRUE(top->Contexts().first()->Bold());
    EXPECT_TRUE(top->Contexts().first()->Contexts().first()->Italic());
    EXPECT_TRUE(back.Contexts().last()->Underline());

    // Saved again: the same name is proposed, and a second file of it holds the same bytes.
    QDir(folder.path()).mkdir("copy");
    const QString copy = inFolder("copy/Levels (Modified).xml");
    scriptFileChoices({copy});
    SyntaxColors second;
    showWith(second, definition, [](SyntaxColors &w) { w.btnSave()->click(); });
    EXPECT_EQ(fileChoices().last().suggestedName, "Levels (Modified).xml");
    EXPECT_EQ(definition->Name(), "Levels (Modified)");
    // Two empty results would compare equal, so the first file must have content for the
    // comparison to mean anything.
    EXPECT_FALSE(readFile(path).isEmpty());
    EXPECT_EQ(readFile(copy), readFile(path));
}

TEST_F(SavingTest, ACancelledSaveDialogChangesNothing)
{
    const auto definition = threeLevels();
    // An empty path is how the scripted file chooser reports a cancel.
    scriptFileChoices({QString()});
    SyntaxColors window;
    showWith(window, definition, [](SyntaxColors &w) { w.btnSave()->click(); });
    EXPECT_FALSE(window.didSaveXmlFile);
    EXPECT_EQ(definition->Name(), "Levels");
    EXPECT_TRUE(window.lastSaveXmlName.isEmpty());
}

TEST_F(SavingTest, AFileThatCannotBeWrittenKeepsTheOldNameAndTheOldFile)
{
    // A file in a read-only folder, a path below a regular file, an existing read-only file.
    QDir(folder.path()).mkdir("locked");
    // Read and enter, but no write: on a folder that forbids creating entries in it.
    QFile::setPermissions(inFolder("locked"), QFile::ReadOwner | QFile::ExeOwner);
    QFile regular(inFolder("regular"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.write("not a folder");
    regular.close();
    QFile readOnly(inFolder("readonly.xml"));
    ASSERT_TRUE(readOnly.open(QIODevice::WriteOnly));
    readOnly.write("old bytes\n");
    readOnly.close();
    QFile::setPermissions(inFolder("readonly.xml"), QFile::ReadOwner | QFile::ReadGroup);

    const QStringList paths = {inFolder("locked/x.xml"), inFolder("regular/x.xml"),
                               inFolder("readonly.xml")};
    // Permission bits do not stop a process that may override them, such as root, and the
    // read-only cases would then save successfully. The object stays in force until the test ends.
    WithoutFileOverride asOrdinaryUser;
    for (const QString &path : paths) {
        // Clears the messages of the previous path, so that exactly one is expected on each pass.
        resetTestDoubles();
        const auto definition = threeLevels();
        scriptFileChoices({path});
        SyntaxColors window;
        showWith(window, definition, [](SyntaxColors &w) { w.btnSave()->click(); });
        ASSERT_EQ(shownMessages().size(), 1) << path.toStdString();
        EXPECT_EQ(shownMessages()[0].text, "Error saving");
        EXPECT_EQ(definition->Name(), "Levels");
        EXPECT_FALSE(window.didSaveXmlFile);
        EXPECT_TRUE(window.lastSaveXmlFileName.isEmpty());
        EXPECT_TRUE(window.lastSaveXmlName.isEmpty());
    }
    EXPECT_EQ(readFile(inFolder("readonly.xml")), "old bytes\n");
    // A failed save must leave no partial or temporary file behind either.
    EXPECT_TRUE(
        QDir(inFolder("locked")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // Removing an entry needs write permission on its folder, so the rights are given back before
    // QTemporaryDir cleans up.
    QFile::setPermissions(inFolder("locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(inFolder("readonly.xml"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(SavingTest, AFailedSaveAfterAGoodOneReportsTheGoodOne)
{
    const auto definition = threeLevels();
    // The folder "missing" is never created, so the second save fails. The window and the
    // definition must then keep the results of the first, not fall back to "Levels".
    scriptFileChoices({inFolder("Good.xml"), inFolder("missing/Bad.xml")});
    SyntaxColors window;
    showWith(window, definition, [](SyntaxColors &w) {
        w.btnSave()->click();
        w.btnSave()->click();
    });
    EXPECT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(window.didSaveXmlFile);
    EXPECT_EQ(window.lastSaveXmlName, "Good");
    EXPECT_EQ(window.lastSaveXmlFileName, inFolder("Good.xml"));
    EXPECT_EQ(definition->Name(), "Good");
}

TEST_F(SyntaxColorsTest, EscAndOkCloseTheWindow)
{
    for (const bool esc : {true, false}) {
        SyntaxColors window;
        bool hidden = false;
        showWith(window, threeLevels(), [&](SyntaxColors &w) {
            if (esc)
                QTest::keyClick(&w, Qt::Key_Escape);
            else
                w.btnOk()->click();
            // Read inside the step, because showWith closes the window right afterwards and it
            // would be hidden in any case.
            hidden = w.isHidden();
        });
        EXPECT_TRUE(hidden) << (esc ? "Esc" : "OK");
    }
}

} // namespace
