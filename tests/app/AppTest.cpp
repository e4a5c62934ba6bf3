/*
 * Checks the App object from its creation through loading, saving and closing its settings. Tests
 * prepare ostrel.ini, the device folder or the font list first, then let the App load, and compare
 * its fields, the messages shown and the bytes of the file afterwards. A save is checked only
 * after a load, because whether the load could read the file decides whether the save may write
 * it. Message counts are absolute, so the record is cleared where earlier steps may have added to
 * it.
 */
#include "AppTestSupport.h"

#include "app/CrossPlatform.h"
#include "app/SerialPortAccess.h"
#include "app/Special_Edition.h"

#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace
{

using namespace ostrel::test;

// The result depends on the machine and the user, so tests compare with this call or swap the path
// for a placeholder, and never spell it out.
QString documentsPath()
{
    return CrossPlatform::Path("documents").absoluteFilePath();
}

// Reaching for the App when there is none stops the program in every build, release too;
// the callers that may run without one ask hasApp first.
TEST(AppCreationDeathTest, TheAppWithoutAnyAppIsACheckedFailure)
{
    // This style runs the dying statement in a newly started copy of the test program, so it does
    // not depend on the state of threads at a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An App left over from another test would keep theApp() from failing, so its absence is a
    // precondition of the death check.
    ASSERT_FALSE(hasApp());
    EXPECT_DEATH(theApp(), "theApp: no App object exists");
    ostrel::test::resetTestDoubles();
    EXPECT_EQ(CrossPlatform::OpenSerialPort(nullptr, "USB7", 9600, "Debug"), nullptr);
    // With no App this must return quietly: the count below has room for the serial port's message
    // only.
    CrossPlatform::AnnounceSpecialEdition();
    EXPECT_EQ(ostrel::test::shownMessages().size(), 1); // only the failed open
}

// These are the values before any load, and they differ from the defaults a load gives:
// numLeftMargin is 0 here and 5 after LoadOptions, flgAutoIndent is false here and true after it.
// A default changed in the settings table therefore does not belong in this test.
TEST(AppCreation, NewAppHoldsTheValuesOfCreation)
{
    App a;
    EXPECT_EQ(&theApp(), &a);
    EXPECT_FALSE(a.flgDoBlockWrite);
    EXPECT_TRUE(a.flgShowToolBar);
    EXPECT_TRUE(a.xyzzy_QM232_flgShowToolBarText);
    EXPECT_EQ(a.lastOptionsPanelActive, 0);
    EXPECT_EQ(a.useKovrinType, "08G");
    EXPECT_EQ(a.usePortName, "COM1");
    EXPECT_EQ(a.useSyntaxName, "KOVRIN");
    // Everything else starts zero, false, empty or null.
    for (const QColor &c : {a.colorBackColor, a.colorBorderColor, a.colorCaretColor,
                            a.colorDirtyLinesColor, a.colorGutterColor, a.colorGutterDividerColor,
                            a.colorLineNumberColor, a.colorTextColor, a.colorTextSelectedColor})
        EXPECT_EQ(c, QColor(0, 0, 0));
    for (bool b : {a.flgAutoCloseBrackets,
                   a.flgAutoComplete,
                   a.flgAutoIndent,
                   a.flgDebugAutoOpen,
                   a.flgDebugShowWords,
                   a.flgDisplayInvisibleChars,
                   a.flgDisplayLineNumbers,
                   a.flgEnableCollapsingBlocks,
                   a.flgGroupExplorerVariables,
                   a.flgHighlightMatchingBrackets,
                   a.flgIsSingleInstance,
                   a.flgLiveUpdateOptions,
                   a.flgOemVersion,
                   a.flgKOVRINInfoFormLoaded,
                   a.flgSaveAsUnix,
                   a.flgShowBorder,
                   a.flgShowCodeExplorer,
                   a.flgShowDirtyLines,
                   a.flgShowRightMargin,
                   a.flgStartMaximised,
                   a.flgTerminalAdd5msDelay,
                   a.flgTerminalAddCrOnSend,
                   a.flgTerminalAutoOpen,
                   a.flgThickInsertionPoint,
                   a.flgUseSingleInstance,
                   a.formFindIsOpen,
                   a.flgAllowHashKovrinAutoChange,
                   a.flgShowSplashScreen,
                   a.flgAllowDownloadKovrinAutoChange,
                   a.flgAllowFirmwareCheckKovrinAutoChange,
                   a.flgAutoDetectMacCbl540})
        EXPECT_FALSE(b);
    for (int n : {a.formCount, a.numAdcWizardSensorType, a.numLeftMargin, a.numSpecialEditionLen,
                  a.numTerminalBaudRate, a.numTestLanguage})
        EXPECT_EQ(n, 0);
    for (const QString &s : {a.oemAboutText,
                             a.oemEditorTitle,
                             a.oemLanguage,
                             a.oemManufacturer,
                             a.oemRemoveMenuBarItems,
                             a.oemRemoveToolBarItems,
                             a.oemWebSite,
                             a.PrinterSetupString,
                             a.printSetupString,
                             a.useAdcWizardPin,
                             a.useCodeExplorerWidth,
                             a.useDebugMHz,
                             a.useFontName,
                             a.useFontSize,
                             a.useLanguage,
                             a.useLastSourceDirectory,
                             a.useLastTuneDirectory,
                             a.useLinuxPdfApplication,
                             a.useMacPortNamePrefix,
                             a.useMacTempPath,
                             a.secretOpenCompilerTests,
                             a.xyzzy_QM187_useKovrinBoardsmith,
                             a.useRemoveToolBarItems,
                             a.useRightMargin,
                             a.useSudoCmd1,
                             a.useSudoCmd2,
                             a.useSyntaxFilename,
                             a.useTabWidth,
                             a.useQ2ConvertOptions,
                             a.oemRemoveOptions,
                             a.oemAllowedKovrin,
                             a.oemFullTitle,
                             a.oemLanguages,
                             a.oemIniFile,
                             a.oemAutoCableType,
                             a.oemAutoCableText,
                             a.secretUpdateVelmarRegistry,
                             a.xyzzy_QM187_useAllowEncryption,
                             a.xyzzy_QM187_useAutoSaveCount,
                             a.secretPreProcessorExeFileName,
                             a.secretSingleInstance,
                             a.secretEnabled})
        EXPECT_TRUE(s.isEmpty()) << s.toStdString();
    EXPECT_TRUE(a.firstForm.isNull());
    EXPECT_TRUE(a.lastForm.isNull());
    EXPECT_TRUE(a.formWithFocus.isNull());
    EXPECT_EQ(a.useSyntaxDefinition, nullptr);

    {
        // A second App takes over as the current one, and its destruction hands the place back to
        // the first. The inner scope has to end before the last check, which looks at exactly that
        // return.
        App inner;
        EXPECT_EQ(&theApp(), &inner);
    }
    EXPECT_EQ(&theApp(), &a);
}

// A missing settings file is the normal first start and not an error: each value checked here
// comes from its default and no message appears. An unreadable file gives defaults too, but with a
// message.
TEST_F(AppStart, WithoutAnyFileTheLoadGivesTheAtStartValues)
{
    app->LoadOptions();
    App &a = *app;
    EXPECT_EQ(a.colorBackColor, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(a.colorBorderColor, QColor(0, 0, 0));
    EXPECT_EQ(a.colorCaretColor, QColor(0, 0, 0));
    EXPECT_EQ(a.colorDirtyLinesColor, QColor(0xFF, 0, 0));
    EXPECT_EQ(a.colorGutterColor, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(a.colorGutterDividerColor, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(a.colorLineNumberColor, QColor(0, 0, 0));
    EXPECT_EQ(a.colorTextColor, QColor(0, 0, 0));
    EXPECT_EQ(a.colorTextSelectedColor, QColor(0, 0x80, 0xC0));

    // Each comparison is worked out while the array is built, so the array must come after
    // LoadOptions. The text beside it is there to name the flag when the loop reports a failure.
    const std::pair<const char *, bool> flags[] = {
        {"AutoCloseBrackets", a.flgAutoCloseBrackets == false},
        {"AutoComplete", a.flgAutoComplete == true},
        {"AutoIndent", a.flgAutoIndent == true},
        {"DebugAutoOpen", a.flgDebugAutoOpen == true},
        {"DebugShowWords", a.flgDebugShowWords == false},
        {"DisplayInvisibleChars", a.flgDisplayInvisibleChars == false},
        {"DisplayLineNumbers", a.flgDisplayLineNumbers == true},
        {"DoBlockWrite", a.flgDoBlockWrite == false},
        {"EnableCollapsingBlocks", a.flgEnableCollapsingBlocks == true},
        {"GroupExplorerVariables", a.flgGroupExplorerVariables == false},
        {"HighlightMatchingBrackets", a.flgHighlightMatchingBrackets == true},
        {"IsSingleInstance", a.flgIsSingleInstance == false},
        {"LiveUpdateOptions", a.flgLiveUpdateOptions == true},
        {"OemVersion", a.flgOemVersion == false},
        {"SaveAsUnix", a.flgSaveAsUnix == false},
        {"ShowBorder", a.flgShowBorder == false},
        {"ShowCodeExplorer", a.flgShowCodeExplorer == true},
        {"ShowDirtyLines", a.flgShowDirtyLines == true},
        {"ShowRightMargin", a.flgShowRightMargin == false},
        {"ShowToolBar", a.flgShowToolBar == true},
        {"StartMaximised", a.flgStartMaximised == false},
        {"TerminalAdd5msDelay", a.flgTerminalAdd5msDelay == true},
        {"TerminalAddCrOnSend", a.flgTerminalAddCrOnSend == false},
        {"TerminalAutoOpen", a.flgTerminalAutoOpen == false},
        {"ThickInsertionPoint", a.flgThickInsertionPoint == false},
        {"UseSingleInstance", a.flgUseSingleInstance == false},
        {"AllowHashKovrinAutoChange", a.flgAllowHashKovrinAutoChange == true},
        {"ShowSplashScreen", a.flgShowSplashScreen == false},
        {"AllowDownloadKovrinAutoChange", a.flgAllowDownloadKovrinAutoChange == true},
        {"AllowFirmwareCheckKovrinAutoChange", a.flgAllowFirmwareCheckKovrinAutoChange == true},
        {"AutoDetectMacCbl540", a.flgAutoDetectMacCbl540 == true},
    };
    for (const auto &[name, ok] : flags)
        EXPECT_TRUE(ok) << name;

    EXPECT_EQ(a.numLeftMargin, 5);
    EXPECT_EQ(a.numTerminalBaudRate, 4800);
    EXPECT_EQ(a.numSpecialEditionLen, 0);
    EXPECT_EQ(a.numTestLanguage, 0);
    EXPECT_EQ(a.numAdcWizardSensorType, 0);
    EXPECT_EQ(a.useCodeExplorerWidth, "142");
    EXPECT_EQ(a.useDebugMHz, "4MHz");
    EXPECT_EQ(a.useFontName, "");
    EXPECT_EQ(a.useFontSize, "");
    EXPECT_EQ(a.useLanguage, "English");
    EXPECT_EQ(a.useLastSourceDirectory, documentsPath());
    EXPECT_EQ(a.useLastTuneDirectory, documentsPath());
    EXPECT_TRUE(QDir::isAbsolutePath(a.useLastSourceDirectory));
    // The first check ties the field to the function, the second pins what the function returns;
    // with the first alone, a change inside the function would pass unnoticed.
    EXPECT_EQ(a.useMacPortNamePrefix, CrossPlatform::DefaultPortNamePrefix());
    EXPECT_EQ(a.useMacPortNamePrefix, "/dev/tty");
    EXPECT_EQ(a.useKovrinType, "08G");
    EXPECT_EQ(a.usePortName, CrossPlatform::DefaultSerialPortName());
    EXPECT_EQ(a.useRightMargin, "400");
    EXPECT_EQ(a.useTabWidth, "8");
    // No definition named KOVRIN in the (empty) syntax folder: name and file are emptied.
    EXPECT_EQ(a.useSyntaxDefinition, nullptr);
    EXPECT_EQ(a.useSyntaxName, "");
    EXPECT_EQ(a.useSyntaxFilename, "");
    EXPECT_EQ(a.oemIniFile, "");
    EXPECT_EQ(a.secretEnabled, "");
    EXPECT_EQ(Mru::GetMruCount(), 0);
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_TRUE(Foreign::IsLanguage(100));
}

// The comparison is byte for byte over the whole file, so a new, renamed or moved setting, or a
// changed default, makes this test fail until the golden file is written again.
TEST_F(AppStart, FirstCloseWritesTheGoldenFile)
{
    app->LoadOptions();
    ASSERT_TRUE(app->SaveOptions());
    QByteArray written = readFile(preferences("ostrel.ini"));
    // Values that differ between machines become placeholders before the file is stored or
    // compared. QByteArray::replace changes each occurrence, which covers both the source and the
    // tune directory.
    written.replace(documentsPath().toUtf8(), "@DOCUMENTS@");
    // The key and the line end are part of the pattern, so a port name that also occurs inside
    // another value is left alone there.
    written.replace("Port=" + CrossPlatform::DefaultSerialPortName().toUtf8() + "\n",
                    "Port=@PORT@\n");
    const QString golden = QStringLiteral(OSTREL_FIXTURES "/app/first-close.ini");
    // With the variable set, the golden file is overwritten first and the check below then
    // compares the output with itself. Such a run proves nothing about the contents; the changed
    // fixture has to be read by eye.
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDEN"))
        writeFile(golden, written);
    EXPECT_EQ(written, readFile(golden));
}

TEST_F(AppStart, StoredValuesRoundTrip)
{
    writeSettings(readFile(OSTREL_FIXTURES "/app/full.ini"));
    app->LoadOptions();
    EXPECT_EQ(app->useLanguage, "German");
    // The sign in front of the stored name is split off: -German becomes the name German and the
    // number -1, and the save joins the two again.
    EXPECT_EQ(app->numTestLanguage, -1);
    EXPECT_TRUE(Foreign::IsLanguage(6));
    EXPECT_FALSE(app->flgShowToolBar);
    EXPECT_TRUE(app->flgShowSplashScreen);
    EXPECT_EQ(app->numSpecialEditionLen, 13);
    EXPECT_EQ(app->useKovrinType, "28X2");
    EXPECT_EQ(app->useMacPortNamePrefix, "/dev/cu.serial-");
    EXPECT_EQ(app->usePortName, "AB12");
    EXPECT_EQ(app->useTabWidth, "4");
    EXPECT_EQ(app->numLeftMargin, 12);
    EXPECT_EQ(app->colorBackColor, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(app->numTerminalBaudRate, 9600);
    EXPECT_EQ(app->useDebugMHz, "8MHz");
    // A yes keeps the spelling it was stored with: yes and YES both come back unchanged here and
    // are written the same way.
    EXPECT_EQ(app->secretEnabled, "yes");
    EXPECT_EQ(app->secretOpenCompilerTests, "YES");
    EXPECT_EQ(app->secretSingleInstance, "No");
    EXPECT_EQ(app->secretPreProcessorExeFileName, "/opt/pre");
    EXPECT_FALSE(app->flgUseSingleInstance);
    ASSERT_TRUE(app->SaveOptions());

    // What the close wrote loads to the same values and writes the same file.
    const QByteArray first = readFile(preferences("ostrel.ini"));
    EXPECT_TRUE(first.contains("\nLanguage=-German\n"));
    // The flag was true after the load, yet the save writes No, so a stored Yes holds for one
    // start only. The restarted app below reads false.
    EXPECT_TRUE(first.contains("\nShowSplashScreen=No\n"));
    EXPECT_TRUE(first.contains("\n[Optional Configuration]\nEnabled=yes\n"));
    // Any stored text other than "Yes" is kept, and written back, as "No".
    EXPECT_TRUE(first.contains("\nUseSingleInstance=No\nOpenCompilerTests=YES\n"));
    restart();
    EXPECT_FALSE(app->flgShowSplashScreen);
    ASSERT_TRUE(app->SaveOptions());
    EXPECT_EQ(readFile(preferences("ostrel.ini")), first);
}

// One stored Language value, the name and sign the load makes of it, and the text the save must
// write. In these cases written equals stored, so splitting and joining lose nothing.
struct LanguageCase {
    const char *stored;
    const char *language;
    int testLanguage;
    const char *written;
};

TEST_F(AppStart, LanguagePrefixes)
{
    // Only one sign is taken off: --X gives the name -X with -1, and the save puts the one sign
    // back. A name without a sign gives 0, and french shows that the name is kept as typed, with
    // its small letter.
    const LanguageCase cases[] = {
        {"-German", "German", -1, "-German"},
        {"+English", "English", 1, "+English"},
        {"--X", "-X", -1, "--X"},
        {"french", "french", 0, "french"},
        {"", "", 0, ""},
    };
    for (const LanguageCase &c : cases) {
        SCOPED_TRACE(c.stored);
        restartWith(QByteArray("\n[Configuration]\nLanguage=") + c.stored + "\n");
        EXPECT_EQ(app->useLanguage, c.language);
        EXPECT_EQ(app->numTestLanguage, c.testLanguage);
        ASSERT_TRUE(app->SaveOptions());
        EXPECT_TRUE(readFile(preferences("ostrel.ini"))
                        .contains(QByteArray("\nLanguage=") + c.written + "\n"));
    }
    EXPECT_TRUE(Foreign::IsLanguage(100)); // the empty name gives English
}

TEST_F(AppStart, HiddenOptions)
{
    // The first case has no hidden section and none may appear. In the second, maybe turns into
    // No, and the OpenCompilerTests=Yes beside it is then not taken over, which leaves the Mac
    // section with a bare heading. In the third, Enabled=Yes lets both options through, and Nope
    // is kept as No.
    struct Case {
        const char *file;
        const char *enabled;
        const char *openTests;
        bool singleInstance;
        const char *writtenPart; // nullptr: no hidden section at all
    } cases[] = {
        {"", "", "", false, nullptr},
        {"\n[Optional Configuration]\nEnabled=maybe\n[Optional Configuration for Mac]\n"
         "OpenCompilerTests=Yes\n",
         "No", "", false,
         "\n[Optional Configuration]\nEnabled=No\n\n[Optional Configuration for Mac]\n"},
        {"\n[Optional Configuration]\nEnabled=Yes\n[Optional Configuration for Mac]\n"
         "UseSingleInstance=yes\nOpenCompilerTests=Nope\n",
         "Yes", "No", true,
         "\n[Optional Configuration]\nEnabled=Yes\n\n[Optional Configuration for Mac]\n"
         "UseSingleInstance=yes\nOpenCompilerTests=No\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        restartWith(c.file);
        EXPECT_EQ(app->secretEnabled, c.enabled);
        EXPECT_EQ(app->secretOpenCompilerTests, c.openTests);
        EXPECT_EQ(app->flgUseSingleInstance, c.singleInstance);
        // The same option shows in both flags after a load, so code that sets one must keep the
        // other in step.
        EXPECT_EQ(app->flgIsSingleInstance, c.singleInstance);
        ASSERT_TRUE(app->SaveOptions());
        const QByteArray written = readFile(preferences("ostrel.ini"));
        // Checking the end of the file also proves that nothing follows the hidden sections in
        // these cases.
        if (c.writtenPart)
            EXPECT_TRUE(written.endsWith(c.writtenPart)) << written.right(200).toStdString();
        else
            EXPECT_FALSE(written.contains("Optional Configuration"));
    }
}

TEST_F(AppStart, FontNameCorrection)
{
    struct Case {
        QStringList fonts;
        const char *stored;
        const char *result;
    } cases[] = {
        {{"Courier", "Monaco", "Courier New"}, "<none>", "Courier New"},
        {{"Courier New", "Monaco", "Courier"}, "<none>", "Courier"},
        {{"Monaco"}, "<none>", ""},
        {{"Monaco"}, "monaco", "monaco"},
        {{"Lucida Grande", "Monaco"}, "Lucida", "Lucida Grande"},
        {{"Lucida Grande", "Lucida Console"}, "Lucida", "Lucida"},
        {{"Lucida Grande"}, "Lucida Gr", "Lucida Gr"},
        {{"Lucida Grande"}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        setInstalledFonts(c.fonts);
        // The name goes straight into the field, so the correction is tested without a settings
        // file; the font list has to be in place before FixFontName runs.
        app->useFontName = QString::fromUtf8(c.stored);
        app->FixFontName();
        EXPECT_EQ(app->useFontName, c.result);
    }
}

TEST_F(AppStart, CableSearch)
{
    // A port is named by what follows the prefix /dev/tty, so ttyUSB3 is the port USB3. Two USB
    // devices are needed to tell the first of a family from the one chosen.
    const QStringList usual = {"ttyUSB3", "ttyUSB7", "ttyS0", "ttyACM2"};
    struct Case {
        QStringList devices;
        const char *file;
        QString port;
    } cases[] = {
        // No settings: the default port is absent, so the first adapter is taken.
        {usual, "", "USB3"},
        // Detection off keeps any stored name; an empty one still looks.
        {usual, "\n[Target for Mac]\nPort=USB9\nAutoDetectCbl540=No\n", "USB9"},
        {usual, "\n[Target for Mac]\nPort=\nAutoDetectCbl540=No\n", "USB3"},
        // A chosen port that is there stays chosen, whatever else is plugged in.
        {usual, "\n[Target for Mac]\nPort=ACM2\nAutoDetectCbl540=Yes\n", "ACM2"},
        {usual, "\n[Target for Mac]\nPort=USB7\nAutoDetectCbl540=Yes\n", "USB7"},
        {usual, "\n[Target for Mac]\nPort=S0\nAutoDetectCbl540=Yes\n", "S0"},
        // A chosen port that is gone gives way to the first of its family.
        {usual, "\n[Target for Mac]\nPort=USB9\nAutoDetectCbl540=Yes\n", "USB3"},
        {usual, "\n[Target for Mac]\nPort=ACM0\nAutoDetectCbl540=Yes\n", "ACM2"},
        // ... and stays when its family has no device, even with others plugged in.
        {{"ttyUSB3"}, "\n[Target for Mac]\nPort=ACM0\nAutoDetectCbl540=Yes\n", "ACM0"},
        {{}, "\n[Target for Mac]\nPort=USB9\nAutoDetectCbl540=Yes\n", "USB9"},
        // A name of no family that is gone takes the first adapter.
        {usual, "\n[Target for Mac]\nPortNamePrefix=/DEV/TTY\nPort=x\n", "USB3"},
        // Another prefix is never searched.
        {usual, "\n[Target for Mac]\nPortNamePrefix=/dev/cu.\nPort=\nAutoDetectCbl540=Yes\n", ""},
        {usual, "\n[Target for Mac]\nPortNamePrefix=/dev/pts/\nPort=9\nAutoDetectCbl540=Yes\n", "9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // The folder is emptied for each case, or devices of the case before would still be found
        // and the cases with one device or none would mean nothing. It must be filled before
        // restartWith, because the load does the search.
        QDir(devices.path()).removeRecursively();
        QDir().mkpath(devices.path());
        for (const QString &device : c.devices)
            writeFile(QDir(devices.path()).filePath(device), {});
        restartWith(c.file);
        EXPECT_EQ(app->usePortName, c.port);
    }
    // The devices of the last case are still in place. The app was last loaded with the prefix
    // /dev/pts/, yet the direct call finds USB3, so it is the load that holds back the search for
    // other prefixes.
    EXPECT_EQ(CrossPlatform::MacFindCBL540(), "USB3");
    QDir(devices.path()).removeRecursively();
    // A missing device folder counts as no adapter and gives an empty name.
    EXPECT_EQ(CrossPlatform::MacFindCBL540(), "");
}

TEST_F(AppStart, RecentFiles)
{
    // The load drops entries whose file does not exist, so the entries that should survive need
    // real files; b.bas is named in the settings but never created.
    QTemporaryDir files;
    const auto path = [&](const char *name) { return QDir(files.path()).filePath(name); };
    for (const char *name : {"a.bas", "c.bas", "d.bas"})
        writeFile(path(name), "x");
    // Entry 2 names a deleted file, entry 4 is missing, entry 5 is blank; Count is huge.
    writeSettings("\n[Mru]\nCount=2000000000\n\n[Mru for Mac]\n1=" + path("a.bas").toUtf8() +
                  "\n2=" + path("b.bas").toUtf8() + "\n3=  " + path("c.bas").toUtf8() +
                  "  \n5=\n6=relative.bas\n7=" + path("d.bas").toUtf8() + "\n");
    app->LoadOptions();
    // Entries 1, 3 and 7 survive and close up to positions 1, 2 and 3, counted from 1. The spaces
    // around c.bas are trimmed, relative.bas is dropped, and the gap at 4 does not end the
    // reading. The stored Count adds no entries of its own.
    ASSERT_EQ(Mru::GetMruCount(), 3);
    EXPECT_EQ(Mru::GetMruList(1), path("a.bas"));
    EXPECT_EQ(Mru::GetMruList(2), path("c.bas"));
    EXPECT_EQ(Mru::GetMruList(3), path("d.bas"));

    // A name with a line break never reaches the list or the file.
    Mru::AddToMruList(path("x.bas") + "\n[Optional Configuration]\nEnabled=Yes");
    // Written as it stands, the second line of that name would be read at the next start as a real
    // section heading and switch the hidden options on.
    EXPECT_EQ(Mru::GetMruCount(), 3);
    ASSERT_TRUE(app->SaveOptions());
    const QByteArray written = readFile(preferences("ostrel.ini"));
    // The save numbers the entries anew from 1 and writes the true count, so the gaps and the huge
    // Count of the file that was read are gone.
    EXPECT_TRUE(written.endsWith("\n[Mru]\nCount=3\n\n[Mru for Mac]\n1=" + path("a.bas").toUtf8() +
                                 "\n2=" + path("c.bas").toUtf8() + "\n3=" + path("d.bas").toUtf8() +
                                 "\n"));

    // Count 0 leaves the section unread.
    writeSettings("\n[Mru]\nCount=0\n\n[Mru for Mac]\n1=" + path("a.bas").toUtf8() + "\n");
    restart();
    EXPECT_EQ(Mru::GetMruCount(), 0);
}

TEST_F(AppStart, RecentFilesAboveTenKeepTheTenLowestNumbers)
{
    QTemporaryDir files;
    QByteArray section = "\n[Mru]\nCount=12\n\n[Mru for Mac]\n";
    // Keys out of order, one repeated: the numbers decide, and the first entry of a key wins.
    for (int n : {7, 12, 1, 9, 3, 11, 5, 2, 10, 4, 8, 6}) {
        const QString path = QDir(files.path()).filePath(QStringLiteral("%1.bas").arg(n));
        writeFile(path, "x");
        section += QByteArray::number(n) + "=" + path.toUtf8() + "\n";
    }
    // This file exists, so only the rule for repeated keys can keep it out of the list; a missing
    // file would be dropped for another reason and prove nothing.
    const QString later = QDir(files.path()).filePath("later.bas");
    writeFile(later, "x");
    section += "3=" + later.toUtf8() + "\n";
    writeSettings(section);
    app->LoadOptions();
    // Entry i must be i.bas. This shows the order by number and the cut to ten together: 12 stands
    // second in the section and is still left out, while 6 stands last and is kept.
    ASSERT_EQ(Mru::GetMruCount(), 10);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(QFileInfo(Mru::GetMruList(i)).fileName(), QStringLiteral("%1.bas").arg(i));
}

TEST_F(AppStart, UnreadableSettingsFileIsReportedAndKept)
{
    const QString path = preferences("ostrel.ini");
    // A folder in place of the file.
    ASSERT_TRUE(QDir().mkpath(path));
    app->LoadOptions();
    EXPECT_EQ(app->useKovrinType, "08G");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).code, 48);
    EXPECT_TRUE(shownMessages().at(0).text.contains(path));
    // After a failed read the App holds defaults, and saving them would destroy the user's
    // settings, so the save refuses. It does so without a second message, as the count of 1 below
    // shows.
    EXPECT_FALSE(app->SaveOptions());
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(shownMessages().size(), 1);
    // The folder has to go before a real file can be written at the same path.
    QDir(path).removeRecursively();

    // A file this user may not read (root reads it anyway).
    writeSettings("\n[Target]\nKovrin=14M2\n");
    QFile::setPermissions(path, QFileDevice::Permissions());
    clearMessages();
    restart();
    // Permissions do not bind root, so the test asks what this user can really do and checks the
    // matching outcome instead of failing when run as root.
    if (QFileInfo(path).isReadable()) {
        EXPECT_EQ(app->useKovrinType, "14M2");
    } else {
        EXPECT_EQ(app->useKovrinType, "08G");
        EXPECT_EQ(shownMessages().size(), 1);
        EXPECT_FALSE(app->SaveOptions());
        // The test needs the right to read back before it can compare the bytes, which show that
        // the refused save left the file alone.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(readFile(path), "\n[Target]\nKovrin=14M2\n");
    }
}

// A settings file past the size limit is not read (the start keeps its pace and memory): the
// defaults apply, one caution says why, and neither the load nor the quit writes over it. A
// file of exactly the limit still reads.
TEST_F(AppStart, SettingsFileOverTheSizeLimitIsNotReadAndKept)
{
    const QString path = preferences("ostrel.ini");
    const QByteArray head = "\n[Target]\nKovrin=14M2\n";
    // The two sizes lie on either side of the boundary: the limit itself must load and one byte
    // more must not, which catches a comparison that is off by one.
    for (const qint64 size : {Settings::kLargestIniFile, Settings::kLargestIniFile + 1}) {
        SCOPED_TRACE(size);
        // The filler brings the file to exactly the wanted size, since the head's length is taken
        // off first. The semicolons hold no key and no heading, so Kovrin=14M2 is the only setting
        // either file carries.
        const QByteArray bytes = head + QByteArray(size - head.size(), ';');
        writeSettings(bytes);
        // Both the load of the round before and the checks below count from an empty record.
        clearMessages();
        restart();
        if (size <= Settings::kLargestIniFile) {
            EXPECT_EQ(app->useKovrinType, "14M2");
            EXPECT_TRUE(shownMessages().isEmpty());
            continue;
        }
        // The file's setting stands at its very beginning, so 08G proves that not even the first
        // part of a file over the limit is used.
        EXPECT_EQ(app->useKovrinType, "08G");
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages().at(0).code, 48);
        EXPECT_TRUE(shownMessages().at(0).text.contains(path));
        EXPECT_TRUE(shownMessages().at(0).text.contains("too large"));
        EXPECT_FALSE(app->SaveOptions());
        // The quit tries to save as well; it must neither write nor add a message, because the
        // caution at the start has already told the user.
        app->Event_Close();
        EXPECT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(readFile(path), bytes);
    }
}

TEST_F(AppStart, SettingsFileThatIsAPipeIsNotWaitedFor)
{
    const QString path = preferences("ostrel.ini");
    // mkfifo creates no folders, so the one that holds the settings file must be there first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    app->LoadOptions(); // would block for ever opening the pipe
    EXPECT_EQ(app->useKovrinType, "08G");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).code, 48);
    EXPECT_FALSE(app->SaveOptions());
    // The pipe is still in place: the refused save has not replaced it with an ordinary file.
    EXPECT_FALSE(QFileInfo(path).isFile());
    QFile::remove(path);
}

TEST_F(AppStart, GarbageAndOddLinesLoadWithoutTrouble)
{
    // As 7919 is odd, the products run through all 256 byte values before they repeat, so 4096
    // steps give each value 16 times, among them zero bytes, line breaks, brackets and equals
    // signs. It starts 0, 239, 222 and is the same in each run, so a failure can be repeated.
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) % 256));
    // Garbage stands on both sides of the section: what comes before must not hide the heading,
    // and what comes after must not undo the value. The line without an equals sign is passed over
    // and does not end the section.
    writeSettings(garbage + "\n[Target]\nno equals here\nKovrin=20X2\n" + garbage);
    app->LoadOptions();
    EXPECT_EQ(app->useKovrinType, "20X2");
    // Odd contents do not count as an unreadable file, so the save is allowed here.
    EXPECT_TRUE(app->SaveOptions());
}

