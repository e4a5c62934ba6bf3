/*
 * Checks how settings are looked up in INI files, turned into typed values and written back. The
 * lookup tests run tables of section, key and expected text through Settings::ReadStringFrom,
 * against stored fixture files or files made in a temporary folder. Tests that touch the shared
 * settings file use the SettingsFile fixture, because Settings keeps its current file, section and
 * block write between calls and would carry them into the next test. A write goes through
 * StartBlockWrite, SetSection, the Write calls and EndBlockWrite; the test then compares the bytes
 * on disk or reads them back. The failure tests block the write in different ways and check that
 * what stood at the path before is still there.
 */
#include "app/Settings.h"
#include "app/App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AppTestSupport.h"

namespace
{

using ostrel::test::readFile;
using ostrel::test::writeFile;

// OSTREL_FIXTURES has to be a string literal macro, since it is joined with "/ini/" at compile
// time.
QString fixture(const char *name)
{
    return QStringLiteral(OSTREL_FIXTURES "/ini/") + QLatin1String(name);
}

// Gives a test a clean start: state is reset and the settings file removed both before and after
// it, so neither a file left by an aborted run nor one from the previous test can supply entries.
class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ostrel::test::resetAllState();
        QFile::remove(Settings::SettingsFilePath());
    }
    void TearDown() override
    {
        ostrel::test::resetAllState();
        QFile::remove(Settings::SettingsFilePath());
    }
    // Some tests set the OEM fields of this object to change which file name SettingsFilePath
    // gives.
    App app;
};

// One lookup and its result. A null expected text means the entry must not be found, which differs
// from "", an entry that is present but empty.
struct ReadCase {
    const char *section;
    const char *key;
    const char *expected; // nullptr: not found
};

// The expected texts fix what counts as a match: letter case is ignored, but blanks in a header or
// key are significant, so "Port" and "Port " are two keys. The value starts right after the first
// "=", which is why "a=b=c" comes back whole and a leading blank survives.
TEST(SettingsRead, FileRulesOfTheReader)
{
    const ReadCase cases[] = {
        {"Configuration", "Language", "German"}, // letter case of header and key
        {"Configuration", "Port", nullptr},      // blank before "=" is another key
        {"Configuration", "Port ", "blank before equals"},
        {"Configuration", "Spaced", " leading blank kept"},
        {"Configuration", "Equals", "a=b=c"},
        {"Configuration", "Commented", nullptr},
        {";Commented", "", nullptr},
        {"Configuration", "Comment", "No ;trailing text"},
        {"Configuration", "Twice", "first"}, // first match wins, also over repeats
        {"Configuration", "Late", "found under repeated header"},
        {"Configuration", "NoEqualsHere", nullptr},
        {"", "Orphan", nullptr},    // above every header
        {"Padded", "Key", nullptr}, // "[ Padded ]" and "[Padded] ; note"
        {" Padded ", "Key", "in padded header"},
        {"Joined", "Three", "one two three"},
        {"Joined", "Empty", "alpha"}, // continued by an empty line
        {"Joined", "Tail", "nope_"},  // no blank before "_": no continuation
        {"Joined", "Next", "after tail"},
        {"Joined", "Last", "end"}, // continuation at the end of the file
    };
    for (const ReadCase &c : cases) {
        bool found = false;
        // The default is a text that no case expects, so a lookup that falls back to it can't pass
        // for a value that was found.
        const QString value =
            Settings::ReadStringFrom(fixture("rules.ini"), QLatin1String(c.section),
                                     QLatin1String(c.key), QStringLiteral("<default>"), &found);
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(found, c.expected != nullptr);
        EXPECT_EQ(value, c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("<default>"));
    }
}

