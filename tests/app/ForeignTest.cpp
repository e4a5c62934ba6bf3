/*
 * Checks how the program's texts are chosen and shown: numbered texts, Qt's own texts, language
 * names, refresh hooks, OEM texts and the codes in braces. The fixture gives each test a new App
 * over an empty temporary program folder, with the module state reset before and after. A test
 * then picks a language through Foreign::SetLanguage, which also stores the name in the App, or
 * writes useLanguage directly as the OEM tests do. The test of the brace codes needs no App and
 * resets Foreign itself.
 */
#include "app/Foreign.h"
#include "app/App.h"
#include "app/Settings.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QWidget>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{

class Translation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program folder is set after the reset and before the App is built, so the App starts
        // with the temporary folder in force.
        ostrel::test::resetAllState();
        ostrel::test::setProgramFolder(program.path());
        app = std::make_unique<App>();
    }
    void TearDown() override
    {
        // The App goes first, while the module state it ran with is still in place; this is the
        // reverse of SetUp.
        app.reset();
        ostrel::test::resetAllState();
    }
    // Puts the OEM test file into the program folder and sets the two OEM fields by hand, because
    // SetUp built the App before the file was there. QFile::copy does not overwrite, so this
    // relies on the folder holding no oem.ini yet.
    void installOemFile(const QString &oemLanguage)
    {
        QFile::copy(QStringLiteral(OSTREL_FIXTURES "/oem/oem.ini"),
                    QDir(program.path()).filePath("oem.ini"));
        app->flgOemVersion = true;
        app->oemLanguage = oemLanguage;
    }
    // Declared before app, so it is destroyed after it and the folder is still there as long as an
    // App is.
    QTemporaryDir program;
    std::unique_ptr<App> app;
};

TEST_F(Translation, NumberedTextsFallBackToEnglish)
{
    // Before a language is chosen the number is 0, and a numbered text comes back as the English
    // passed in.
    EXPECT_EQ(Foreign::numLanguage(), 0);
    EXPECT_EQ(Foreign::Foreign(1023, "Options..."), "Options...");
    // Czech and Welsh are known languages without a text for 1023, while Klingon and the empty
    // name are unknown. Both kinds end at the same default.
    for (const char *name : {"English", "Czech", "Welsh", "Klingon", ""}) {
        Foreign::SetLanguage(QLatin1String(name), 0, nullptr);
        EXPECT_EQ(Foreign::Foreign(1023, "Options..."), "Options...") << name;
        EXPECT_EQ(Foreign::Foreign(0, "zero"), "zero") << name;
        EXPECT_EQ(Foreign::Foreign(-4, "negative"), "negative") << name;
    }
    Foreign::SetLanguage("English", 0, nullptr);
    // With true as the third argument a missing text gives an empty string instead of the default,
    // so a caller can tell that nothing was found.
    EXPECT_EQ(Foreign::Foreign(1023, "Options...", true), "");
}

// Qt's own texts (the buttons of message boxes, the file dialogs) follow the chosen language
// through Qt's translation, and go back to English for a language Qt does not translate.
TEST_F(Translation, QtsOwnTextsFollowTheLanguage)
{
    // Qt looks up translations through the application object; without one the checks below could
    // not show a change of language.
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    EXPECT_EQ(yes(), "&Yes");
    Foreign::SetLanguage("German", 0, nullptr);
    EXPECT_EQ(yes(), "&Ja");
    EXPECT_EQ(lookIn(), QString::fromUtf8("Suchen in:"));
    Foreign::SetLanguage("Japanese", 0, nullptr);
    // The Japanese wording is left open: it is enough that the text is neither the German of the
    // step before nor the English.
    EXPECT_NE(yes(), "&Ja");
    EXPECT_NE(yes(), "&Yes");
    // Going to a language without a Qt translation must take the Japanese one out again, or its
    // texts would stay on the buttons.
    Foreign::SetLanguage("Welsh", 0, nullptr);
    EXPECT_EQ(yes(), "&Yes");
    Foreign::SetLanguage("German", 0, nullptr);
    Foreign::SetLanguage("English", 0, nullptr);
    EXPECT_EQ(yes(), "&Yes");
    // Every language named for Qt has its file where Qt keeps its translations.
    const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Numbers 1 to 12 are the named languages. An empty name means there is no Qt translation to
    // look for, so such a language is passed over.
    for (int language = 1; language <= 12; ++language) {
        const QString name = Foreign::QtTranslationName(language);
        if (!name.isEmpty()) {
            EXPECT_TRUE(translations.exists(QStringLiteral("qtbase_") + name + ".qm")) << language;
        }
    }
    // 4 is Welsh and 100 is English; neither has a Qt translation to load.
    EXPECT_EQ(Foreign::QtTranslationName(4), "");
    EXPECT_EQ(Foreign::QtTranslationName(100), "");
}

