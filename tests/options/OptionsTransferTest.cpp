/*
 * Checks what the options window takes from the settings when it opens and what it gives back when
 * it closes. Most of it is one table whose rows prepare the settings, inspect or change the loaded
 * window, and look at the settings after closing; a single loop runs the rows, with new settings
 * for each. Two further tests cover the chip pop-up, through a subclass that supplies its own
 * rows, and the order in which editor windows are told about stored values. The settings must be
 * prepared before the window is created, since the controls are filled from them at that point.
 */
#include "OptionsFixture.h"
#include "TextPrinting.h"

#include "app/CrossPlatform.h"
#include "syntax/HighlightDefinition.h"

#include <QDir>
#include <QFile>

namespace
{

using namespace ostrel::test;

// A window whose chip pop-up holds a few rows, as the chip list would.
class ChipListOptions final : public KOVRINOptions
{
public:
    // The rows are put in before install(), so they are already there when the pop-up's Open
    // handler asks for them.
    static KOVRINOptions *make(QStringList rows)
    {
        auto *window = new ChipListOptions;
        window->rows_ = std::move(rows);
        return install(window);
    }

protected:
    // Replaces the inherited handler, so the pop-up holds exactly the rows given to make(), and
    // none for an empty list.
    void Mode_popKovrinType_Open() override
    {
        for (const QString &row : rows_)
            Mode_popKovrinType()->AddRow(row);
    }

private:
    QStringList rows_;
};

// One row of the table. The three functions run in the order in, controls, out: before the window
// exists, while it is open, and after close() but before its deletion.
struct TransferCase {
    const char *what;
    std::function<void(App &)> in;
    // Looks at (and may change) the loaded window, which has a caller by then.
    std::function<void(KOVRINOptions &)> controls;
    std::function<void(const App &, KOVRINOptions &)> out;
};

QStringList rowsOf(const QComboBox &popup)
{
    QStringList rows;
    for (int i = 0; i < popup.count(); ++i)
        rows << popup.itemText(i);
    return rows;
}

// Fills the program folder in use, so it has to run before the window is opened. QFile::copy does
// not overwrite, so a file that is already there stays as it is.
void copySyntaxFixtures()
{
    const QDir from(QStringLiteral(OSTREL_FIXTURES "/app/syntax"));
    QDir().mkpath(programFolder() + "/syntax");
    for (const QString &name : from.entryList(QDir::Files))
        QFile::copy(from.filePath(name), programFolder() + "/syntax/" + name);
    // The leading dot makes this a hidden file on Unix systems. It holds a valid definition, the
    // same as a.xml, so a listing that took in hidden files would show one row more than the cases
    // expect.
    QFile hidden(programFolder() + "/syntax/.hidden.xml");
    hidden.open(QIODevice::WriteOnly);
    QFile a(from.filePath("a.xml"));
    a.open(QIODevice::ReadOnly);
    hidden.write(a.readAll());
}

// The syntax folder of the program folder in use, with the fixture definitions and a hidden
// copy of one.
QString syntaxFolder()
{
    return programFolder() + "/syntax/";
}

std::vector<TransferCase> transferCases()
{
    // Builds a row for one stored width. The window shows the stored text as it is, and the
    // correction comes at closing: "129" is still "129" in the open window and becomes "130" in
    // both the settings and the field, while "400" passes unchanged. The captured pointers refer
    // to string literals, which outlive the table.
    auto width = [](const char *stored, const char *kept) {
        return TransferCase{
            "code-explorer width", [stored](App &a) { a.useCodeExplorerWidth = stored; },
            [stored](KOVRINOptions &w) {
                EXPECT_EQ(w.Editor_txtCodeExplorerWidth()->text(), stored);
            },
            [kept](const App &a, KOVRINOptions &w) {
                EXPECT_EQ(a.useCodeExplorerWidth, kept);
                // Reads the field of a window that has been closed; this works because the loop
                // flushes deletions after this function.
                EXPECT_EQ(w.Editor_txtCodeExplorerWidth()->text(), kept) << "shown as it closes";
            }};
    };
    return {
        width("", "130"),
        width("0", "130"),
        width("129", "130"),
        width("-40", "130"),
        width("abc", "130"),
        width("130", "130"),
        width("400", "400"),
        {"empty tab width and right margin stay empty",
         [](App &a) {
             a.useTabWidth = "";
             a.useRightMargin = "";
         },
         [](KOVRINOptions &w) { EXPECT_EQ(w.Text_txtTabWidth()->text(), ""); },
         [](const App &a, KOVRINOptions &) {
             EXPECT_EQ(a.useTabWidth, "");
             EXPECT_EQ(a.useRightMargin, "");
         }},
        {"texts the fields would refuse are kept",
         [](App &a) {
             // Neither text is a usable entry for its field, yet opening and closing the window
             // without an edit must not alter what the user had stored.
             a.useTabWidth = "abc";
             a.useRightMargin = "12345";
         },
         [](KOVRINOptions &w) { EXPECT_EQ(w.Editor_txtRightMarginPixels()->text(), "12345"); },
         [](const App &a, KOVRINOptions &) {
             EXPECT_EQ(a.useTabWidth, "abc");
             EXPECT_EQ(a.useRightMargin, "12345");
         }},
        {"every flag and colour goes both ways",
         [](App &a) {
             // Stored as none: selecting "None" at the load changes nothing then.
             a.useSyntaxName = "None";
             a.flgShowDirtyLines = false;
             a.flgEnableCollapsingBlocks = true;
             a.flgDisplayLineNumbers = false;
             a.flgDisplayInvisibleChars = true;
             a.flgAutoIndent = false;
             a.flgShowBorder = true;
             a.flgThickInsertionPoint = true;
             a.flgAutoCloseBrackets = true;
             a.flgHighlightMatchingBrackets = false;
             a.flgAutoComplete = false;
             a.flgShowRightMargin = true;
             a.flgSaveAsUnix = true;
             a.flgGroupExplorerVariables = true;
             // Gives the nine colours distinct values, so that two of them swapped on the way
             // would be noticed: the first is 0x101010, the fourth, for dirty lines, 0x404040, and
             // the ninth, for selected text, 0x909090.
             int n = 1;
             for (QColor *c :
                  {&a.colorBorderColor, &a.colorBackColor, &a.colorCaretColor,
                   &a.colorDirtyLinesColor, &a.colorTextColor, &a.colorLineNumberColor,
                   &a.colorGutterColor, &a.colorGutterDividerColor, &a.colorTextSelectedColor})
                 *c = QColor::fromRgb(0x101010 * n++);
         },
         [](KOVRINOptions &w) {
             EXPECT_TRUE(w.Editor_chkDisplayRightMargin()->isChecked());
             EXPECT_TRUE(OptionControls::ownEnabled(w.Editor_txtRightMarginPixels()));
             EXPECT_FALSE(w.Colors_chkDisplayDirtyLines()->isChecked());
             EXPECT_EQ(w.Colors_pickerTextSelColor()->SelectedColor(), QColor(0x909090));
         },
         [](const App &a, KOVRINOptions &) {
             EXPECT_FALSE(a.flgShowDirtyLines);
             EXPECT_TRUE(a.flgEnableCollapsingBlocks);
             EXPECT_FALSE(a.flgDisplayLineNumbers);
             EXPECT_TRUE(a.flgDisplayInvisibleChars);
             EXPECT_FALSE(a.flgAutoIndent);
             EXPECT_TRUE(a.flgShowBorder);
             EXPECT_TRUE(a.flgThickInsertionPoint);
             EXPECT_TRUE(a.flgAutoCloseBrackets);
             EXPECT_FALSE(a.flgHighlightMatchingBrackets);
             EXPECT_FALSE(a.flgAutoComplete);
             EXPECT_TRUE(a.flgShowRightMargin);
             EXPECT_TRUE(a.flgSaveAsUnix);
             EXPECT_TRUE(a.flgGroupExplorerVariables);
             EXPECT_EQ(a.colorBorderColor, QColor(0x101010));
             EXPECT_EQ(a.colorDirtyLinesColor, QColor(0x404040));
             EXPECT_EQ(a.colorTextSelectedColor, QColor(0x909090));
         }},
        {"changed controls are stored", [](App &) {},
         [](KOVRINOptions &w) {
             w.Editor_chkShowBorder()->setChecked(true);
             w.Editor_sliderLeftMargin()->setValue(42);
             w.Text_txtTabWidth()->setText("3");
             w.Editor_txtRightMarginPixels()->setText("640");
             w.Colors_pickerCaretColor()->setSelectedColor(QColor(0xABCDEF));
             // The choice is stored as a language name, not as the number of the button: button 7
             // comes back as "German".
             w.optLanguage(7)->setChecked(true);
         },
         [](const App &a, KOVRINOptions &) {
             EXPECT_TRUE(a.flgShowBorder);
             EXPECT_EQ(a.numLeftMargin, 42);
             EXPECT_EQ(a.useTabWidth, "3");
             EXPECT_EQ(a.useRightMargin, "640");
             EXPECT_EQ(a.colorCaretColor, QColor(0xABCDEF));
             EXPECT_EQ(a.useLanguage, "German");
         }},
        {"port: the prefix labelled, the name shown and kept",
         [](App &a) {
             a.useMacPortNamePrefix = "/dev/cu.serial-";
             // The semicolon and what follows it belong to the name and must come through uncut.
             // The prefix is shown in the label beside the field and is not joined to the stored
             // name.
             a.usePortName = "a;reboot12345";
         },
         [](KOVRINOptions &w) {
             EXPECT_EQ(w.Port_lblPortMac()->text(), "/dev/cu.serial-");
             EXPECT_EQ(w.Port_txtPortMac()->text(), "a;reboot12345");
         },
         [](const App &a, KOVRINOptions &) {
             EXPECT_EQ(a.usePortName, "a;reboot12345");
             EXPECT_EQ(a.useMacPortNamePrefix, "/dev/cu.serial-");
         }},
        {"no syntax folder: only None, selected; the button off",
         [](App &a) { a.useSyntaxName = "KOVRIN"; },
         [](KOVRINOptions &w) {
             EXPECT_EQ(rowsOf(*w.Colors_popSyntax()), QStringList{"None"});
             EXPECT_EQ(w.Colors_popSyntax()->currentIndex(), 0);
             EXPECT_FALSE(OptionControls::ownEnabled(w.Colors_btnSyntaxColors()));
         },
         // Selecting "None" makes it the working definition: none.
         [](const App &a, KOVRINOptions &) {
             EXPECT_EQ(a.useSyntaxName, "None");
             EXPECT_EQ(a.useSyntaxFilename, "");
             EXPECT_EQ(a.useSyntaxDefinition, nullptr);
         }},
        {"a name in another case: the last such file, its path, the button on",
         [](App &a) {
             copySyntaxFixtures();
             // "Kovrin" equals both "KOVRIN" and "kovrin" when case is ignored. The later row
             // wins, so row 2 is selected and the path of b.xml is stored, although the definition
             // loaded below came from a.xml.
             a.useSyntaxName = "Kovrin";
             a.useSyntaxFilename = "";
             a.useSyntaxDefinition =
                 a.LoadSyntaxDefinitionFromFolderItem(QFileInfo(syntaxFolder() + "a.xml"));
         },
         [](KOVRINOptions &w) {
             EXPECT_EQ(rowsOf(*w.Colors_popSyntax()),
                       (QStringList{"None", "KOVRIN", "kovrin", "Other"}));
             EXPECT_EQ(w.Colors_popSyntax()->currentText(), "kovrin");
             EXPECT_EQ(w.Colors_popSyntax()->itemData(2).toString(),
                       QFileInfo(syntaxFolder() + "b.xml").absoluteFilePath());
             // "None" carries no path, which tells it apart from the rows that stand for a file.
             EXPECT_FALSE(w.Colors_popSyntax()->itemData(0).isValid());
             EXPECT_TRUE(OptionControls::ownEnabled(w.Colors_btnSyntaxColors()));
         },
         [](const App &a, KOVRINOptions &) {
             EXPECT_EQ(a.useSyntaxFilename, QFileInfo(syntaxFolder() + "b.xml").absoluteFilePath());
             EXPECT_NE(a.useSyntaxDefinition, nullptr);
         }},
        {"a listed name without a working definition leaves the button off",
         [](App &a) {
             copySyntaxFixtures();
             a.useSyntaxName = "Other";
             // The name alone selects the row; the button depends on there being a definition
             // object as well.
             a.useSyntaxDefinition = nullptr;
         },
         [](KOVRINOptions &w) {
             EXPECT_EQ(w.Colors_popSyntax()->currentText(), "Other");
             EXPECT_FALSE(OptionControls::ownEnabled(w.Colors_btnSyntaxColors()));
         },
         [](const App &, KOVRINOptions &) {}},
        {"a name no definition carries selects None",
         [](App &a) {
             copySyntaxFixtures();
             a.useSyntaxName = "Nosuch";
         },
         [](KOVRINOptions &w) {
             EXPECT_EQ(w.Colors_popSyntax()->currentIndex(), 0);
             EXPECT_FALSE(OptionControls::ownEnabled(w.Colors_btnSyntaxColors()));
         },
         [](const App &, KOVRINOptions &) {}},
        {"test mode -1: the box shown, unchecked", [](App &a) { a.numTestLanguage = -1; },
         [](KOVRINOptions &w) {
             EXPECT_FALSE(w.chkTestLanguage()->isHidden());
             EXPECT_FALSE(w.chkTestLanguage()->isChecked());
         },
         [](const App &a, KOVRINOptions &) { EXPECT_EQ(a.numTestLanguage, -1); }},
        {"test mode +1: the box shown, checked, the window captioned with ids",
         [](App &a) { a.numTestLanguage = 1; },
         [](KOVRINOptions &w) {
             EXPECT_FALSE(w.chkTestLanguage()->isHidden());
             EXPECT_TRUE(w.chkTestLanguage()->isChecked());
             // In this mode a caption carries its numeric id in angle brackets before the text.
             EXPECT_EQ(w.windowTitle(), "<2033>Options");
         },
         [](const App &a, KOVRINOptions &) { EXPECT_EQ(a.numTestLanguage, 1); }},
        {"no test mode: the box hidden", [](App &a) { a.numTestLanguage = 0; },
         [](KOVRINOptions &w) { EXPECT_TRUE(w.chkTestLanguage()->isHidden()); },
         [](const App &a, KOVRINOptions &) { EXPECT_EQ(a.numTestLanguage, 0); }},
    };
}

TEST_F(OptionsTest, TheTransferTable)
{
    for (const TransferCase &c : transferCases()) {
        SCOPED_TRACE(c.what);
        // Declared first in the round, so it is destroyed last, after the editor that follows.
        FreshDoubles doubles;
        // New settings for each row keep the values stored by one case from reaching the next.
        app = std::make_unique<App>();
        app->LoadOptionsDefault();
        Foreign::Reset();
        KOVRINOptions::installLanguageHook();
        c.in(*app);
        KOVRINOptions *window = KOVRINOptions::instance();
        FakeEditor editor;
        // The caller is set after loading but before the controls are touched, so a change made by
        // a row already has an editor to act on.
        window->setCalledByForm(&editor);
        c.controls(*window);
        window->close();
        // The order matters: close() stores the values, this function reads both the settings and
        // the window, and flushDeletes() then destroys the window while the editor is still alive.
        c.out(*app, *window);
        flushDeletes();
    }
}

TEST_F(OptionsTest, TheChipRowOfTheStoredTypeIsSelected)
{
    const QStringList rows{"KOVRIN-08", "KOVRIN-08G2", "KOVRIN-20Q2"};
    struct Case {
        const char *stored;
        int selected;
    };
    // The stored type lacks the "KOVRIN-" prefix and may differ in case: "08g2" finds row 1 and
    // not the shorter "KOVRIN-08" in row 0. A type that matches no row, such as "ZZZ", falls back
    // to row 0.
    for (const Case c : {Case{"08g2", 1}, Case{"20Q2", 2}, Case{"ZZZ", 0}}) {
        SCOPED_TRACE(c.stored);
        app->useKovrinType = c.stored;
        KOVRINOptions *window = ChipListOptions::make(rows);
        EXPECT_EQ(window->Mode_popKovrinType()->currentIndex(), c.selected);
        delete window;
    }
    // An empty chip list selects nothing; the stored type goes back unchanged.
    app->useKovrinType = "ZZZ";
    KOVRINOptions *window = ChipListOptions::make({});
    // There is no row 0 to fall back to here, so the index is -1, and closing must not replace the
    // stored type with an empty text.
    EXPECT_EQ(window->Mode_popKovrinType()->currentIndex(), -1);
    window->close();
    EXPECT_EQ(app->useKovrinType, "ZZZ");
}

TEST_F(OptionsTest, StoringHasEveryWindowTakeUpThePortAndSizeThenTheCallerItsDocument)
{
    QStringList calls;
    // The three editors write to one shared list, so the order of calls across windows can be
    // compared, not just the calls of each.
    FakeEditor a("A", &calls), b("B", &calls), c("C", &calls);
    // The lambda holds the editors by reference, so it may be called only while this test is
    // running.
    KOVRINOptions::setEditorWindowsHook([&](const KOVRINOptions::EditorWindowVisitor &visit) {
        for (FakeEditor *w : {&a, &b, &c})
            visit(*w);
    });
    app->usePortName = "USB7";
    KOVRINOptions *window = KOVRINOptions::instance();
    window->setCalledByForm(&b);
    window->close();
    // The caller is B, the middle window, yet its document call comes after C's calls: the round
    // over the windows is finished before the caller is dealt with.
    EXPECT_EQ(calls, (QStringList{"A: port", "A: size", "B: port", "B: size", "C: port", "C: size",
                                  "B: document"}));
    EXPECT_TRUE(b.setters.isEmpty()) << "storing sets nothing live";
    flushDeletes();

    // A window closed without a caller still stores; only the document reload is left out.
    calls.clear();
    // Stored before the window opens, so the "6" found later can only have come from the edited
    // field.
    app->useTabWidth = "5";
    window = KOVRINOptions::instance();
    window->Text_txtTabWidth()->setText("6");
    window->close();
    EXPECT_EQ(app->useTabWidth, "6");
    EXPECT_EQ(calls,
              (QStringList{"A: port", "A: size", "B: port", "B: size", "C: port", "C: size"}));
}

} // namespace