TEST(SettingsRead, OnlyTheEntryFoundTakesInItsContinuationLines)
{
    // An entry ending in " _" that the lookup passes over hides neither the entry nor the
    // header on the line after it.
    QTemporaryDir dir;
    const QString path = dir.filePath("passed.ini");
    // "Over" ends in " _", so reading it joins the next line and gives "one Next=still an entry".
    // Reading "Next" passes over "Over" without joining, and the same line is then an entry of its
    // own. "Cut" does the same with a header: its value takes in "[Other]", yet "[Other]" still
    // ends the section, so "Key" is not found under "Passed".
    writeFile(path, "[Passed]\nOver=one _\nNext=still an entry\nCut=two _\n[Other]\n"
                    "Key=not in Passed\n");
    const ReadCase cases[] = {
        {"Passed", "Over", "one Next=still an entry"},
        {"Passed", "Next", "still an entry"},
        {"Passed", "Cut", "two [Other]"},
        {"Passed", "Key", nullptr},
        {"Other", "Key", "not in Passed"},
    };
    for (const ReadCase &c : cases) {
        bool found = false;
        const QString value = Settings::ReadStringFrom(path, QLatin1String(c.section),
                                                       QLatin1String(c.key), {}, &found);
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(found, c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(value, QString::fromUtf8(c.expected));
        }
    }
}

TEST(SettingsRead, AwkwardFilesGiveAnswersNotCrashes)
{
    const ReadCase cases[] = {
        {"CR", "Other", "x"},       {"CRLF", "Key", "crlf"}, {"CRLF", "Cont", "a b"},
        {"Mixed", "A", "lf"},       {"Mixed", "B", "crlf"},  {"Mixed", "C", "cr"},
        {"Broken", "Key", nullptr}, {"Good", "Key", "good"}, {"Bom", "Key", "after bom"},
        {"Any", "Key", nullptr},
    };
    const char *files[] = {"cr.ini",      "crlf.ini",  "mixed.ini",
                           "noclose.ini", "empty.ini", "bom.ini"};
    // A case is tried on every file in the list and counts as found if one of them has it. A null
    // expected text therefore means that none of these files may give the entry. If several had
    // it, the value from the last one would be compared.
    for (const ReadCase &c : cases) {
        bool anyFound = false;
        QString value;
        for (const char *file : files) {
            bool found = false;
            const QString v = Settings::ReadStringFrom(fixture(file), QLatin1String(c.section),
                                                       QLatin1String(c.key), QString(), &found);
            if (found) {
                anyFound = true;
                value = v;
            }
        }
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(anyFound, c.expected != nullptr);
        if (c.expected) {
            EXPECT_EQ(value, QString::fromUtf8(c.expected));
        }
    }

    // Bytes that are not UTF-8 still read, each as one character.
    EXPECT_EQ(Settings::ReadStringFrom(fixture("latin1.ini"), "Latin", "Path", {}),
              QStringLiteral("/home/j\u00e9r\u00f4me"));
    EXPECT_EQ(Settings::ReadStringFrom(fixture("latin1.ini"), "Latin", "Utf", {}),
              QStringLiteral("/home/j\u00e9r\u00f4me")); // other lines keep their UTF-8
    EXPECT_EQ(Settings::ReadStringFrom(fixture("latin1.ini"), "Latin", "After", {}), "ok");
    // A missing file gives the default.
    EXPECT_EQ(Settings::ReadStringFrom(fixture("absent.ini"), "A", "B", "dflt"), "dflt");
}

TEST(SettingsRead, MegabyteLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.ini");
    // Nearly all of the largest file that is read, in one value.
    const QByteArray big(Settings::kLargestIniFile - 64, 'x');
    // The header, the two keys and the line ends add 20 bytes to the value, so the file stays 44
    // bytes under kLargestIniFile. Reading "After" as well shows that the end of the long line is
    // found.
    writeFile(path, "[Big]\nLong=" + big + "\nAfter=1\n");
    EXPECT_EQ(Settings::ReadStringFrom(path, "Big", "Long", {}).size(), big.size());
    EXPECT_EQ(Settings::ReadStringFrom(path, "Big", "After", {}), "1");
}

