/*
 * Checks what the user is shown: message boxes, opened manuals, the crash report and the name of
 * the operating system. The test doubles record boxes and opened addresses, so each test makes its
 * calls and then reads the record back in order. Answers to questions come from a script first and
 * from the default button after that. The version tests put a fixed SystemVersion in the shared
 * place that GetOsVersionString reads, and have to take it out again.
 */
#include "app/CrossPlatform.h"

#include "TestSupport.h"
#include "app/App.h"
#include "platform/BuildInformation.h"
#include "platform/SystemVersion.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace CrossPlatform;

namespace
{

class CrossPlatformMessages : public ::testing::Test
{
protected:
    ostrel::test::FreshDoubles doubles;
};

TEST_F(CrossPlatformMessages, SayShowsOneOkBoxWithTheNoteIconByDefault)
{
    // Code 0 is replaced by 64, the note icon, while a code that is given, such as 48, passes
    // through unchanged.
    Say("hello", 0, "Greeting");
    Say("careful", 48, "Warn");
    const auto shown = ostrel::test::shownMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, QString("hello"));
    EXPECT_EQ(shown[0].code, 64);
    EXPECT_EQ(shown[0].title, QString("Greeting"));
    EXPECT_EQ(shown[1].code, 48);
}

TEST_F(CrossPlatformMessages, SayReplacesTheBusyCursorWithTheArrow)
{
    // Qt keeps override cursors on a stack. Two are pushed so that restoring only one would leave
    // the wait cursor and fail the test.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    Say("done", 64, "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CrossPlatformMessages, MsgBoxGivesScriptedAnswersThenTheDefaultButton)
{
    // The one scripted answer serves the first call. After that the default button decides: code
    // 67 gives 6, code 324 gives 7 because it includes 256, and a box with only OK gives 1.
    ostrel::test::scriptAnswers({7});
    EXPECT_EQ(MsgBox("Save changes?", 67, "Save"), 7);
    EXPECT_EQ(MsgBox("Save changes?", 67, "Save"), 6);
    EXPECT_EQ(MsgBox("Again?", 324, "Edition"), 7); // +256: No is the default
    EXPECT_EQ(MsgBox("Note", 64, ""), 1);
    ASSERT_EQ(ostrel::test::shownMessages().size(), 4);
    EXPECT_EQ(ostrel::test::shownMessages()[2].code, 324);
}

TEST_F(CrossPlatformMessages, ShowPdfOpensAnExistingManual)
{
    QDir().mkpath(QDir(doubles.programFolder()).filePath("datasheets"));
    const QString manual = QDir(doubles.programFolder()).filePath("datasheets/ost001.pdf");
    // The temporary QFile creates an empty manual and closes it at the end of the statement, so
    // the file exists before ShowPdf looks for it.
    QFile(manual).open(QIODevice::WriteOnly);
    // The name comes without an extension; ShowPdf adds ".pdf".
    ShowPdf("ost001", "");
    EXPECT_EQ(ostrel::test::openedUrls(), QStringList{QUrl::fromLocalFile(manual).toString()});
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());
}

TEST_F(CrossPlatformMessages, ShowPdfSaysWhereAMissingManualWasExpected)
{
    // A name that already ends in .pdf, in whatever case, gets no second extension and keeps its
    // spelling; "cbl540" gets one.
    ShowPdf("Manual.PDF", "");
    ShowPdf("cbl540", "");
    const auto shown = ostrel::test::shownMessages();
    ASSERT_EQ(shown.size(), 2);
    const QString datasheets = QDir(doubles.programFolder()).filePath("datasheets");
    EXPECT_EQ(shown[0].text, "Cannot find " + datasheets + "/Manual.PDF");
    EXPECT_EQ(shown[0].code, 64);
    EXPECT_EQ(shown[0].title, QString("Show PDF Document"));
    EXPECT_EQ(shown[1].text, "Cannot find " + datasheets + "/cbl540.pdf");
    // Looking for the manual has created the folder, even though no manual was found in it.
    EXPECT_TRUE(QFileInfo(datasheets).isDir());
    EXPECT_TRUE(ostrel::test::openedUrls().isEmpty());
}