TEST_F(Translation, TestLanguagePrefix)
{
    Foreign::SetLanguage("English", 0, nullptr);
    // Test mode 1 puts the id in angle brackets before the text, also for a negative id. An answer
    // that is empty because the third argument is true stays empty, without a prefix.
    app->numTestLanguage = 1;
    EXPECT_EQ(Foreign::Foreign(1023, "Options..."), "<1023>Options...");
    EXPECT_EQ(Foreign::Foreign(-3, "x"), "<-3>x");
    EXPECT_EQ(Foreign::Foreign(1023, "Options...", true), "");
    Foreign::SetLanguage("German", 0, nullptr);
    EXPECT_EQ(Foreign::Foreign(11624, "Ostrel"), "<11624>Ostrel");
    EXPECT_EQ(Foreign::ForeignOem("[File_OemOpen]"), "[File_OemOpen]");
    // Only the mode changes here, so German is still chosen and the plain translation shows that
    // neither 0 nor -1 adds a prefix.
    for (int mode : {0, -1}) {
        app->numTestLanguage = mode;
        EXPECT_EQ(Foreign::Foreign(1023, "Options..."), "Optionen...") << mode;
    }
}

TEST_F(Translation, LanguageNames)
{
    // Names match in any mix of case but otherwise exactly: " French" is not trimmed, so it counts
    // as unknown and gives 100, the number of English, as do "" and "Uk".
    const std::pair<const char *, int> cases[] = {
        {"French", 1},     {"finnish", 2},   {"ITALIAN", 3}, {"Welsh", 4},
        {"Spanish", 5},    {"German", 6},    {"Swedish", 7}, {"Estonian", 8},
        {"Portuguese", 9}, {"Japanese", 10}, {"Czech", 11},  {"Catalan", 12},
        {"English", 100},  {" French", 100}, {"", 100},      {"Uk", 100},
    };
    for (const auto &[name, number] : cases) {
        Foreign::SetLanguage(QLatin1String(name), 0, nullptr);
        EXPECT_EQ(Foreign::numLanguage(), number) << name;
        EXPECT_TRUE(Foreign::IsLanguage(number)) << name;
        // The name is stored just as it was given, even when it is unknown and the number falls
        // back to 100.
        EXPECT_EQ(app->useLanguage, QLatin1String(name));
    }
}

TEST_F(Translation, RefreshLevels)
{
    QList<QWidget *> editors;
    int options = 0;
    // Both hooks hold references to locals of this test, so nothing may trigger them once the body
    // has ended.
    Foreign::setEditorRefreshHook([&](QWidget *e) { editors.append(e); });
    Foreign::setOptionsRefreshHook([&] { ++options; });
    QWidget editorWindow;
    QWidget *window = &editorWindow;
    // Level 0 refreshes nothing even with a window, and level 1 needs a window to work on. Only
    // the third call, which has both, reaches the editor hook.
    Foreign::SetLanguage("German", 0, window);
    Foreign::SetLanguage("German", 1, nullptr);
    EXPECT_TRUE(editors.isEmpty());
    Foreign::SetLanguage("German", 1, window);
    EXPECT_EQ(editors, QList<QWidget *>({window}));
    EXPECT_EQ(options, 0);
    // Level 2 reaches the options hook without a window, and as there is none the editor list
    // keeps its single entry.
    Foreign::SetLanguage("German", 2, nullptr);
    EXPECT_EQ(options, 1);
    EXPECT_EQ(editors.size(), 1);
}

