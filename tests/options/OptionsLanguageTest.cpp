/*
 * Checks how the options window picks, offers and applies the interface language. The fixture puts
 * a small translation table behind Foreign, and the tests then follow a language from its stored
 * name to a radio button, and from the radio back to the stored name when the window closes. Two
 * numberings meet here: the radio index and the language number that Foreign uses. A chosen radio
 * waits for the close, whereas the test box, which puts ids before the captions, acts at once.
 */
#include "OptionsFixture.h"
#include "TextPrinting.h"

#include <QButtonGroup>
#include <QTest>

namespace
{

using namespace ostrel::test;

// A small translation table: the window title and the Mode tab in French, German, Catalan.
QString testTable(int language, int id)
{
    // These are Foreign's language numbers, not radio indexes: German is 6 here but radio 7, and
    // Catalan is 12 here but radio 11. An id that is not in the table gives an empty text, and the
    // window then shows its English caption.
    if (id == 2033)
        return language == 1    ? "Options FR"
               : language == 6  ? "Optionen"
               : language == 12 ? "Opcions"
                                : "";
    if (id == 2091)
        return language == 1    ? "Mode FR"
               : language == 6  ? "Modus"
               : language == 12 ? "Mode CA"
                                : "";
    return {};
}

// Installs the hooks after the base class has reset the state, and takes the table out again
// before the base class clears up.
class OptionsLanguage : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        Foreign::setLanguageTableHook(&testTable);
        KOVRINOptions::installLanguageHook();
    }
    void TearDown() override
    {
        Foreign::setLanguageTableHook({});
        OptionsTest::TearDown();
    }

    // Starts the run in a language, as loading the settings does.
    void startIn(const QString &language, int testMode = 0)
    {
        // The test mode is set first, so that it is already in force when SetLanguage runs.
        app->numTestLanguage = testMode;
        Foreign::SetLanguage(language, 0, nullptr);
    }

    // The indexes come out in ascending order whatever the order of the OEM list: "French, German
    // Spanish" names {1, 7, 6} but is seen here as {1, 6, 7}.
    static QList<int> enabledRadios(KOVRINOptions &w)
    {
        QList<int> enabled;
        for (int i = 0; i < 12; ++i)
            if (OptionControls::ownEnabled(w.optLanguage(i)))
                enabled << i;
        return enabled;
    }
    static int checkedRadio(KOVRINOptions &w) { return w.optLanguageGroup()->checkedId(); }
};

TEST_F(OptionsLanguage, NamesMapToTheirRadiosAndAnyOtherToEnglish)
{
    // Case is ignored but the rest must match the whole name, so a leading space or a "Mac:"
    // prefix falls back to English, index 0.
    const std::pair<const char *, int> cases[] = {
        {"English", 0},  {"french", 1},     {"FINNISH", 2}, {"Italian", 3},
        {"Estonian", 4}, {"Welsh", 5},      {"Spanish", 6}, {"german", 7},
        {"Swedish", 8},  {"Japanese", 9},   {"Czech", 10},  {"Catalan", 11},
        {"", 0},         {"Portuguese", 0}, {" German", 0}, {"Mac:German", 0},
    };
    for (const auto &[name, index] : cases)
        EXPECT_EQ(KOVRINOptions::GetOptLanguageIndex(name), index) << name;

    // Commas and spaces both separate names, and a run of them counts as one break. An unknown
    // name still yields 0, while a list without names yields no index at all.
    const std::pair<const char *, QList<int>> lists[] = {
        {"French, German Spanish", {1, 7, 6}},
        {"French,German", {1, 7}},
        {"  French German  ", {1, 7}},
        {"Portuguese", {0}},
        {"Mac:German", {0}},
        {"", {}},
        {" , ,  ", {}},
    };
    for (const auto &[list, indexes] : lists)
        EXPECT_EQ(KOVRINOptions::LanguageIndexesNamed(list), indexes) << list;
}

