/*
 * Checks how the program starts as an OEM edition: where oem.ini is looked for, which App values
 * it sets, which settings file is then used, and what is shown when a file cannot be read. The
 * fixture's tests write their files first and then call restart, as the values are taken up at a
 * start. A file makes an OEM edition only if it names a manufacturer. The last two tests check the
 * item lists and the allowed chip types without a restart.
 */
#include "AppTestSupport.h"

#include "app/AllowedKovrin.h"
#include "app/OemList.h"

namespace
{

using namespace ostrel::test;

class OemEdition : public AppStart
{
protected:
    void writeOem(const char *where, const QByteArray &text)
    {
        writeFile(programFile(QLatin1String(where)), text);
    }
};

TEST_F(OemEdition, TwoPlacesAndValidity)
{
    // The file beside the program is tried first and wins if it is valid. An empty Manufacturer
    // makes it invalid, so the search goes on to the Oem folder and finds "Second". A web site
    // alone does not make an edition either.
    struct Case {
        const char *beside; // nullptr: no file
        const char *inOem;
        const char *manufacturer; // nullptr: standard edition
    } cases[] = {
        {nullptr, nullptr, nullptr},
        {"[Text]\nManufacturer=\n", "[Text]\nManufacturer=Second\n", "Second"},
        {"[Text]\nManufacturer=First\n", "[Text]\nManufacturer=Second\n", "First"},
        {"[Text]\nWebSite=x\n", nullptr, nullptr},
        {nullptr, "[Text]\nManufacturer=Only\n", "Only"},
    };
    for (const Case &c : cases) {
        // A std::string must not be built from a null pointer, so a missing file is shown as "-".
        SCOPED_TRACE(std::string(c.beside ? c.beside : "-") + " | " + (c.inOem ? c.inOem : "-"));
        // Both files of the case before are removed; otherwise a case with no file would start
        // with an old one.
        QFile::remove(programFile("oem.ini"));
        QFile::remove(programFile("Oem/oem.ini"));
        if (c.beside)
            writeOem("oem.ini", c.beside);
        if (c.inOem)
            writeOem("Oem/oem.ini", c.inOem);
        restart();
        EXPECT_EQ(app->flgOemVersion, c.manufacturer != nullptr);
        EXPECT_EQ(app->oemManufacturer, c.manufacturer ? c.manufacturer : "");
        EXPECT_EQ(QFileInfo(Settings::SettingsFilePath()).fileName(),
                  c.manufacturer ? "ostrel.oem" : "ostrel.ini");
        if (!c.manufacturer) {
            EXPECT_FALSE(app->flgShowSplashScreen);
            EXPECT_TRUE(app->oemIniFile.isEmpty());
        }
    }
}

TEST_F(OemEdition, EditionValuesAndItsOwnSettingsFile)
{
    writeOem("oem.ini", readFile(OSTREL_FIXTURES "/oem/oem.ini"));
    // The standard settings file gets a value that would be noticed: the edition must not read it
    // at the start or change it when saving.
    writeSettings("\n[Target]\nKovrin=from the standard edition\n");
    restart();
    EXPECT_TRUE(app->flgOemVersion);
    EXPECT_EQ(app->oemLanguages, "French, German");
    EXPECT_EQ(app->oemLanguage, "French");
    EXPECT_EQ(app->useLanguage, "French");
    EXPECT_TRUE(Foreign::IsLanguage(1));
    EXPECT_EQ(app->useKovrinType, "28Q2"); // first allowed type; ostrel.ini is not read
    EXPECT_EQ(app->oemFullTitle, app->oemEditorTitle);
    EXPECT_EQ(app->oemEditorTitle, "Brand Editor");
    EXPECT_EQ(app->oemIniFile, "ostrel.oem");
    EXPECT_TRUE(app->flgShowSplashScreen);
    EXPECT_EQ(app->oemRemoveMenuBarItems, "Win:File_Print, Mac:View_Toolbar");
    ASSERT_TRUE(app->SaveOptions());
    EXPECT_TRUE(QFileInfo(preferences("ostrel.oem")).isFile());
    EXPECT_EQ(readFile(preferences("ostrel.ini")),
              "\n[Target]\nKovrin=from the standard edition\n");
    EXPECT_TRUE(readFile(preferences("ostrel.oem")).contains("\nLanguage=French\n"));
}

TEST_F(OemEdition, KeyVariants)
{
    // Languages wins over Language, and its first name is used, so French replaces German.
    // AllowedKovrin is cut at commas when the first type is picked, so "28Q2 40Q2" without a comma
    // becomes the chip type as a whole.
    struct Case {
        const char *oem;
        const char *language;
        const char *chip;
        const char *iniFile;
        bool splash;
    } cases[] = {
        {"[Oem]\nLanguage=German\n", "German", "08G", "ostrel.oem", true},
        {"[Oem]\nLanguage=German\nLanguages=French, German\n", "French", "08G", "ostrel.oem", true},
        {"[Oem]\nLanguages=\n", "English", "08G", "ostrel.oem", true},
        {"[Oem]\nAllowedKovrin=28Q2 40Q2\nShowSplashScreen=No\n", "English", "28Q2 40Q2",
         "ostrel.oem", false},
        {"[Oem]\nIniFile=edition.ini\n", "English", "08G", "edition.ini", true},
        // The edition may only name a file of the Preferences folder.
        {"[Oem]\nIniFile=../../x\n", "English", "08G", "x", true},
        {"[Oem]\nIniFile=/\n", "English", "08G", "ostrel.oem", true},
        {"[Oem]\nIniFile=..\n", "English", "08G", "ostrel.oem", true},
        {"[Oem]\nIniFile=\n", "English", "08G", "ostrel.oem", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.oem);
        writeOem("oem.ini", QByteArray("[Text]\nManufacturer=Brand\n") + c.oem);
        restart();
        EXPECT_EQ(app->useLanguage, c.language);
        EXPECT_EQ(app->useKovrinType, c.chip);
        // Just the last part of the path is kept: "../../x" gives "x". The values "/", ".." and
        // the empty one leave no usable name, and ostrel.oem is used instead.
        EXPECT_EQ(app->oemIniFile, c.iniFile);
        EXPECT_EQ(app->flgShowSplashScreen, c.splash);
        EXPECT_EQ(QFileInfo(Settings::SettingsFilePath()).absolutePath(),
                  QFileInfo(preferences("ostrel.ini")).absolutePath());
    }
    // "x" was the settings file name in one of the cases, so it is removed from the Preferences
    // folder in case it was written.
    QFile::remove(preferences("x"));
}

TEST_F(OemEdition, UnreadableOemFileIsReported)
{
    // A folder by the name of oem.ini exists but cannot be read as a file. The start reports it
    // with one message and still goes on to the file in the Oem folder.
    ASSERT_TRUE(QDir().mkpath(programFile("oem.ini")));
    writeOem("Oem/oem.ini", "[Text]\nManufacturer=Second\n");
    restart();
    EXPECT_EQ(app->oemManufacturer, "Second");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).code, 48);
}