// The name in brackets is tried in this order: the entry for the user's language, the default
// after the bracket, the entry for the OEM language, and last the bracketed name itself. Spanish
// has no entry, so "[File_OemOpen] Abrir" stops at "Abrir", while "[File_OemOpen]" alone goes on
// to the French entry.
TEST_F(Translation, OemTextsResolveInOrder)
{
    installOemFile("French");
    struct Case {
        const char *language;
        const char *text;
        const char *expected;
    } cases[] = {
        {"French", "[File_OemOpen]", "Ouvrir\u00ae Brand"}, // user's entry, escapes expanded
        {"french", "[File_OemOpen]", "Ouvrir\u00ae Brand"}, // "fr" finds "Fr"
        {"German", "[File_OemOpen]", "Brand \u00f6ffnen"},
        {"English", "[File_OemOpen]", "Open Brand"},          // English reads "Uk"
        {"Spanish", "[File_OemOpen]", "Ouvrir\u00ae Brand"},  // then the OEM language's entry
        {"Spanish", "[File_OemOpen] Abrir", "Abrir"},         // the default before that
        {"French", "[File_OemOpen] Default", "Default"},      // OEM language: default, no read
        {"German", "[Help_OemManual1]", "[Help_OemManual1]"}, // nothing answers
        {"German", "[Help_OemManual1]  Fallback", "Fallback"},
        {"French", "[Help_OemManual2]", "  Manuel deux"}, // continuation line
        {"German", "[  File_OemOpen  ]   ", "Brand \u00f6ffnen"},
        {"German", "[ abc  ", "[abc"}, // no "]"
        {"German", "Plain {C} text", "Plain \u00a9 text"},
        {"German", "[PDF_Manual1]", "[PDF_Manual1]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        // The language is written straight into the App without SetLanguage, so the answers show
        // that OEM texts go by the name in useLanguage and not by the language number.
        app->useLanguage = QString::fromUtf8(c.language);
        EXPECT_EQ(Foreign::ForeignOem(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }

    // An OEM language "English" reads "En", never "Uk".
    app->oemLanguage = "English";
    app->useLanguage = "French";
    EXPECT_EQ(Foreign::ForeignOem("[Help_OemManual1]"), "[Help_OemManual1]");

    // Outside an OEM edition the text comes back as it is.
    app->flgOemVersion = false;
    EXPECT_EQ(Foreign::ForeignOem("[File_OemOpen]"), "[File_OemOpen]");
}

TEST_F(Translation, OemLookupLeavesTheSettingsReaderAlone)
{
    installOemFile("French");
    app->useLanguage = "German";
    // The reader is put on a section of the settings file first. If the OEM lookup left its own
    // file or section behind, the next settings read would go to the wrong place.
    Settings::SetSection("Target");
    EXPECT_EQ(Foreign::ForeignOem("[File_OemOpen]"), "Brand \u00f6ffnen");
    EXPECT_EQ(Settings::CurrentSection(), "Target");
    EXPECT_EQ(Settings::CurrentFile(), Settings::SettingsFilePath());

    // Without a valid OEM file the default applies.
    QFile::remove(QDir(program.path()).filePath("oem.ini"));
    EXPECT_EQ(Foreign::ForeignOem("[File_OemOpen] Open it"), "Open it");
    // With no file and no default the answer is empty, unlike a readable file that lacks the
    // entry, where the bracketed name comes back.
    EXPECT_EQ(Foreign::ForeignOem("[File_OemOpen]"), "");
}

TEST(ForeignFix, Escapes)
{
    Foreign::Reset();
    // Reset has emptied the ten arguments, so {0} to {9} vanish. In "{{0}0}" taking out the inner
    // {0} leaves a new "{0}", which goes as well. "{10}" has two digits and is no placeholder, so
    // it stays.
    const std::pair<const char *, const char *> cases[] = {
        {"no braces at all", "no braces at all"},
        {"{C} and {c}", "\u00a9 and \u00a9"},
        {"{R}", "\u00ae"},
        {"a{CRLF}b", "a\nb"},
        {"a{crlf}b{CR}c{LF}d", "a\nb\rc\nd"},
        {"{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}", ""},
        {"{{0}0}", ""},
        {"{x} {10} {}", "{x} {10} {}"},
        {"%1 %s {5}", "%1 %s "}, // never a format string
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(Foreign::ForeignFix(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    // arg() reaches the module's own arguments, so this value would stay for later tests without
    // the Reset at the end.
    Foreign::arg()[3] = "three{C}";
    EXPECT_EQ(Foreign::ForeignFix("<{3}>"), "<three{C}>"); // placeholders are substituted last
    Foreign::Reset();
}

} // namespace