TEST_F(OptionsLanguage, TheStoredLanguageSelectsItsRadioAndTheOemListEnablesOnlyItsOwn)
{
    struct Case {
        const char *stored;
        bool oem;
        const char *oemLanguages;
        int checked;
        QList<int> enabled;
        const char *storedBack;
    };
    // A name that moves the selection comes back in the radio's own spelling, so "german" is
    // stored as "German". The OEM list limits what can be chosen, not what is selected: with only
    // "Portuguese" listed, German stays checked while English is the one radio enabled.
    const Case cases[] = {
        {"English", false, "", 0, {0, 7, 11}, "English"},
        {"german", false, "", 7, {0, 7, 11}, "German"},
        // The English radio is already selected: nothing is raised, the name stays.
        {"Portuguese", false, "", 0, {0, 7, 11}, "Portuguese"},
        {"english", false, "", 0, {0, 7, 11}, "english"},
        {"English", true, "French, German Spanish", 0, {1, 6, 7}, "English"},
        {"German", true, "Portuguese", 7, {0}, "German"},
        {"Catalan", true, "", 11, {}, "Catalan"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.oemLanguages);
        // The settings go in before the window is made, because it reads them while it opens.
        app->useLanguage = c.stored;
        app->flgOemVersion = c.oem;
        app->oemLanguages = c.oemLanguages;
        KOVRINOptions *window = KOVRINOptions::instance();
        EXPECT_EQ(checkedRadio(*window), c.checked);
        EXPECT_EQ(enabledRadios(*window), c.enabled);
        FakeEditor editor;
        window->setCalledByForm(&editor);
        window->close();
        EXPECT_EQ(app->useLanguage, c.storedBack);
        flushDeletes();
    }
}

TEST_F(OptionsLanguage, AChosenLanguageActsOnlyWhenTheWindowCloses)
{
    startIn("English");
    KOVRINOptions *window = KOVRINOptions::instance();
    window->show();
    // The page is brought to the front so that the radio is visible when the mouse click is sent
    // to it.
    window->All_tabPanel()->setCurrentIndex(2);
    FakeEditor editor;
    window->setCalledByForm(&editor);
    QTest::mouseClick(window->optLanguage(11), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(checkedRadio(*window), 11);
    EXPECT_EQ(window->windowTitle(), "Options");
    EXPECT_EQ(app->useLanguage, "English");
    EXPECT_TRUE(Foreign::IsLanguage(100));
    window->close();
    EXPECT_EQ(app->useLanguage, "Catalan");
    EXPECT_TRUE(Foreign::IsLanguage(12));
    flushDeletes();
    // The closed window has been flushed, so this is a new one, and it takes its captions from the
    // language set by the close.
    EXPECT_EQ(KOVRINOptions::instance()->windowTitle(), "Opcions") << "later windows";
}

TEST_F(OptionsLanguage, TheTestBoxSwitchesTheIdsAtOnceInTheLanguageInForce)
{
    // Hidden without test mode.
    startIn("French");
    KOVRINOptions *window = KOVRINOptions::instance();
    EXPECT_TRUE(window->chkTestLanguage()->isHidden());
    delete window;

    startIn("French", 1);
    window = KOVRINOptions::instance();
    window->show();
    window->All_tabPanel()->setCurrentIndex(2);
    FakeEditor editor;
    window->setCalledByForm(&editor);
    EXPECT_TRUE(window->chkTestLanguage()->isChecked());
    EXPECT_EQ(window->windowTitle(), "<2033>Options FR");

    // German chosen, then the box toggled: the ids go, the captions stay French.
    window->optLanguage(7)->setChecked(true);
    QTest::mouseClick(window->chkTestLanguage(), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_FALSE(window->chkTestLanguage()->isChecked());
    // Switching the ids off stores -1 rather than 0. A window made with 0 hides the box, whereas
    // here the same box can still bring the ids back.
    EXPECT_EQ(app->numTestLanguage, -1);
    EXPECT_EQ(window->windowTitle(), "Options FR");
    EXPECT_EQ(window->All_tabPanel()->tabText(0), "Mode FR");
    // The table has no French for this label, so its English text shows that captions without a
    // translation survive the switch.
    EXPECT_EQ(window->Editor_lblLeftMargin()->text(), "Left Margin: 0px");
    EXPECT_EQ(app->useLanguage, "French");

    QTest::mouseClick(window->chkTestLanguage(), Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(app->numTestLanguage, 1);
    EXPECT_EQ(window->All_tabPanel()->tabText(0), "<2091>Mode FR");
    window->close();
    // German was chosen before the box was toggled twice, and it is stored only now, by the close.
    EXPECT_EQ(app->useLanguage, "German");
    EXPECT_EQ(app->numTestLanguage, 1);

    // A box hidden (by the OEM list, say) does nothing when it changes.
    flushDeletes();
    window = KOVRINOptions::instance();
    window->chkTestLanguage()->hide();
    window->chkTestLanguage()->setChecked(false);
    EXPECT_EQ(app->numTestLanguage, 1);
}

} // namespace