TEST(SettingsValues, YesNo)
{
    // An empty text means no, and text behind "no" does not change the answer. In the next list a
    // leading blank does: " No" counts as yes, as does a word like "maybe".
    for (const char *no : {"No", "N", "0", "False", "f", "no ;comment", ""})
        EXPECT_FALSE(Settings::YesNoFromText(QLatin1String(no))) << no;
    for (const char *yes : {"Yes", "Y", "1", "True", "maybe", " No"})
        EXPECT_TRUE(Settings::YesNoFromText(QLatin1String(yes))) << yes;
}

TEST(SettingsValues, Numbers)
{
    // Decimal and hexadecimal texts overflow differently. Decimal stops at the limits of a 32-bit
    // int, while "&h" keeps the low 32 bits: "&h1FFFFFFFF" becomes FFFFFFFF, which is -1. Reading
    // stops at the first character that does not fit, so "12abc" is 12 and "4.7" is 4. The
    // smallest int is spelled as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    const std::pair<const char *, int> cases[] = {
        {"4800", 4800},
        {"-1", -1},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"&hFF", 255},
        {"&HfF", 255},
        {"&h", 0},
        {"&hFFFFFFFF", -1}, // 32-bit two's complement
        {"&h7FFFFFFF", 2147483647},
        {"&h1FFFFFFFF", -1}, // low 32 bits
        {"2147483647", 2147483647},
        {"2147483648", 2147483647}, // saturates
        {"99999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
        {"4.7", 4},
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(Settings::ToNumber(QLatin1String(text)), number) << text;
}

TEST(SettingsValues, Colours)
{
    // Short text fills from the right, so "80" sets blue alone. In "1G2H3Z" the pairs 1G, 2H and
    // 3Z are read one by one up to their first bad digit, which gives 01, 02 and 03.
    const std::pair<const char *, QRgb> cases[] = {
        {"000000", 0x000000},     {"C0FFEE", 0xC0FFEE}, {"&hC0FFEE", 0xC0FFEE},
        {"&h00C0FFEE", 0xC0FFEE}, {"80", 0x000080},     {"", 0x000000},
        {"1G2H3Z", 0x010203},     {"ZZ0000", 0x000000},
    };
    // QColor::rgb() puts the alpha value in the top byte; the mask removes it, since the table
    // holds just red, green and blue.
    for (const auto &[text, rgb] : cases)
        EXPECT_EQ(Settings::ColorFromText(QLatin1String(text)).rgb() & 0xFFFFFF, rgb) << text;
    // Three different components would show a swap of red and blue on the way through ColorText
    // and back.
    const QColor c = QColor::fromRgb(0x12, 0xAB, 0xEF);
    EXPECT_EQ(Settings::ColorFromText(Settings::ColorText(c)), c);
}

TEST_F(SettingsFile, StateOfTheCurrentFile)
{
    EXPECT_TRUE(Settings::CurrentFile().isEmpty());
    Settings::OpenIniFile();
    EXPECT_EQ(Settings::CurrentFile(), Settings::SettingsFilePath());
    EXPECT_EQ(Settings::CurrentSection(), "Default");
    Settings::SetSection("Target");
    // The suffix is appended to whatever the section is called at that moment, so a second call
    // adds it a second time.
    Settings::CrossPlatformSpecificFollow();
    Settings::CrossPlatformSpecificFollow();
    EXPECT_EQ(Settings::CurrentSection(), "Target for Mac for Mac");

    Settings::CloseOemFile();
    EXPECT_TRUE(Settings::CurrentFile().isEmpty());
    writeFile(Settings::SettingsFilePath(), "\n[Default]\nKey=in default\n");
    // No file is current at this point. The read turns to the settings file by itself and looks in
    // "Default", not in the section that was set before the close.
    EXPECT_EQ(Settings::ReadString("Key", "none"), "in default");
    EXPECT_EQ(Settings::CurrentSection(), "Default");

    // The settings file of an OEM edition is named by the OEM file.
    app.flgOemVersion = true;
    app.oemIniFile = "ostrel.oem";
    EXPECT_EQ(QFileInfo(Settings::SettingsFilePath()).fileName(), "ostrel.oem");
}

