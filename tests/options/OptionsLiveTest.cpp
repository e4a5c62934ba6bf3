/*
 * Checks that a change in the options window reaches the calling editor at once, with the right
 * setter and value, and only while a caller is set. liveCases() is a table of controls, each with
 * an action in code and one by the user, and one test runs the whole table with and without a
 * caller. The results are read from the setters list of FakeEditor. The other tests take up the
 * controls with rules of their own: the slider, the number fields, the selection colour and the
 * font list.
 */
#include "OptionsFixture.h"
#include "TextPrinting.h"

#include <QKeyEvent>
#include <QTest>

namespace
{

using namespace ostrel::test;

// One row of the table. An expected entry is either complete, such as "TabWidth(12)", or a bare
// setter name, to which expected() adds the state of the check box.
struct LiveCase {
    // The widget's object name. It labels failures, and for a check box it is also used to find
    // the widget.
    const char *control;
    // The setter the change gives the calling editor, "" for none; an action made in code
    // and one made by the user.
    const char *byCode;
    const char *byUser;
    std::function<void(KOVRINOptions &)> codeAction;
    std::function<void(KOVRINOptions &)> userAction;
    // What the window does itself, with or without a caller.
    std::function<void(KOVRINOptions &)> alsoCheck = nullptr;
};

// The name must be that of an existing check box, because the result is used without a test for
// null.
QCheckBox *box(KOVRINOptions &w, const char *name)
{
    return w.findChild<QCheckBox *>(QLatin1String(name));
}

// A box is toggled twice, once in code and once from the keyboard; the setter is given the
// state it then has.
LiveCase checkCase(const char *name, const char *setter)
{
    // The lambdas keep the pointer and not a copy of the text, so the name must outlive the table;
    // string literals do.
    return {name, setter, setter,
            [name](KOVRINOptions &w) { box(w, name)->setChecked(!box(w, name)->isChecked()); },
            [name](KOVRINOptions &w) { QTest::keyClick(box(w, name), Qt::Key_Space); }};
}

LiveCase swatchCase(const char *name, const char *setter)
{
    // A colour set in code gives the editor nothing, hence the empty entry; only a colour picked
    // by the user is passed on.
    return {name, "", setter,
            [name](KOVRINOptions &w) {
                w.findChild<ColorPicker *>(QLatin1String(name))->setSelectedColor(QColor(0x123456));
            },
            [name](KOVRINOptions &w) {
                // The answer has to be ready before the press, since the press itself opens the
                // colour choice.
                scriptColorChoices({QColor(0x123456)});
                QTest::mousePress(w.findChild<ColorPicker *>(QLatin1String(name)), Qt::LeftButton);
            }};
}

void typeThenReturn(TextField *field, const QString &text)
{
    // The right margin field is disabled while its check box is off, and a disabled field would
    // take neither the focus nor the keys.
    field->setEnabled(true);
    field->setFocus();
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Every live control: what a change from code and one by the user give the calling editor.
// Fresh window with the default settings: boxes as created, slider 0, font size "0".
std::vector<LiveCase> liveCases()
{
    // The user's action starts from what the code action left, so the values build on each other.
    // The slider goes from 37 to 38. The font rows are System, SmallSystem, Alpha, Beta, Gamma, so
    // index 3 is Beta and one step down is Gamma. Size index 5 is 12 and the next is 13.
    std::vector<LiveCase> cases = {
        {"Editor_sliderLeftMargin", "LeftMarginOffset(37)", "LeftMarginOffset(38)",
         [](KOVRINOptions &w) { w.Editor_sliderLeftMargin()->setValue(37); },
         [](KOVRINOptions &w) { QTest::keyClick(w.Editor_sliderLeftMargin(), Qt::Key_Right); },
         [](KOVRINOptions &w) {
             EXPECT_EQ(w.Editor_lblLeftMargin()->text(),
                       "Left Margin: " + QString::number(w.Editor_sliderLeftMargin()->value()) +
                           "px");
         }},
        {"Editor_txtRightMarginPixels", "", "RightMarginAtPixel(120)",
         [](KOVRINOptions &w) { w.Editor_txtRightMarginPixels()->setText("120"); },
         [](KOVRINOptions &w) { typeThenReturn(w.Editor_txtRightMarginPixels(), "120"); }},
        {"Editor_txtCodeExplorerWidth", "", "",
         [](KOVRINOptions &w) { w.Editor_txtCodeExplorerWidth()->setText("200"); },
         [](KOVRINOptions &w) { typeThenReturn(w.Editor_txtCodeExplorerWidth(), "200"); }},
        {"Text_txtTabWidth", "", "TabWidth(12)",
         [](KOVRINOptions &w) { w.Text_txtTabWidth()->setText("12"); },
         [](KOVRINOptions &w) { typeThenReturn(w.Text_txtTabWidth(), "12"); }},
        {"Text_popFontName", "TextFont(Beta)", "TextFont(Gamma)",
         [](KOVRINOptions &w) { w.Text_popFontName()->setCurrentIndex(3); },
         [](KOVRINOptions &w) { QTest::keyClick(w.Text_popFontName(), Qt::Key_Down); }},
        {"Text_popFontSize", "TextSize(12)", "TextSize(13)",
         [](KOVRINOptions &w) { w.Text_popFontSize()->setCurrentIndex(5); },
         [](KOVRINOptions &w) { QTest::keyClick(w.Text_popFontSize(), Qt::Key_Down); }},
    };
    LiveCase rightMargin = checkCase("Editor_chkDisplayRightMargin", "DisplayRightMarginMarker");
    // The box also governs whether the margin can be edited, and that must follow with or without
    // a caller.
    rightMargin.alsoCheck = [](KOVRINOptions &w) {
        EXPECT_EQ(OptionControls::ownEnabled(w.Editor_txtRightMarginPixels()),
                  w.Editor_chkDisplayRightMargin()->isChecked());
    };
    cases.push_back(rightMargin);
    cases.push_back(checkCase("Editor_chkDisplayLineNumbers", "DisplayLineNumbers"));
    cases.push_back(checkCase("Editor_chkEnableCollapsingBlocks", "EnableLineFoldings"));
    cases.push_back(checkCase("Editor_chkShowBorder", "Border"));
    cases.push_back(checkCase("Editor_chkAutoCloseBrackets", "AutoCloseBrackets"));
    cases.push_back(checkCase("Editor_chkHighlightMatchingBrackets", "HighlightMatchingBrackets"));
    cases.push_back(checkCase("Editor_chkThickInsertionPoint", "ThickInsertionPoint"));
    cases.push_back(checkCase("Editor_chkGroupExplorerVariables", "GroupExplorerVariables"));
    cases.push_back(checkCase("Text_chkAutoIndent", "AutoIndentNewLines"));
    cases.push_back(checkCase("Text_chkDisplayInvisibleChars", "DisplayInvisibleCharacters"));
    cases.push_back(checkCase("Text_chkAutoComplete", "EnableAutocomplete"));
    cases.push_back(checkCase("Text_chkSaveAsUnix", "SaveAsUnix"));
    cases.push_back(checkCase("Colors_chkDisplayDirtyLines", "DisplayDirtyLines"));
    cases.push_back(swatchCase("Colors_pickerTextSelColor", "TextSelectionColor(#123456)"));
    cases.push_back(
        swatchCase("Colors_pickerGutterSeparationColor", "GutterSeparationLineColor(#123456)"));
    cases.push_back(swatchCase("Colors_pickerGutterBackColor", "GutterBackgroundColor(#123456)"));
    cases.push_back(swatchCase("Colors_pickerLineNumberColor", "LineNumbersColor(#123456)"));
    cases.push_back(swatchCase("Colors_pickerBackColor", "BackColor(#123456)"));
    cases.push_back(swatchCase("Colors_pickerTextColor", "TextColor(#123456)"));
    cases.push_back(swatchCase("Colors_pickerBorderColor", "BorderColor(#123456)"));
    cases.push_back(swatchCase("Colors_pickerCaretColor", "CaretColor(#123456)"));
    cases.push_back(swatchCase("Colors_pickerDirtyLinesColor", "DirtyLinesColor(#123456)"));
    return cases;
}

// The setter entry a case expects; a check box's setter takes the box's state.
QString expected(KOVRINOptions &w, const LiveCase &c, const char *setter)
{
    // The state is read after the action has run, so a bare setter name is completed with the
    // value the box has just taken.
    const QString entry = QString::fromLatin1(setter);
    if (entry.isEmpty() || entry.contains('('))
        return entry;
    return entry + (box(w, c.control)->isChecked() ? "(true)" : "(false)");
}

// Starts each test from known settings and a small set of installed fonts, so that the rows of the
// font pop-up can be predicted.
class OptionsLive : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        defaults();
        setInstalledFonts({"Gamma", "Alpha", "Beta"});
    }
    // The settings every case starts from (a closed window has stored its own).
    void defaults()
    {
        // The defaults are loaded first, as they would overwrite the three values below. Those
        // values lie away from what the cases select, so that each selection is a real change.
        app->LoadOptionsDefault();
        app->numLeftMargin = 0;
        app->useFontName = "Alpha";
        app->useFontSize = "0";
    }
};