TEST_F(AppStart, FailedCloseSaysSoAndTheQuitGoesOn)
{
    // The load must succeed first; otherwise the save would refuse in silence, and the message of
    // a failed write would never be tested.
    app->LoadOptions();
    // Something that is not a file has taken the settings file's place since the start.
    const QString path = preferences("ostrel.ini");
    // This makes the settings path itself a folder, and one with contents, so the last check can
    // show that the close did not clear it away to make room.
    ASSERT_TRUE(QDir().mkpath(path + "/inside"));
    clearMessages();
    // Event_Close has to return after its message; a failed save must not keep the program from
    // ending.
    app->Event_Close();
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).code, 48);
    EXPECT_TRUE(QFileInfo(path + "/inside").isDir());
}

TEST_F(AppStart, CloseThatCannotWriteEverythingKeepsTheOldSettings)
{
    writeSettings("\n[Target]\nKovrin=14M2\n");
    app->LoadOptions();
    clearMessages();
    {
        // 64 bytes are too few for the full settings, so the save can begin but not finish. The
        // braces confine the limit to the close, and the checks run after it has ended.
        FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        app->Event_Close();
    }
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).code, 48);
    // The old text must be complete. A save that wrote straight over the old file would leave it
    // cut short here, so the new contents may take its place only once they are written in full.
    EXPECT_EQ(readFile(preferences("ostrel.ini")), "\n[Target]\nKovrin=14M2\n");
}