TEST_F(SettingsFile, TypedReadsAndDefaults)
{
    writeFile(Settings::SettingsFilePath(), "\n[S]\nB=No\nN=&h10\nC=&h00FF8000\nH=yES\nH2=nope\n"
                                            "Hempty=\nE=\n");
    // The lower-case name must still reach "[S]".
    Settings::SetSection("s");
    EXPECT_FALSE(Settings::ReadBoolean("B", true));
    EXPECT_TRUE(Settings::ReadBoolean("missing", true));
    EXPECT_FALSE(Settings::ReadBoolean("missing", false));
    EXPECT_EQ(Settings::ReadNumber("N", 7), 16);
    EXPECT_EQ(Settings::ReadNumber("missing", -7), -7);
    // The stored digits are 00, then FF for red, 80 for green and 00 for blue.
    EXPECT_EQ(Settings::ReadColor("C", Qt::black), QColor::fromRgb(0xFF, 0x80, 0x00));
    EXPECT_EQ(Settings::ReadColor("missing", QColor::fromRgb(1, 2, 3)), QColor::fromRgb(1, 2, 3));
    // ReadSecret does not hand back the raw text in each case: "yES" keeps its spelling, "nope"
    // comes back as "No", and an empty or missing entry gives "".
    EXPECT_EQ(Settings::ReadSecret("H"), "yES");
    EXPECT_EQ(Settings::ReadSecret("H2"), "No");
    EXPECT_EQ(Settings::ReadSecret("Hempty"), "");
    EXPECT_EQ(Settings::ReadSecret("missing"), "");
    // A present but empty entry is the empty value, not the default.
    EXPECT_EQ(Settings::ReadString("E", "dflt"), "");
}

TEST_F(SettingsFile, BlockWriteProducesTheFileForm)
{
    // The old section and its comment must be gone afterwards: a block write replaces the file and
    // does not merge into it.
    writeFile(Settings::SettingsFilePath(), "\n[Old]\nGone=1\n; comment\n");
    ASSERT_TRUE(Settings::StartBlockWrite());
    EXPECT_TRUE(Settings::IsBlockWrite());
    Settings::SetSection("Configuration");
    Settings::WriteBoolean("ShowToolbar", true);
    Settings::WriteNumber("Neg", -1);
    Settings::WriteColor("Back", QColor::fromRgb(0xC0, 0xFF, 0xEE));
    // The third argument stands in for an empty value. If it is empty too, no line is written;
    // with "No" the line becomes "DefaultNo=No", and a value that is given wins over it.
    Settings::WriteSecret("NoLine", "", "");
    Settings::WriteSecret("DefaultNo", "", "No");
    Settings::WriteSecret("Given", "Yes", "No");
    // Changing the section in the middle of a block starts a new header, so "Path" and "Unicode"
    // land under "[Configuration for Mac]".
    Settings::CrossPlatformSpecificFollow();
    Settings::WriteString("Path", "/a b/c=d");
    // Values that could not come back as written are left out.
    Settings::WriteString("TwoLines", "first\nsecond");
    Settings::WriteString("CrInside", "a\rb");
    Settings::WriteString("Continues", "joined _");
    Settings::WriteString("ContinuesBlank", "joined _  ");
    Settings::WriteString("Unicode", QStringLiteral("J\u00e9r\u00f4me \u2603"));
    ASSERT_TRUE(Settings::EndBlockWrite());
    EXPECT_FALSE(Settings::IsBlockWrite());

    // The comparison is by bytes, so it also fixes the layout: an empty line before each header,
    // "\n" line ends, colours with eight hexadecimal digits and text in UTF-8.
    EXPECT_EQ(readFile(Settings::SettingsFilePath()),
              QByteArray("\n[Configuration]\nShowToolbar=Yes\nNeg=-1\nBack=&h00C0FFEE\n"
                         "DefaultNo=No\nGiven=Yes\n\n[Configuration for Mac]\nPath=/a b/c=d\n"
                         "Unicode=J\xc3\xa9r\xc3\xb4me \xe2\x98\x83\n"));

    Settings::SetSection("Configuration for Mac");
    EXPECT_EQ(Settings::ReadString("Unicode", {}), QStringLiteral("J\u00e9r\u00f4me \u2603"));
    // Without its refusal "joined _" would be written as a continued line and read back merged
    // with the line after it.
    EXPECT_EQ(Settings::ReadString("Continues", "default"), "default");

    // Writes outside a block go nowhere.
    Settings::WriteString("Late", "x");
    EXPECT_EQ(Settings::ReadString("Late", "none"), "none");
}