TEST_F(OptionsLive, EveryControlChangesTheCallerOnlyOnceOneIsSet)
{
    for (const LiveCase &c : liveCases()) {
        SCOPED_TRACE(c.control);
        const QStringList none;
        {
            // Without a caller (none yet, or gone) the window does its own part only.
            KOVRINOptions *window = KOVRINOptions::instance();
            window->show();
            FakeEditor editor;
            window->setCalledByForm(&editor);
            // Setting a caller and taking it away covers the editor that has gone as well as the
            // one that was never there.
            window->setCalledByForm(nullptr);
            c.codeAction(*window);
            EXPECT_EQ(editor.setters, none) << "no setter without calledByForm";
            if (c.alsoCheck)
                c.alsoCheck(*window);
            // The window is deleted while its editor is still in scope, and the settings are put
            // back before the next one reads them.
            delete window;
        }
        defaults();
        KOVRINOptions *window = KOVRINOptions::instance();
        window->show();
        FakeEditor editor;
        window->setCalledByForm(&editor);
        // Setting a caller must not by itself push the current values into the editor.
        EXPECT_EQ(editor.setters, none);
        c.codeAction(*window);
        // All entries are joined, so a setter called twice, or a second one beside it, fails the
        // comparison just as a missing one does.
        EXPECT_EQ(editor.setters.join(' '), expected(*window, c, c.byCode)) << "from code";
        if (c.alsoCheck)
            c.alsoCheck(*window);
        editor.setters.clear();
        c.userAction(*window);
        EXPECT_EQ(editor.setters.join(' '), expected(*window, c, c.byUser)) << "by the user";
        if (c.alsoCheck)
            c.alsoCheck(*window);
        // The window goes before the editor, which is destroyed at the end of the round, so it
        // does not hold a caller that no longer exists.
        delete window;
        flushDeletes();
        defaults();
    }
}