TEST_F(AppStart, CompilerTestList)
{
    const QStringList list = App::CompilerTestChipTypes();
    // The entries "-" are no chip types and are counted apart: 23 entries less 4 leave 19 types. A
    // new chip type changes the second number, and the last check too if it is added at the end.
    EXPECT_EQ(list.count("-"), 4);
    EXPECT_EQ(list.size() - 4, 19);
    EXPECT_EQ(list.first(), "08");
    EXPECT_EQ(list.last(), "28Q2");
}

TEST_F(AppStart, OpenRunsTheHookOnlyWhenTheHiddenOptionSaysYes)
{
    // The hooks below capture these counters by reference, so the counters must live as long as
    // the App may call them.
    int populated = 0, opened = 0;
    app->populateOpenCompilerTests = [&] { ++populated; };
    app->openFirstWindow = [&] { ++opened; };
    // With no settings file the hidden option is empty: the window opens, but the list of compiler
    // tests is not filled.
    app->Event_Open();
    EXPECT_EQ(populated, 0);
    EXPECT_EQ(opened, 1);

    // Both lines are needed, because OpenCompilerTests has no effect unless Enabled says yes as
    // well.
    writeSettings("\n[Optional Configuration]\nEnabled=Yes\n\n[Optional Configuration for Mac]\n"
                  "OpenCompilerTests=yes\n");
    // Settings still holds what the first open read; without the reset the second open would not
    // see the file just written.
    Settings::Reset();
    app->Event_Open();
    EXPECT_EQ(populated, 1);
}

// An INI reader written independently serves as the judge here, because a mistake shared by the
// App's own reading and writing would cancel out in the round trip tests.
TEST_F(AppStart, WrittenFileParsesWithConfigparser)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    writeSettings(readFile(OSTREL_FIXTURES "/app/full.ini"));
    app->LoadOptions();
    // Values with the characters that other INI dialects treat specially.
    app->useQ2ConvertOptions = QStringLiteral("  a=b; c %(x)s # d");
    // A value in brackets looks like a section heading to a reader that does not split the line at
    // its equals sign first.
    app->useAdcWizardPin = QStringLiteral("[C.1]");
    ASSERT_TRUE(app->SaveOptions());
    QProcess check;
    check.start(python, {QStringLiteral(OSTREL_SOURCE_DIR "/tools/check_ini_configparser.py"),
                         preferences("ostrel.ini")});
    // The time is in milliseconds, so the script has a minute. The call also returns false when
    // the process could not be started, and the exit code below is then never looked at.
    ASSERT_TRUE(check.waitForFinished(60000));
    // The script reports through its exit code, with 0 for success; its output is attached so that
    // a failure shows what it objected to.
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
}

} // namespace