TEST(SettingsRead, OnlyBlanksAndTabsAreTrimmed)
{
    const ReadCase cases[] = {
        {"Spaces", "Nbsp", "a\u00a0"},
        {"Spaces", "Ideographic", "b\u3000"},
        {"Spaces", "Tabbed", "c"},
        {"Spaces", "\u00a0Key", "d"},
        {"Spaces", "Key", nullptr},
        {"Spaces", "Joined", "e\u00a0 f\u00a0"},
    };
    for (const auto &c : cases) {
        bool found = false;
        // The key can hold a character outside ASCII, so it is decoded as UTF-8 here;
        // QLatin1String would turn its two bytes into two characters.
        const QString value =
            Settings::ReadStringFrom(fixture("unicode-spaces.ini"), QLatin1String(c.section),
                                     QString::fromUtf8(c.key), {}, &found);
        EXPECT_EQ(found, c.expected != nullptr) << c.key;
        if (c.expected) {
            EXPECT_EQ(value, QString::fromUtf8(c.expected)) << c.key;
        }
    }
}

TEST_F(SettingsFile, EntriesThatWouldNotReadBackAreNotWritten)
{
    struct Entry {
        QString key;
        QString value;
    };
    // The list mixes entries that are refused with ones that are kept, such as an empty key or a
    // value with a leading blank. A refused entry would change its meaning in the file:
    // "Has=Equals" with "x" would read back as key "Has" with the value "Equals=x", and a line
    // break in a key would start a new line.
    const Entry entries[] = {
        {"TrailingBlank", "abc "},
        {"TrailingTab", "abc\t"},
        {"TrailingNbsp", QStringLiteral("abc\u00a0")},
        {"TrailingIdeographic", QStringLiteral("abc\u3000")},
        {"Leading", " abc"},
        {"Key\nInjected", "x"},
        {"Key\rInjected", "x"},
        {"Has=Equals", "x"},
        {"[Section]", "x"},
        {";Comment", "x"},
        {" Padded", "x"},
        {"\tPadded", "x"},
        {"Key ", "blank before equals"},
        {"", "empty key"},
        {"Bracket]", "x"},
        {"LoneSurrogate", QString(QChar(0xD800))},
    };
    ASSERT_TRUE(Settings::StartBlockWrite());
    Settings::SetSection("Written");
    for (const auto &e : entries)
        Settings::WriteString(e.key, e.value);
    ASSERT_TRUE(Settings::EndBlockWrite());
    QFile golden(fixture("written.ini"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(readFile(Settings::SettingsFilePath()), golden.readAll());

    // What was written reads back as written; what was refused is absent.
    Settings::SetSection("Written");
    for (const auto &e : entries) {
        bool found = false;
        const QString value = Settings::ReadStringFrom(Settings::SettingsFilePath(), "Written",
                                                       e.key, {}, &found);
        // IsWritable has to agree with what WriteString really did, in both directions: an entry
        // is in the file exactly when IsWritable accepts it.
        EXPECT_EQ(found, Settings::IsWritable(e.key, e.value)) << e.key.toStdString();
        if (found) {
            EXPECT_EQ(value, e.value) << e.key.toStdString();
        }
    }
    // The keys come back in the order they were written.
    EXPECT_EQ(Settings::ReadKeys(), (QStringList{"TrailingNbsp", "TrailingIdeographic", "Leading",
                                                 "Key ", "", "Bracket]"}));
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFile)
{
    const QString path = Settings::SettingsFilePath();
    writeFile(path, "\n[Keep]\nA=1\n");
    const QString folder = QFileInfo(path).absolutePath();
    // Without write permission on the folder, no file can be created or replaced in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // This has to be asked while the permission is taken away, because the answer decides below
    // whether the test means anything for this user.
    const bool writable = QFileInfo(folder).isWritable(); // root ignores permissions
    const bool started = Settings::StartBlockWrite();
    if (started) {
        Settings::SetSection("New");
        Settings::WriteString("B", "2");
    }
    const bool ended = Settings::EndBlockWrite();
    // The permission is restored before the skip and the checks, so that TearDown can remove the
    // settings file whichever way the test ends.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (writable)
        GTEST_SKIP() << "permissions are not enforced for this user";
    // The failure may show at the start or at the end of the block; it is enough that the two do
    // not both succeed.
    EXPECT_FALSE(started && ended);
    EXPECT_FALSE(Settings::LastWriteError().isEmpty());
    EXPECT_EQ(readFile(path), QByteArray("\n[Keep]\nA=1\n"));
}

TEST_F(SettingsFile, WriteThatFailsHalfwayKeepsTheOldFile)
{
    const QString path = Settings::SettingsFilePath();
    writeFile(path, "\n[Keep]\nA=1\n");
    bool ended = true;
    {
        // The old file is written before the limit exists, and the braces end the limit's lifetime
        // before the checks. The 100 entries need 580 bytes (10 of 4 and 90 of 6), far above 64,
        // so the write starts and then breaks off.
        ostrel::test::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        ASSERT_TRUE(Settings::StartBlockWrite());
        Settings::SetSection("New");
        for (int i = 0; i < 100; ++i)
            Settings::WriteNumber(QString::number(i), i);
        ended = Settings::EndBlockWrite();
    }
    EXPECT_FALSE(ended);
    EXPECT_FALSE(Settings::IsBlockWrite());
    EXPECT_FALSE(Settings::LastWriteError().isEmpty());
    EXPECT_EQ(readFile(path), QByteArray("\n[Keep]\nA=1\n"));
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath())
                  .entryList(QDir::Files | QDir::Hidden)
                  .filter(QFileInfo(path).fileName()),
              QStringList{QFileInfo(path).fileName()});
}