// Without a configuration window (none installed here, or one already open) the report is
// the summary box.
TEST_F(CrossPlatformMessages, CrashedGivesTheSummaryBoxWhenNoWindowCanShowIt)
{
    // The report takes its Mode and Port lines from this App.
    App app;
    app.useKovrinType = "28X2";
    app.usePortName = "USB0";
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    Crashed("WasError()", "");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(app.flgKOVRINInfoFormLoaded);
    // Makes it look as if the window were already open. The second report must then use the box
    // too and leave the flag set, just as the first left it clear.
    app.flgKOVRINInfoFormLoaded = true;
    Crashed("File(\"temporary\",\".bas\")", "p");
    EXPECT_TRUE(app.flgKOVRINInfoFormLoaded);

    const auto shown = ostrel::test::shownMessages();
    ASSERT_EQ(shown.size(), 2);
    const platform::BuildInformation &build = platform::BuildInformation::current();
    // Compares the whole text, which fixes the order of the lines and the blank lines between
    // them. An empty problem still gets its line, ending in a blank.
    EXPECT_EQ(shown[0].text, "An unexpected internal problem within Ostrel was encountered.\n\n"
                             "Please send this information to " +
                                 build.supportAddress() +
                                 "\n\n"
                                 "Application : Ostrel\n"
                                 "Version : " +
                                 build.versionText() +
                                 "\n"
                                 "Mode : 28X2\n"
                                 "Port : USB0\n"
                                 "Within : WasError()\n"
                                 "Problem : ");
    EXPECT_EQ(shown[0].code, 48);
    EXPECT_EQ(shown[0].title, QString("Internal Problem"));
    EXPECT_TRUE(shown[1].text.endsWith("Within : File(\"temporary\",\".bas\")\nProblem : p"));
    // The address must lie in a domain reserved for examples, so the expected text holds no real
    // mailbox.
    EXPECT_TRUE(build.supportAddress().endsWith("@example.org"));
}

// Gives fixed answers in place of the real system, so that Mac names can be checked on any host.
class FixedSystemVersion final : public platform::SystemVersion
{
public:
    FixedSystemVersion(bool mac, Numbers n, QString name) : mac_(mac), n_(n), name_(name) {}
    bool isMac() const override { return mac_; }
    Numbers numbers() const override { return n_; }
    QString productName() const override { return name_; }

private:
    bool mac_;
    Numbers n_;
    QString name_;
};

TEST(GetOsVersionString, NamesTheSystemFromItsNumbers)
{
    // On a Mac, major number 10 gives "Mac OSX", with a release name for some minor numbers (6 has
    // one, 8 has none); other major numbers give "Mac OS". Elsewhere the product name comes before
    // the numbers, with its outer blanks removed and a line break inside it turned into one blank.
    const struct {
        bool mac;
        platform::SystemVersion::Numbers numbers;
        const char *name;
        const char *expected;
    } cases[] = {
        {true, {10, 6, 8}, "", "Mac OSX Snow Leopard 10.6.8"},
        {true, {10, 8, 5}, "", "Mac OSX 10.8.5"},
        {true, {11, 2, 3}, "", "Mac OS 11.2.3"},
        {true, {0, 0, 0}, "", "Mac OS 0.0.0"},
        {true, {10, 0, 4}, "", "Mac OSX Chetaah 10.0.4"},
        {false,
         {6, 1, 0},
         "Debian GNU/Linux 12 (bookworm)",
         "Debian GNU/Linux 12 (bookworm) 6.1.0"},
        {false, {6, 1, 0}, " Two\nlines ", "Two lines 6.1.0"},
    };
    for (const auto &c : cases) {
        // Hands over ownership; each round replaces the object of the round before.
        platform::SystemVersion::set(
            std::make_unique<FixedSystemVersion>(c.mac, c.numbers, QString(c.name)));
        EXPECT_EQ(GetOsVersionString(), QString(c.expected)) << c.expected;
    }
    // Takes the last fixed version out of the shared place, so later tests do not see it. The call
    // that follows must still give a single line.
    platform::SystemVersion::set(nullptr);
    EXPECT_FALSE(GetOsVersionString().contains(u'\n'));
}

TEST(SystemVersion, ReadsThreeNumbersOfAKernelRelease)
{
    // Each number is read up to the first character that is not a digit, so "260-rc1" counts as
    // 260. A missing part is 0, and so is a part without leading digits, but the parts after it
    // are still read: "x.2.3" gives 0, 2, 3.
    const struct {
        const char *release;
        int major, minor, fix;
    } cases[] = {
        {"6.1.0-18-amd64", 6, 1, 0},    {"5.15", 5, 15, 0}, {"", 0, 0, 0},
        {"4.19.260-rc1.x", 4, 19, 260}, {"x.2.3", 0, 2, 3},
    };
    for (const auto &c : cases) {
        const auto n = platform::SystemVersion::parseRelease(c.release);
        EXPECT_EQ(n.major, c.major) << c.release;
        EXPECT_EQ(n.minor, c.minor) << c.release;
        EXPECT_EQ(n.fix, c.fix) << c.release;
    }
}

} // namespace