TEST_F(OemEdition, OemFileOverTheSizeLimitIsNotRead)
{
    const QByteArray oem = "[Text]\nManufacturer=Big\n";
    // The filler alone is as long as the limit, so the 24 bytes before it take the file over. They
    // name a valid manufacturer, so an empty oemManufacturer shows that the file was refused as a
    // whole and not read up to the limit.
    writeOem("oem.ini", oem + QByteArray(Settings::kLargestIniFile, ';'));
    restart();
    EXPECT_FALSE(app->flgOemVersion);
    EXPECT_TRUE(app->oemManufacturer.isEmpty());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).code, 48);
    EXPECT_TRUE(shownMessages().at(0).text.contains(programFile("oem.ini")));
}

// The user's language is in the settings file that cannot be read: its caution speaks the
// edition's.
TEST_F(OemEdition, TheCautionOfAnUnreadableSettingsFileSpeaksTheEditionsLanguage)
{
    writeOem("oem.ini", "[Text]\nManufacturer=Brand\n[Oem]\nLanguages=German\n");
    const QString settings = preferences("ostrel.oem");
    // One byte over the limit is enough for the file to be refused.
    writeFile(settings, QByteArray(Settings::kLargestIniFile + 1, ';'));
    restart();
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).text,
              QStringLiteral("Die Datei '") + settings +
                  QString::fromUtf8("' ist zu groß zum Lesen (über 1 MB).\nDas Programm startet "
                                    "mit den Standardeinstellungen und lässt diese Datei "
                                    "unverändert."));
}

TEST(OemListForm, Items)
{
    // Items marked Win: or Lin: are left out, and Mac: items lose their mark, in upper or lower
    // case. "Win:Mode Text" is split at the blank, so "Win:Mode" goes and "Text" stays. In the
    // same way "Win: Mode" becomes a bare "Win:", which goes, and an unmarked "Mode", which stays.
    const std::pair<const char *, QStringList> cases[] = {
        {"Win:File_Print, Mac:View_Toolbar", {"View_Toolbar"}},
        {"File_Print View_Toolbar", {"File_Print", "View_Toolbar"}},
        {"  lin:A ,  B , mac:C  ", {"B", "C"}},
        // A comma piece holding blanks is split again; a prefix counts on its own item only.
        {"Win:Mode Text, Editor", {"Text", "Editor"}},
        {"Mac: Mode", {"Mode"}},
        {"Win: Mode,Lin:Port", {"Mode"}},
        {" , ,, ", {}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto &[list, items] : cases)
        EXPECT_EQ(OemList::Items(QLatin1String(list)), items) << list;
}

TEST(AllowedChipTypes, ListTest)
{
    // The check takes its list from the existing App, although the App is not passed to it. With
    // the list still empty, any type is allowed.
    App a;
    EXPECT_TRUE(Kovrin::IsAllowedKovrin("anything"));
    a.oemAllowedKovrin = "28Q2, 40Q2";
    // Case and a leading "KOVRIN-" do not matter. The end of an entry is enough, so "Q2" is
    // accepted, but "28Q" is only the start of "28Q2" and is refused.
    for (const char *yes : {"28Q2", "KOVRIN-40q2", "40Q2", "Q2"})
        EXPECT_TRUE(Kovrin::IsAllowedKovrin(QLatin1String(yes))) << yes;
    for (const char *no : {"28Q", "08G"})
        EXPECT_FALSE(Kovrin::IsAllowedKovrin(QLatin1String(no))) << no;
    // A blank ends an entry here just as a comma does, so "28Q2" is found and "28Q" is still
    // refused.
    a.oemAllowedKovrin = "28Q2 40Q2";
    EXPECT_TRUE(Kovrin::IsAllowedKovrin("28Q2"));
    EXPECT_FALSE(Kovrin::IsAllowedKovrin("28Q"));
}

} // namespace