// A load asks for every key of the table: inside a read scope the file is parsed once, so a
// settings file of many megabytes (or of junk) costs one parse, not one per key.
TEST_F(SettingsFile, AReadScopeParsesEachFileOnceUntilItIsWritten)
{
    const QString path = Settings::SettingsFilePath();
    // A second file beside the settings file shows that a scope also keeps what ReadStringFrom
    // reads by path.
    const QString other = QFileInfo(path).absolutePath() + QStringLiteral("/other.ini");
    writeFile(path, "\n[S]\nKey=first\n");
    writeFile(other, "\n[S]\nKey=other first\n");
    Settings::SetSection("S");
    {
        const Settings::ReadScope outer;
        EXPECT_EQ(Settings::ReadString("Key", "none"), "first");
        EXPECT_EQ(Settings::ReadStringFrom(other, "S", "Key", "none"), "other first");
        // These two writes go past Settings, so the open scope does not notice them and goes on
        // giving the first values.
        writeFile(path, "\n[S]\nKey=second\n");
        writeFile(other, "\n[S]\nKey=other second\n");
        {
            const Settings::ReadScope inner;
            EXPECT_EQ(Settings::ReadString("Key", "none"), "first");
        }
        // Closing the inner scope keeps what the outer one read.
        EXPECT_EQ(Settings::ReadString("Key", "none"), "first");
        EXPECT_EQ(Settings::ReadKeys(), QStringList{"Key"});
        EXPECT_EQ(Settings::ReadStringFrom(other, "S", "Key", "none"), "other first");

        // Writing the settings file drops what was kept: the next read sees the new file.
        ASSERT_TRUE(Settings::StartBlockWrite());
        Settings::SetSection("S");
        Settings::WriteString("Key", "written");
        ASSERT_TRUE(Settings::EndBlockWrite());
        EXPECT_EQ(Settings::ReadString("Key", "none"), "written");
        // The block write changed the settings file alone, yet the kept copy of the other file is
        // dropped too: the read now sees the text put there earlier.
        EXPECT_EQ(Settings::ReadStringFrom(other, "S", "Key", "none"), "other second");
    }
    writeFile(path, "\n[S]\nKey=third\n");
    // The outer scope has ended, so a change made directly on disk is seen at once.
    EXPECT_EQ(Settings::ReadString("Key", "none"), "third");
    // TearDown removes just the settings file, so this one has to go here.
    QFile::remove(other);
}

} // namespace