TEST_F(OptionsLive, TheSliderLabelFollowsTheValueAndAStoredMarginOutsideIsClamped)
{
    app->numLeftMargin = 5000;
    KOVRINOptions *window = KOVRINOptions::instance();
    // The slider ends at 100, so the stored 5000 shows as 100 in both the slider and the label.
    EXPECT_EQ(window->Editor_sliderLeftMargin()->value(), 100);
    EXPECT_EQ(window->Editor_lblLeftMargin()->text(), "Left Margin: 100px");
    FakeEditor editor;
    window->setCalledByForm(&editor);
    window->Editor_sliderLeftMargin()->setValue(37);
    EXPECT_EQ(editor.setters, QStringList{"LeftMarginOffset(37)"});
    EXPECT_EQ(window->Editor_lblLeftMargin()->text(), "Left Margin: 37px");
    window->close();
    EXPECT_EQ(app->numLeftMargin, 37);
}

TEST_F(OptionsLive, OnlyReturnAppliesTheNumberFields)
{
    KOVRINOptions *window = KOVRINOptions::instance();
    window->show();
    FakeEditor editor;
    window->setCalledByForm(&editor);
    TextField *margin = window->Editor_txtRightMarginPixels();
    margin->setEnabled(true);
    margin->setFocus();
    QTest::keyClicks(margin, "120");
    EXPECT_TRUE(editor.setters.isEmpty()) << "typing alone changes nothing";
    // The keypad's Enter reaches the field's handler as character 3, not as the "\r" that applies
    // the number.
    QTest::keyClick(margin, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(editor.setters.isEmpty()) << "the keypad's Enter is not Return";
    QTest::keyClick(margin, Qt::Key_Return);
    EXPECT_EQ(editor.setters, QStringList{"RightMarginAtPixel(120)"});
    EXPECT_EQ(margin->text(), "120");
    EXPECT_FALSE(KOVRINOptions::existing() == nullptr) << "Return keeps the window open";

    editor.setters.clear();
    TextField *tab = window->Text_txtTabWidth();
    tab->setText(QString());
    tab->setFocus();
    QTest::keyClick(tab, Qt::Key_Return);
    // An empty field is applied as 0.
    EXPECT_EQ(editor.setters, QStringList{"TabWidth(0)"});

    // Typing is held to the digits; a stored text they would refuse still shows whole.
    QTest::keyClicks(tab, "1a23");
    EXPECT_EQ(tab->text(), "12");
    delete window;
    // The text is stored as it stands, not as a number, so "abc" passes through the window and
    // back unchanged.
    app->useTabWidth = "abc";
    window = KOVRINOptions::instance();
    EXPECT_EQ(window->Text_txtTabWidth()->text(), "abc");
    window->close();
    EXPECT_EQ(app->useTabWidth, "abc");
}

TEST_F(OptionsLive, BlackCannotBeTheSelectionColour)
{
    KOVRINOptions *window = KOVRINOptions::instance();
    FakeEditor editor;
    window->setCalledByForm(&editor);
    // One black for each of the two swatches pressed below, used in that order.
    scriptColorChoices({QColor(Qt::black), QColor(Qt::black)});
    QTest::mousePress(window->Colors_pickerTextSelColor(), Qt::LeftButton);
    EXPECT_EQ(editor.setters, QStringList{"TextSelectionColor(#000000)"});
    // The window reads the colour back from the edit control after setting it, so the swatch shows
    // the replacement and not the black that was picked.
    EXPECT_EQ(window->Colors_pickerTextSelColor()->SelectedColor(),
              RecordingEditControl::highlightColor());
    const QImage shown = window->Colors_pickerTextSelColor()->grab().toImage();
    // A pixel of the drawn swatch is checked too, because the stored colour could be right while
    // the old one was still painted.
    EXPECT_EQ(shown.pixelColor(10, 10), RecordingEditControl::highlightColor());

    // Any other swatch takes black as black.
    QTest::mousePress(window->Colors_pickerBackColor(), Qt::LeftButton);
    EXPECT_EQ(editor.setters.last(), "BackColor(#000000)");
    EXPECT_EQ(window->Colors_pickerBackColor()->SelectedColor(), QColor(Qt::black));
    window->close();
    // The close stores what the swatch holds, so the replacement ends up in the settings and black
    // does not.
    EXPECT_EQ(app->colorTextSelectedColor, RecordingEditControl::highlightColor());
    EXPECT_EQ(app->colorBackColor, QColor(Qt::black));
}

TEST_F(OptionsLive, RefreshFontListsTheNamedFontsFirstAndSelectsTheLastMatch)
{
    // The order is mixed on purpose, and "system" and "SMALLSYSTEM" differ only in case from the
    // two fixed rows, so they must not appear a second time.
    setInstalledFonts({"Zeta", "system", "DejaVu Sans", "alpha", "Alpha", "SMALLSYSTEM", "Beta"});
    struct Case {
        const char *fontName;
        const char *fontSize;
        const char *selectedName;
        const char *selectedSize;
    };
    // "ALPHA" matches both "Alpha" and "alpha" when case is ignored, and the later row, "alpha",
    // wins. An unknown or empty name falls back to System, and a size that is not in the list,
    // such as "15", falls back to "0".
    const Case cases[] = {
        {"", "15", "System", "0"},
        {"nosuch", "12", "System", "12"},
        {"dejavu sans", "12", "DejaVu Sans", "12"},
        {"SYSTEM", "72", "System", "72"},
        {"ALPHA", "8", "alpha", "8"},
        {"smallsystem", "", "SmallSystem", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fontName);
        app->useFontName = c.fontName;
        app->useFontSize = c.fontSize;
        KOVRINOptions *window = KOVRINOptions::instance();
        QStringList rows;
        for (int i = 0; i < window->Text_popFontName()->count(); ++i)
            rows << window->Text_popFontName()->itemText(i);
        // After the two fixed rows the fonts are sorted without regard to case, with "Alpha" ahead
        // of "alpha" although it was installed after it.
        EXPECT_EQ(rows, (QStringList{"System", "SmallSystem", "Alpha", "alpha", "Beta",
                                     "DejaVu Sans", "Zeta"}));
        EXPECT_EQ(window->Text_popFontName()->currentText(), c.selectedName);
        EXPECT_EQ(window->Text_popFontSize()->currentText(), c.selectedSize);
        FakeEditor editor;
        window->setCalledByForm(&editor);
        window->close();
        EXPECT_TRUE(editor.setters.isEmpty());
        // The close stores the selected row rather than the text that was there before, so
        // "nosuch" becomes "System" and "SYSTEM" takes the spelling of its row.
        EXPECT_EQ(app->useFontName, c.selectedName);
        EXPECT_EQ(app->useFontSize, c.selectedSize);
        flushDeletes();
    }
}

} // namespace
