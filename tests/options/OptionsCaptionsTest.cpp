/*
 * The captions of the options window are tested by turning the window into text. One helper lists
 * what App_Foreign writes, the other what it must not touch, and tests compare these lists with a
 * fixture file or with an earlier run. App_Foreign has to be called after each change of language
 * or slider value before the captions are read. Language hooks are global, so a test that installs
 * one removes it at its end.
 */
#include "OptionsFixture.h"

#include "FileContents.h"

namespace
{

using namespace ostrel::test;

// Every caption the window shows: the tabs, the title, then each control's text.
QString captions(KOVRINOptions &window)
{
    QStringList lines;
    for (int i = 0; i < window.All_tabPanel()->count(); ++i)
        lines.append(QStringLiteral("tab %1|%2").arg(i).arg(window.All_tabPanel()->tabText(i)));
    lines.append("title|" + window.windowTitle());
    for (const auto &[name, w] : createdControls(window)) {
        QString text;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            text = g->title();
        else if (auto *l = qobject_cast<QLabel *>(w))
            text = l->text();
        else
            continue;
        // A carriage return is written out as \r so that a caption stays on one line of the list.
        lines.append(name + '|' + text.replace('\r', "\\r"));
    }
    return lines.join('\n') + '\n';
}

// Everything App_Foreign must leave alone.
QString state(KOVRINOptions &window)
{
    QStringList lines;
    for (const auto &[name, w] : createdControls(window)) {
        // isHidden and WA_ForceDisabled report what was set on the control itself. isVisible and
        // isEnabled would also depend on its parents and on whether the window is shown.
        QString line = name + (w->isHidden() ? " hidden" : "") +
                       (w->testAttribute(Qt::WA_ForceDisabled) ? " disabled" : "") +
                       QStringLiteral(" at %1,%2").arg(w->x()).arg(w->y());
        // These checks are separate and not an else chain, so a control gets the details of
        // whichever types match.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            line += b->isChecked() ? " checked" : "";
        if (auto *s = qobject_cast<QSlider *>(w))
            line += QStringLiteral(" value %1").arg(s->value());
        if (auto *p = qobject_cast<QComboBox *>(w))
            line += QStringLiteral(" row %1 of %2").arg(p->currentIndex()).arg(p->count());
        if (auto *t = qobject_cast<QLineEdit *>(w))
            line += " text " + t->text();
        lines.append(line);
    }
    return lines.join('\n');
}

TEST_F(OptionsTest, EnglishCaptionsAreTheTableRows)
{
    KOVRINOptions window;
    window.App_Foreign();
    EXPECT_EQ(captions(window),
              QString::fromUtf8(readFile(OSTREL_FIXTURES "/options/captions-english.txt")));
}

TEST_F(OptionsTest, TestLanguagePutsTheIdInFrontOfTableCaptionsOnly)
{
    app->numTestLanguage = 1;
    KOVRINOptions window;
    window.App_Foreign();
    EXPECT_EQ(window.All_tabPanel()->tabText(0), "<2091>Mode");
    EXPECT_EQ(window.windowTitle(), "<2033>Options");
    EXPECT_EQ(window.Colors_lblCaretColor()->text(), "<11718>Caret Color: ");
    EXPECT_EQ(window.Colors_lblGutterBackColor()->text(), "<11714>Gutter Back Color:");
    EXPECT_EQ(window.optLanguage(0)->text(), "<100>English");
    // A caption that does not come from the table gets no id, even in test mode.
    EXPECT_EQ(window.chkTestLanguage()->text(), "Test Language");
    EXPECT_EQ(window.Port_btnListSerialPorts()->text(), "List Serial Ports");
    // This label is built from two table texts around the slider's value, so an id stands before
    // each text and the 0 between them has none.
    EXPECT_EQ(window.Editor_lblLeftMargin()->text(), "<11737>Left Margin: 0<11699>px");
}

TEST_F(OptionsTest, AMissingTranslationLeavesThatCaptionInEnglish)
{
    // An empty string from the hook means that there is no translation, and the caption stays
    // English.
    Foreign::setLanguageTableHook([](int language, int id) -> QString {
        if (language != 6)
            return {};
        switch (id) {
        case 2091: return "Modus";
        case 11715: return "Farben";
        case 11718: return "Cursorfarbe:";
        case 11720: return "A & B";
        default: return {};
        }
    });
    Foreign::SetLanguage("German", 0, nullptr);
    KOVRINOptions window;
    window.App_Foreign();
    EXPECT_EQ(window.All_tabPanel()->tabText(0), "Modus");
    EXPECT_EQ(window.All_tabPanel()->tabText(1), "Port");
    EXPECT_EQ(window.All_tabPanel()->tabText(3), "Farben");
    // The tab and this button share row 11715, so one translation changes both.
    EXPECT_EQ(window.Colors_btnSyntaxColors()->text(), "Farben");
    // The hook's text ends at the colon. The closing space is added by the window, as it is for "A
    // & B" below.
    EXPECT_EQ(window.Colors_lblCaretColor()->text(), "Cursorfarbe: ");
    EXPECT_EQ(window.Colors_lblBackColor()->text(), "A & B ");
    EXPECT_EQ(window.All_btnOK()->text(), "OK");
    Foreign::setLanguageTableHook({});
}

TEST_F(OptionsTest, TheLeftMarginLabelTellsTheSlidersValue)
{
    KOVRINOptions window;
    window.App_Foreign();
    EXPECT_EQ(window.Editor_lblLeftMargin()->text(), "Left Margin: 0px");
    // The test captions the window again after moving the slider, since App_Foreign writes the
    // value into the label.
    window.Editor_sliderLeftMargin()->setValue(10);
    window.App_Foreign();
    EXPECT_EQ(window.Editor_lblLeftMargin()->text(), "Left Margin: 10px");
    app->numTestLanguage = 1;
    window.App_Foreign();
    EXPECT_EQ(window.Editor_lblLeftMargin()->text(), "<11737>Left Margin: 10<11699>px");
}

TEST_F(OptionsTest, CaptioningAgainChangesNoValueOrState)
{
    KOVRINOptions *window = KOVRINOptions::instance();
    // Values other than the defaults are set first, so that a reset by the second captioning would
    // show up in state().
    window->Editor_sliderLeftMargin()->setValue(10);
    window->Text_txtTabWidth()->setText("4");
    window->optLanguage(7)->setChecked(true);
    window->App_Foreign();
    const QString first = captions(*window);
    const QString before = state(*window);
    window->App_Foreign();
    EXPECT_EQ(captions(*window), first);
    EXPECT_EQ(state(*window), before);
}

TEST_F(OptionsTest, ALevelTwoLanguageChangeRecaptionsOnlyAnOpenWindow)
{
    KOVRINOptions::installLanguageHook();
    // No window exists yet, and the hook must not create one just to caption it.
    Foreign::SetLanguage("English", 2, nullptr);
    EXPECT_EQ(KOVRINOptions::existing(), nullptr) << "no hidden window is made";

    KOVRINOptions *window = KOVRINOptions::instance();
    app->numTestLanguage = 1;
    // The language is the same as before, yet the open window is captioned again and picks up the
    // test mode.
    Foreign::SetLanguage("English", 2, nullptr);
    EXPECT_EQ(window->All_tabPanel()->tabText(0), "<2091>Mode");
    Foreign::setOptionsRefreshHook({});
}

} // namespace