namespace
{

TEST_F(SettingsFile, UnwritablePathIsReportedNotThrown)
{
    // A folder where the file should be: nothing can be written, and the folder stays.
    const QString path = Settings::SettingsFilePath();
    ASSERT_TRUE(QDir().mkpath(path));
    const bool started = Settings::StartBlockWrite();
    if (started)
        Settings::SetSection("Any");
    // EndBlockWrite runs only if the block was started. Either of the two calls may be the one
    // that reports the failure.
    EXPECT_FALSE(started && Settings::EndBlockWrite());
    EXPECT_FALSE(Settings::IsBlockWrite() && started);
    EXPECT_FALSE(Settings::LastWriteError().isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
    // QFile::remove in TearDown can't delete a folder; left in place, it would block the path for
    // the tests that follow.
    QDir(path).removeRecursively();
}

} // namespace

namespace
{

TEST_F(SettingsFile, OemFileIsReadButNeverWritten)
{
    const QString oem = QDir(ostrel::test::programFolder()).filePath("oem.ini");
    writeFile(oem, "[Text]\nManufacturer=Brand\n");
    // An empty name makes OpenOemFile take oem.ini from the program folder, which is why the test
    // creates the file there.
    ASSERT_TRUE(Settings::OpenOemFile(QString()));
    EXPECT_EQ(Settings::CurrentFile(), QFileInfo(oem).absoluteFilePath());
    EXPECT_EQ(Settings::CurrentSection(), "Text");
    EXPECT_EQ(Settings::ReadString("Manufacturer", {}), "Brand");

    // The OEM file is still the current one when the block starts. The write must nevertheless go
    // to the settings file and leave the OEM file's bytes as they were.
    ASSERT_TRUE(Settings::StartBlockWrite());
    Settings::SetSection("Configuration");
    Settings::WriteString("Key", "value");
    ASSERT_TRUE(Settings::EndBlockWrite());
    EXPECT_EQ(readFile(oem), "[Text]\nManufacturer=Brand\n");
    EXPECT_EQ(readFile(Settings::SettingsFilePath()), "\n[Configuration]\nKey=value\n");

    Settings::CloseOemFile();
    EXPECT_TRUE(Settings::CurrentFile().isEmpty());
    QFile::remove(oem);
    // With the file gone the open fails, and it must not leave a path behind as the current file.
    EXPECT_FALSE(Settings::OpenOemFile(QString()));
    EXPECT_TRUE(Settings::CurrentFile().isEmpty());
}

} // namespace
