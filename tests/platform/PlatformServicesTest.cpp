/*
 * Checks the small services between the program and the desktop: message box codes, opening
 * addresses and files, the cursor, keys, fonts, build details, temporary folders and quit signals.
 * Much of their state belongs to the whole process, so tests that alter it reset it before or
 * after themselves. Opened addresses and installed fonts go through test doubles, which record
 * requests or answer from a set list, while the keyboard and signal tests exercise the real
 * mechanism with sent events and raised signals.
 */
#include "TestSupport.h"
#include "platform/BuildInformation.h"
#include "platformgui/FontList.h"
#include "platformgui/Keyboard.h"
#include "platformgui/MessageBoxes.h"
#include "platformgui/MouseCursor.h"
#include "platform/QuitSignals.h"
#include "platform/RunTemporaryFolder.h"
#include "platformgui/SystemOpener.h"

#include <BuildInfo.h>

#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>

namespace
{

TEST(MessageBoxCode, DecodesIconButtonsAndDefault)
{
    // A code is a sum of a button set, an icon and a default position. 67 is 64 + 3: icon 64 and
    // answers 6, 7, 2. In 324 = 256 + 64 + 4 the 256 picks the second answer, 7. 4 + 512 asks for
    // a third answer that set 4 lacks, so the first, 6, is used. Without an icon part the result
    // is 64.
    const struct {
        int code;
        int icon;
        QList<int> answers;
        int defaultAnswer;
    } cases[] = {
        {0, 64, {1}, 1},      {16, 16, {1}, 1},         {48, 48, {1}, 1},
        {64, 64, {1}, 1},     {67, 64, {6, 7, 2}, 6},   {35, 32, {6, 7, 2}, 6},
        {324, 64, {6, 7}, 7}, {4 + 512, 64, {6, 7}, 6}, {3 + 512 + 48, 48, {6, 7, 2}, 2},
        {1, 64, {1, 2}, 1},   {256, 64, {1}, 1},
    };
    for (const auto &c : cases) {
        const auto decoded = platform::MessageBoxCode::decode(c.code);
        EXPECT_EQ(decoded.icon, c.icon) << c.code;
        EXPECT_EQ(decoded.answers, c.answers) << c.code;
        EXPECT_EQ(decoded.defaultAnswer(), c.defaultAnswer) << c.code;
    }
}

class SystemOpenerTest : public ::testing::Test
{
protected:
    void SetUp() override { ostrel::test::resetTestDoubles(); }
};

TEST_F(SystemOpenerTest, OnlyHttpAddressesReachTheBrowser)
{
    // An address without a scheme gets https, blanks are trimmed and the scheme is lower-cased. In
    // "example.org:8080/help" the text before the colon could be read as a scheme, yet it must
    // count as host and port.
    const struct {
        const char *address;
        const char *url; // empty: refused
    } cases[] = {
        {"www.example.com/support", "https://www.example.com/support"},
        {"example.org:8080/help", "https://example.org:8080/help"},
        {"https://example.com/a?b=1", "https://example.com/a?b=1"},
        {" HTTP://example.com ", "http://example.com"},
        {"", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"ftp://example.com/x", ""},
    };
    for (const auto &c : cases) {
        const QUrl url = platform::SystemOpener::webUrl(c.address);
        EXPECT_EQ(url.isValid() ? url.toString() : QString(), QString(c.url)) << c.address;
    }
    EXPECT_TRUE(platform::SystemOpener::openWebAddress("example.com/x"));
    EXPECT_FALSE(platform::SystemOpener::openWebAddress("mailto:a@b.c"));
    // The list holds just the accepted address, so the refused mailto never reached the opener.
    EXPECT_EQ(ostrel::test::openedUrls(), QStringList{"https://example.com/x"});
}

TEST_F(SystemOpenerTest, OnlyExistingFilesAreOpened)
{
    QTemporaryDir folder;
    const QString manual = QDir(folder.path()).filePath("m.pdf");
    EXPECT_FALSE(platform::SystemOpener::openFile(manual));
    EXPECT_FALSE(platform::SystemOpener::openFile(folder.path()));
    EXPECT_FALSE(platform::SystemOpener::openFile(""));
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. An empty file is enough to count as existing.
    QFile(manual).open(QIODevice::WriteOnly);
    EXPECT_TRUE(platform::SystemOpener::openFile(manual));
    EXPECT_EQ(ostrel::test::openedUrls(), QStringList{QUrl::fromLocalFile(manual).toString()});
}

TEST(MouseCursor, KeepsExactlyOneOverride)
{
    platform::MouseCursor &cursor = platform::MouseCursor::current();
    QGuiApplication::setOverrideCursor(QCursor(Qt::IBeamCursor)); // someone else pushed one
    cursor.set(Qt::WaitCursor);
    cursor.set(Qt::BusyCursor);
    EXPECT_EQ(cursor.shape(), Qt::BusyCursor);
    // A single restore must empty Qt's override stack. Had each set pushed its own cursor, or had
    // the foreign one been left below, an override would still be there.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    cursor.set(Qt::WaitCursor);
    {
        // While this object lives the override is gone, and its destructor brings the wait cursor
        // back.
        platform::ArrowWhileShown arrow;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(cursor.shape(), Qt::WaitCursor);
    // The arrow is expressed as no override at all, so widgets show their own cursors again.
    cursor.set(Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Keyboard, TheRealServiceFollowsKeyEvents)
{
    auto keyboard = platform::Keyboard::makeDefault();
    QWidget widget;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // The event goes to an unrelated widget, so the service has to notice keys wherever they are
    // delivered. It must exist before the press, or it would miss it.
    QCoreApplication::sendEvent(&widget, &press);
    EXPECT_TRUE(keyboard->isKeyDown(117));
    EXPECT_FALSE(keyboard->isKeyDown(115));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
    EXPECT_FALSE(keyboard->isKeyDown(117));
    // A code that belongs to no key is answered as not pressed.
    EXPECT_FALSE(keyboard->isKeyDown(999));

    EXPECT_EQ(platform::Keyboard::modifierOf(55), Qt::ControlModifier);
    EXPECT_EQ(platform::Keyboard::modifierOf(58), Qt::AltModifier);
    EXPECT_EQ(platform::Keyboard::qtKey(126), int(Qt::Key_Up));
}

TEST(FontList, TheDoubleAnswersAFixedList)
{
    ostrel::test::resetTestDoubles();
    EXPECT_EQ(platform::FontList::current().families(), ostrel::test::defaultFontList());
    // The lookup ignores case. The later check with a replaced list shows that the answer follows
    // the current fonts and is not remembered.
    EXPECT_TRUE(platform::FontList::current().has("monaco"));
    ostrel::test::setInstalledFonts({"Only"});
    EXPECT_FALSE(platform::FontList::current().has("Monaco"));
    // This test has no fixture to clean up, so it puts the font list back for those that follow.
    ostrel::test::resetTestDoubles();
}

TEST(BuildInformation, VersionAndDateComeFromTheBuild)
{
    const auto &build = platform::BuildInformation::current();
    EXPECT_EQ(build.versionText(), QString(OSTREL_VERSION_TEXT));
    EXPECT_TRUE(build.buildDate().isValid());
    EXPECT_LE(build.buildDate(), QDateTime::currentDateTime());
}

TEST(RunTemporaryFolder, OnePrivateFolderPerParentRemovedTogether)
{
    QTemporaryDir parentA, parentB;
    const QString a = platform::RunTemporaryFolder::inside(parentA.path());
    const QString b = platform::RunTemporaryFolder::inside(parentB.path());
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(platform::RunTemporaryFolder::inside(parentA.path()), a);
    EXPECT_NE(a, b);
    // Qt's permission flags use one hexadecimal digit per class, so 0x0077 covers group and
    // others. None of those bits may be set.
    EXPECT_EQ(QFile::permissions(a) & 0x0077, QFile::Permissions());
    EXPECT_TRUE(platform::RunTemporaryFolder::inside("/no/such/parent").isEmpty());

    QDir(a).removeRecursively(); // removed under us: a fresh one is made
    const QString again = platform::RunTemporaryFolder::inside(parentA.path());
    EXPECT_TRUE(QFileInfo(again).isDir());

    platform::RunTemporaryFolder::removeAll();
    EXPECT_FALSE(QFileInfo::exists(again));
    EXPECT_FALSE(QFileInfo::exists(b));
}

TEST(QuitSignals, TerminationReachesTheEventLoop)
{
    int stops = 0;
    // Must come before the signals are raised, since their default action ends the process.
    platform::QuitSignals::install([&stops] { ++stops; });
    std::raise(SIGTERM);
    std::raise(SIGINT);
    QDeadlineTimer deadline(5000);
    // The callback is delivered through the event loop, so events are processed until the first
    // one arrives, or for at most five seconds.
    while (stops == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The callback refers to the local counter, so it is removed before that goes out of scope.
    platform::QuitSignals::uninstall();
    EXPECT_GE(stops, 1); // the two may arrive as one read
}

} // namespace
