// The settings a window takes from App: the edit control's 29 writes in order, folding as the
// definition decides, the horizontal layout with the explorer shown and hidden, and damaged
// settings kept within what the controls can show.

#include "EditorFixture.h"
#include "EventLoop.h"

#include "editfield/CodeEditField.h"
#include "editor/DocumentSettings.h"
#include "editor/KOVRINEditor_ToolBar.h"
#include "navigation/EditFieldControls.h"
#include "navigation/TreeView.h"
#include "syntax/HighlightDefinition.h"
#include "document/LineManager.h"
#include "document/TextLine.h"

#include <QAction>
#include <QFileInfo>
#include <QScrollBar>

namespace
{

// The tests change fields of app and look at what an editor window makes of them.
// DocumentSettings::From() turns app into an ordered list of property writes, which this helper
// renders as text, and LoadOptionsDocumentSettings() applies the settings to the edit control,
// where they are read back. Folding depends on the order of those writes. The layout tests instead
// set the explorer's menu mark and width, call SetSize() and compare the resulting geometry.
QString shown(const DocumentSettings::Value &v)
{
    if (const auto *c = std::get_if<QColor>(&v))
        return c->name();
    if (const auto *s = std::get_if<QString>(&v))
        return QLatin1Char('"') + *s + QLatin1Char('"');
    if (const auto *i = std::get_if<int>(&v))
        return QString::number(*i);
    if (const auto *b = std::get_if<bool>(&v))
        return *b ? QStringLiteral("T") : QStringLiteral("F");
    // Whatever is left must be the definition pointer; std::get throws for any other type, so a
    // new kind of value needs its own branch above.
    return std::get<std::shared_ptr<HighlightDefinition>>(v) ? QStringLiteral("def")
                                                              : QStringLiteral("nil");
}

class WindowSettingsTest : public EditorFixture
{
protected:
    // Every value told apart from its neighbours.
    void distinctSettings()
    {
        // Each colour has its own number, so two swapped colour settings show up as a difference.
        app->colorTextColor = QColor(0x010101);
        app->colorBackColor = QColor(0x020202);
        app->useFontName = QStringLiteral("DejaVu Sans");
        // The size is text with a fraction and a unit; the control is expected to get 13, the
        // leading number without its fraction.
        app->useFontSize = QStringLiteral("13.9pt");
        app->colorTextSelectedColor = QColor(0x030303);
        app->colorCaretColor = QColor(0x040404);
        app->colorBorderColor = QColor(0x050505);
        app->colorLineNumberColor = QColor(0x060606);
        app->colorGutterColor = QColor(0x070707);
        app->colorGutterDividerColor = QColor(0x080808);
        app->colorDirtyLinesColor = QColor(0x090909);
        app->flgShowDirtyLines = true;
        app->flgEnableCollapsingBlocks = true;
        app->flgDisplayLineNumbers = false;
        app->flgDisplayInvisibleChars = true;
        app->flgAutoIndent = false;
        app->flgShowBorder = true;
        app->flgThickInsertionPoint = true;
        app->flgAutoCloseBrackets = true;
        app->flgHighlightMatchingBrackets = false;
        app->flgAutoComplete = true;
        app->flgSaveAsUnix = true;
        app->flgGroupExplorerVariables = true;
        app->flgShowRightMargin = true;
        app->useTabWidth = QStringLiteral("3");
        app->numLeftMargin = 7;
        app->useRightMargin = QStringLiteral("480");
        // Without a definition the last write turns folding off, although the option above asks
        // for it.
        app->useSyntaxDefinition = nullptr;
    }
};

TEST_F(WindowSettingsTest, TheTwentyNineWritesInOrder)
{
    distinctSettings();
    QStringList writes;
    for (const DocumentSettings::Write &w : DocumentSettings::From(*app))
        writes << w.property + QLatin1Char('=') + shown(w.value);
    // EnableLineFoldings appears twice: 13th with the option's value, and 29th, after
    // SyntaxDefinition, with the value the definition decides. The later write wins.
    const QStringList expected = {
        "TextColor=#010101", "BackColor=#020202", "TextFont=\"DejaVu Sans\"", "TextSize=13",
        "TextSelectionColor=#030303", "CaretColor=#040404", "BorderColor=#050505",
        "LineNumbersColor=#060606", "GutterBackgroundColor=#070707",
        "GutterSeparationLineColor=#080808", "DirtyLinesColor=#090909", "DisplayDirtyLines=T",
        "EnableLineFoldings=T", "DisplayLineNumbers=F", "DisplayInvisibleCharacters=T",
        "AutoIndentNewLines=F", "Border=T", "ThickInsertionPoint=T", "AutoCloseBrackets=T",
        "HighlightMatchingBrackets=F", "EnableAutocomplete=T", "SaveAsUnix=T",
        "GroupExplorerVariables=T", "DisplayRightMarginMarker=T", "TabWidth=3",
        "LeftMarginOffset=7", "RightMarginAtPixel=480", "SyntaxDefinition=nil",
        "EnableLineFoldings=F"};
    EXPECT_EQ(writes, expected);

    // Each write reaches its own property of the control.
    KOVRINEditor *window = newWindow();
    // The same app is applied to a real control, to check that the names in the list end up at the
    // matching properties.
    window->LoadOptionsDocumentSettings();
    CodeEditField &f = *window->TestField();
    EXPECT_EQ(f.TextColor(), QColor(0x010101));
    EXPECT_EQ(f.BackColor(), QColor(0x020202));
    EXPECT_EQ(f.TextFont(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(f.TextSize(), 13);
    EXPECT_EQ(f.TextSelectionColor(), QColor(0x030303));
    EXPECT_EQ(f.CaretColor(), QColor(0x040404));
    EXPECT_EQ(f.BorderColor(), QColor(0x050505));
    EXPECT_EQ(f.LineNumbersColor(), QColor(0x060606));
    EXPECT_EQ(f.GutterBackgroundColor(), QColor(0x070707));
    EXPECT_EQ(f.GutterSeparationLineColor(), QColor(0x080808));
    EXPECT_EQ(f.DirtyLinesColor(), QColor(0x090909));
    EXPECT_TRUE(f.DisplayDirtyLines());
    // The option is on, but the final write, made for a null definition, has switched folding off
    // again.
    EXPECT_FALSE(f.EnableLineFoldings());
    EXPECT_FALSE(f.DisplayLineNumbers());
    EXPECT_TRUE(f.DisplayInvisibleCharacters());
    EXPECT_FALSE(f.AutoIndentNewLines);
    EXPECT_TRUE(f.Border());
    EXPECT_TRUE(f.ThickInsertionPoint());
    EXPECT_TRUE(f.AutoCloseBrackets);
    EXPECT_FALSE(f.HighlightMatchingBrackets);
    EXPECT_TRUE(f.EnableAutocomplete);
    EXPECT_TRUE(f.SaveAsUnix);
    EXPECT_TRUE(f.GroupExplorerVariables);
    EXPECT_TRUE(f.DisplayRightMarginMarker());
    EXPECT_EQ(f.TabWidth(), 3);
    EXPECT_EQ(f.LeftMarginOffset(), 7);
    EXPECT_EQ(f.RightMarginAtPixel(), 480);
    EXPECT_EQ(f.SyntaxDefinition(), nullptr);
}

TEST_F(WindowSettingsTest, DamagedNumbersAreKeptWithinRangeAndTheTextStays)
{
    // The three strings and left are the settings as stored; the last four numbers are what the
    // control should report.
    struct Case {
        const char *tab, *size, *right;
        int left;
        int tabWidth, textSize, rightMargin, leftMargin;
    };
    // Text without a leading number counts as 0, which for the tab width is raised to 1. Tab width
    // stays within 1 to 64 and text size within 0 to 200, so "4000000" gives 64 and "900" gives
    // 200. "1e400" overflows and still ends at 64, the twenty nines stop at the largest int, and
    // negative margins become 0.
    const Case cases[] = {
        {"", "", "", 0, 1, 0, 0, 0},
        {"junk", "x12", "wide", 0, 1, 0, 0, 0},
        {"4000000", "900", "-30", -12, 64, 200, 0, 0},
        {"-5", "-3", "99999999999999999999", 5, 1, 0, 2147483647, 5},
        {"1e400", "7.9", "1e-3", 0, 64, 7, 0, 0},
        {"8", "200", "600", 3, 8, 200, 600, 3},
    };
    KOVRINEditor *window = newWindow();
    // One window serves all the cases, so each also has to overwrite the values of the case
    // before.
    for (const Case &c : cases) {
        app->useTabWidth = QString::fromLatin1(c.tab);
        app->useFontSize = QString::fromLatin1(c.size);
        app->useRightMargin = QString::fromLatin1(c.right);
        app->numLeftMargin = c.left;
        window->LoadOptionsDocumentSettings();
        CodeEditField &f = *window->TestField();
        EXPECT_EQ(f.TabWidth(), c.tabWidth) << c.tab;
        EXPECT_EQ(f.TextSize(), c.textSize) << c.size;
        // 0 reads as the default page's width.
        if (c.rightMargin != 0) {
            // This leaves two rows to check, those expecting 2147483647 and 600.
            EXPECT_EQ(f.RightMarginAtPixel(), c.rightMargin) << c.right;
        }
        EXPECT_EQ(f.LeftMarginOffset(), c.leftMargin) << c.left;
        // Only the value handed to the control is limited; the stored text stays as the user had
        // it.
        EXPECT_EQ(app->useTabWidth, QString::fromLatin1(c.tab));
    }
}

TEST_F(WindowSettingsTest, FoldingFollowsTheDefinitionWhateverTheOption)
{
    KOVRINEditor *window = newWindow();
    CodeEditField &f = *window->TestField();
    bool highlighted = false;
    // The signal is connected before the text is set, so that no completion can be missed.
    QObject::connect(f.events(), &CodeEditFieldEvents::HighlightingComplete,
                     [&highlighted] { highlighted = true; });
    f.setText(QStringLiteral("for b0 = 1 to 5\n  high 1\nnext b0\nend\n"));

    // Without block markers folding stays off, option or not.
    app->flgEnableCollapsingBlocks = true;
    app->useSyntaxDefinition = std::make_shared<HighlightDefinition>();
    // A definition made empty has no block markers; the ASSERT makes sure the case tests what it
    // is meant to.
    ASSERT_FALSE(app->useSyntaxDefinition->SupportsCodeBlocks());
    window->LoadOptionsDocumentSettings();
    EXPECT_FALSE(f.EnableLineFoldings());
    app->useSyntaxDefinition = nullptr;
    window->LoadOptionsDocumentSettings();
    EXPECT_FALSE(f.EnableLineFoldings());

    // With them it is on even with the option off.
    app->flgEnableCollapsingBlocks = false;
    app->useSyntaxDefinition = kovrinDefinition();
    ASSERT_TRUE(app->useSyntaxDefinition->SupportsCodeBlocks());
    window->LoadOptionsDocumentSettings();
    // The test lets the highlighter finish before it checks and folds the blocks.
    ostrel::test::runEventsUntil([&highlighted] { return highlighted; });
    ASSERT_TRUE(highlighted);
    EXPECT_TRUE(f.EnableLineFoldings());

    // Applying again with the option off unfolds every block on the way.
    f.FoldAllLines();
    // Without this check the unfolding below could pass on a line that was never hidden.
    ASSERT_FALSE(f.lines()->getLine(1)->visible);
    // With the option off, the writes turn folding off and then, for the definition, on again.
    // Switching it off shows the hidden lines, and switching it on does not fold them again.
    window->LoadOptionsDocumentSettings();
    EXPECT_TRUE(f.EnableLineFoldings());
    EXPECT_TRUE(f.lines()->getLine(1)->visible);
    // With the option on, what is folded stays folded.
    app->flgEnableCollapsingBlocks = true;
    f.FoldAllLines();
    window->LoadOptionsDocumentSettings();
    EXPECT_FALSE(f.lines()->getLine(1)->visible);
}

// Positions and widths are in pixels within the window; strip is the width of the info line that
// fieldInfo() returns.
struct Layout {
    int explorerLeft, explorerWidth, field, strip, scrollBarLeft, horizontal;
    bool explorerShown;
};

// The values are matched to the struct by position, so their order must follow its declaration.
// isHidden() tells whether the explorer itself was hidden, whatever the state of its parents.
Layout layoutOf(KOVRINEditor &w)
{
    return {w.CodeExplorer()->x(),    w.CodeExplorer()->width(), w.TestField()->width(),
            w.fieldInfo()->width(),   w.verticalSB()->x(),       w.horizontalSB()->width(),
            !w.CodeExplorer()->isHidden()};
}

// EXPECT lets all seven values be reported in one run, and what names the case that failed.
void expectLayout(KOVRINEditor &w, const Layout &e, const char *what)
{
    const Layout a = layoutOf(w);
    EXPECT_EQ(a.explorerLeft, e.explorerLeft) << what;
    EXPECT_EQ(a.explorerWidth, e.explorerWidth) << what;
    EXPECT_EQ(a.field, e.field) << what;
    EXPECT_EQ(a.strip, e.strip) << what;
    EXPECT_EQ(a.scrollBarLeft, e.scrollBarLeft) << what;
    EXPECT_EQ(a.horizontal, e.horizontal) << what;
    EXPECT_EQ(a.explorerShown, e.explorerShown) << what;
}

TEST_F(WindowSettingsTest, SetSizeLaysOutByTheSharedMark)
{
    KOVRINEditor *window = newWindow();
    // The numbers below hold for this width only: 516 + 142 is 658, and the scroll bar starts 19
    // pixels left of the explorer, at 497.
    ASSERT_EQ(window->centralWidget()->width(), 658);
    // The action is fetched without naming a window. setChecked() does not emit triggered(), so
    // SetSize() is called by hand after each change.
    QAction *mark = KOVRINEditor::menuItem(QStringLiteral("mnuView_CodeExplorer"));

    mark->setChecked(true);
    window->SetSize();
    expectLayout(*window, {516, 142, 497, 497, 497, 497, true}, "shown");

    mark->setChecked(false);
    window->SetSize();
    // The field now reaches to 658 - 16 = 642, where the scroll bar starts. The strip keeps its
    // 497 and the hidden explorer its old place.
    expectLayout(*window, {516, 142, 642, 497, 642, 642, false}, "hidden");

    // An empty width counts as 0: the explorer sits at the right edge, 658, with no width, and the
    // others get 658 - 19 = 639.
    app->useCodeExplorerWidth = QString();
    mark->setChecked(true);
    window->SetSize();
    expectLayout(*window, {658, 0, 639, 639, 639, 639, true}, "empty width");

    // A damaged width: the explorer stays inside the window, no control gets a negative width.
    app->useCodeExplorerWidth = QStringLiteral("-40");
    window->SetSize();
    expectLayout(*window, {658, 0, 639, 639, 639, 639, true}, "negative width");
    // The width is cut to the window's 658, which puts the explorer at 0. The field would come to
    // -19 and is held at 0, as are the others.
    app->useCodeExplorerWidth = QStringLiteral("90000");
    window->SetSize();
    expectLayout(*window, {0, 658, 0, 0, 0, 0, true}, "width beyond the window");
}

TEST_F(WindowSettingsTest, OpeningTakesTheSettingsAndHidesTheToolbar)
{
    // These are set before newWindow() because the window takes them while opening.
    app->usePortName = QStringLiteral("/dev/ttyUSB7");
    app->flgShowToolBar = true;
    app->PrinterSetupString = QStringLiteral("kept as it is");
    KOVRINEditor *window = newWindow();
    EXPECT_EQ(window->PortName(), QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(window->printerSetupString(), QStringLiteral("kept as it is"));
    // The toolbar and its menu item stay out of sight even though flgShowToolBar is true; the
    // item's check mark still follows the flag.
    EXPECT_TRUE(window->MainToolBar()->isHidden());
    EXPECT_FALSE(KOVRINEditor::menuItem(QStringLiteral("mnuView_Toolbar"))->isVisible());
    EXPECT_TRUE(KOVRINEditor::menuItem(QStringLiteral("mnuView_Toolbar"))->isChecked());
}

} // namespace
