/*
 * Drives the debug window over a test cable and reads back its cells, title, controls and port.
 * The window takes chip, clock, view and port name from the app's fields, so these are set before
 * it opens; open() then gives a window, sendAndWait() writes packets and waits until they are
 * counted, and row() reads one line of the list. One window holds the port at a time, so a test
 * closes or destroys the first before it opens another.
 */
#include "serial/KOVRINDebug.h"

#include "SerialTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

using ostrel::test::DebugWindowTest;
using ostrel::test::shownMessages;

namespace
{

// sendEvent delivers at once and leaves the event with the caller, so events on the stack are fine
// and the effect can be checked right after the call. The release is sent even if the press has
// hidden the widget, so the widget must outlive the press.
void pressKey(QWidget *widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// The point is in the widget's own coordinates. The release names the left button as its cause but
// lists no button as still held, as Qt does for a real click.
void clickAt(QWidget *widget, QPoint at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

using KOVRINDebugWindow = DebugWindowTest;

TEST(KOVRINDebugClock, GetMHzReadsTheClockText)
{
    // The number is cut, not rounded, and must then be one of the known clocks: 8.9 becomes 8,
    // while 7.6 becomes 7 and falls back to 4. Text without a usable number gives 4 too.
    const std::pair<const char *, int> cases[] = {
        {"8MHz", 8},   {" 16 mhz ", 16}, {"64", 64},     {"20MHz", 4},  {"", 4},
        {"32MHZ", 32}, {"7.6 MHz", 4},   {"8.9MHz", 8},  {"abc", 4},    {"1e9MHz", 4},
    };
    for (auto [text, mhz] : cases)
        EXPECT_EQ(KOVRINDebug::GetMHz(text), mhz) << text;
}

TEST_F(KOVRINDebugWindow, BaudRateFollowsTheClockOnlyWhereTheChipOffersIt)
{
    struct Case {
        const char *chip, *clock;
        int rate;
    };
    // The 28E runs at 1200 baud per MHz: 16 * 1200 = 19200. The 28Q2 / 40Q2 stays at 9600 with
    // 16MHz stored, and the 08 at 4800 with 8MHz.
    const Case cases[] = {{"28E", "16MHz", 19200},  {"28E", "8MHz", 9600},
                          {"28Q2 / 40Q2", "16MHz", 9600}, {"08G2", "8MHz", 9600},
                          {"08", "8MHz", 4800},     {"28E", "32MHz", 38400},
                          {"18G", "8MHz", 9600}};
    for (const Case &c : cases) {
        app.useDebugMHz = c.clock;
        auto window = open(c.chip);
        EXPECT_EQ(window->GetBaudRate(), c.rate) << c.chip << " " << c.clock;
    }
}

// 08G2: bptr is byte row 2 at position 6, b5 byte row 8 at 14; in the word view w0 is row 3
// over 9 and 10 and task row 17 over 41 and 49. 20Q2: the size-0 bptr is row 8 at 18.
TEST_F(KOVRINDebugWindow, CellsShowEachSizeInItsFormats)
{
    auto window = open("08G2");
    EXPECT_EQ(headings(*window), QStringList({"Name", "Decimal", "Hex", "Binary"}));
    sendAndWait(cable, *window, packet("08G2", {{14, 5}, {49, 0x12}, {41, 0x34}}), 1);
    EXPECT_EQ(row(*window, 8), QStringList({"b5", "5", "$05", "%00000101"}));
    EXPECT_EQ(row(*window, 2), QStringList({"bptr", "0", "$00", "%00000000"}));
    // Positions 49 and 41 are the high and low byte: 0x12 * 256 + 0x34 = 4660. A two-byte row gets
    // four hex digits and no binary text, even in the byte view.
    EXPECT_EQ(row(*window, 31), QStringList({"task", "4660", "$1234", ""}));
    EXPECT_EQ(window->windowTitle(), "Debugging (1)");

    window.reset(); // one window holds the port at a time
    app.flgDebugShowWords = true;
    auto words = open("08G2");
    EXPECT_EQ(headings(*words), QStringList({"Name", "Decimal", "Hex", " "}));
    sendAndWait(cable, *words, packet("08G2", {{9, 7}}), 1);
    EXPECT_EQ(row(*words, 3), QStringList({"w0", "7", "$0007", ""}));
    // The word view still holds one-byte rows, so the last column is filled here though its
    // heading is blank.
    EXPECT_EQ(row(*words, 2), QStringList({"bptr", "0", "$00", "%00000000"}));

    words.reset();
    app.flgDebugShowWords = false;
    auto q2 = open("20Q2");
    sendAndWait(cable, *q2, packet("20Q2", {{18, 5}}), 1);
    EXPECT_EQ(row(*q2, 8), QStringList({"bptr", "5", "$05", ""}));
}

TEST_F(KOVRINDebugWindow, WordsSwapsListsAndHeadingsAtOnce)
{
    auto window = open("08G2");
    ASSERT_EQ(window->lstVariables->rowCount(), 39);
    // Before any packet: the other list's names, empty value cells.
    window->chkDebugShowWords->click();
    EXPECT_TRUE(app.flgDebugShowWords);
    EXPECT_EQ(window->lstVariables->rowCount(), 25);
    EXPECT_EQ(headings(*window)[3], " ");
    EXPECT_EQ(row(*window, 3), QStringList({"w0", "", "", ""}));

    sendAndWait(cable, *window, packet("08G2", {{9, 1}, {10, 2}, {14, 5}}), 1);
    EXPECT_EQ(row(*window, 3), QStringList({"w0", "513", "$0201", ""}));
    // After packets the byte list comes back with its current values.
    window->chkDebugShowWords->click();
    EXPECT_FALSE(app.flgDebugShowWords);
    EXPECT_EQ(window->lstVariables->rowCount(), 39);
    EXPECT_EQ(headings(*window)[3], "Binary");
    // b5 arrived while the words were shown, so the hidden byte list has to be kept up to date as
    // well.
    EXPECT_EQ(row(*window, 8), QStringList({"b5", "5", "$05", "%00000101"}));
}

TEST_F(KOVRINDebugWindow, BoxFollowsASettingChangedAfterCreation)
{
    app.useKovrinType = "08G2";
    KOVRINDebug window;
    window.Open();
    EXPECT_FALSE(window.chkDebugShowWords->isChecked());
    app.flgDebugShowWords = true; // as a word-sized calibration run does
    // This has to bring the box in line with the setting without acting like a click, which would
    // turn the setting back to false and show the 39 byte rows.
    window.SetVarNames();
    EXPECT_TRUE(window.chkDebugShowWords->isChecked());
    EXPECT_EQ(window.lstVariables->rowCount(), 25);
    // The first click shows the byte list.
    window.chkDebugShowWords->click();
    EXPECT_FALSE(app.flgDebugShowWords);
    EXPECT_EQ(window.lstVariables->rowCount(), 39);
}

TEST_F(KOVRINDebugWindow, HeadingClicksKeepTheOrder)
{
    auto window = open("08G2");
    window->show();
    // The window is shown first so that the sections are laid out. The clicks go to the viewport,
    // which receives a header's mouse events. A sort by name would put b0 on top instead of dirsc.
    QHeaderView *header = window->lstVariables->horizontalHeader();
    for (int c = 0; c < 4; ++c)
        clickAt(header->viewport(),
                QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    EXPECT_EQ(row(*window, 0)[0], "dirsc");
    EXPECT_EQ(row(*window, 38)[0], "time");
    EXPECT_FALSE(window->lstVariables->isSortingEnabled());
}

TEST_F(KOVRINDebugWindow, ClockChoiceByChipType)
{
    struct Case {
        const char *chip;
        QStringList entries;
    };
    const Case cases[] = {{"08G2", {}},
                          {"20Q2", {}},
                          {"08", {}},
                          {"28E", {"4MHz", "8MHz", "16MHz"}},
                          {"08G", {"4MHz", "8MHz"}}};
    for (const Case &c : cases) {
        auto window = open(c.chip);
        // isHidden() tells whether the box itself was hidden; isVisible() would also depend on the
        // window being shown.
        EXPECT_EQ(window->popMHz->isHidden(), c.entries.isEmpty()) << c.chip;
        if (c.entries.isEmpty())
            continue;
        QStringList entries;
        for (int i = 0; i < window->popMHz->count(); ++i)
            entries << window->popMHz->itemText(i);
        EXPECT_EQ(entries, c.entries) << c.chip;
        EXPECT_EQ(window->popMHz->currentIndex(), 0) << c.chip;
    }
}

TEST_F(KOVRINDebugWindow, StoredClocksOutsideTheEntries)
{
    app.useDebugMHz = "16MHz";
    auto g = open("08G");
    EXPECT_EQ(app.useDebugMHz, "4MHz");
    EXPECT_EQ(g->popMHz->currentIndex(), 0);
    EXPECT_EQ(g->port()->IsBaudRate, 4800);
    g.reset();

    // Unlike the 08G, which rewrites an unlisted 16MHz to 4MHz, the 28E keeps an unlisted clock:
    // no entry is selected and the port runs at 32 * 1200 = 38400.
    app.useDebugMHz = "32MHz";
    auto e = open("28E");
    EXPECT_EQ(e->popMHz->currentIndex(), -1);
    EXPECT_EQ(e->port()->IsBaudRate, 38400);
    EXPECT_EQ(app.useDebugMHz, "32MHz");
    EXPECT_TRUE(shownMessages().isEmpty());
    e.reset();

    // 64 MHz asks for 76800 baud, which the port does not offer.
    app.useDebugMHz = "64MHz";
    auto high = open("28E");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Invalid Baud Rate : 76800");
    EXPECT_EQ(shownMessages()[0].title, "Invalid Baud Rate");
    // The refused rate leaves the line at 4800.
    EXPECT_EQ(cable.speed(), speed_t(B4800));
}

TEST_F(KOVRINDebugWindow, EscAndTheCloseButtonCloseThePort)
{
    auto window = open("08G2");
    window->show();
    ASSERT_TRUE(window->port()->isOpen());
    pressKey(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(window->port()->isOpen());
    EXPECT_EQ(window->port()->IsBaudRate, -1);

    // This can open although the first window object still exists, because Escape has closed its
    // port.
    auto other = open("08G2");
    other->show();
    // Qt makes push buttons in a dialog auto-default unless told otherwise, and Return would then
    // press this one.
    EXPECT_FALSE(other->btnClose->autoDefault());
    // Return presses nothing.
    pressKey(other.get(), Qt::Key_Return);
    EXPECT_TRUE(other->isVisible());
    other->btnClose->click();
    EXPECT_TRUE(other->isHidden());
    EXPECT_FALSE(other->port()->isOpen());
}

TEST_F(KOVRINDebugWindow, TitleWithoutBracketGetsTheCountAppended)
{
    auto window = open("08G2");
    window->setWindowTitle("Watch");
    // A later count replaces an earlier one in the bracket, so the title must not grow to "Watch
    // (1) (2)".
    sendAndWait(cable, *window, packet("08G2", {}) + packet("08G2", {{9, 1}}), 2);
    EXPECT_EQ(window->windowTitle(), "Watch (2)");
}

} // namespace

namespace
{

// The window as drawn, in both views with values; with OSTREL_SCREENSHOTS naming a folder
// the pictures are saved there to be looked at.
TEST_F(KOVRINDebugWindow, DrawsBothViewsWithValues)
{
    const QString folder = qEnvironmentVariable("OSTREL_SCREENSHOTS");
    for (bool words : {false, true}) {
        app.flgDebugShowWords = words;
        auto window = open("08G2");
        window->show();
        sendAndWait(cable, *window,
                    packet("08G2", {{1, 0x81}, {3, 0x0F}, {9, 200}, {10, 1}, {14, 5}, {41, 3}}),
                    1);
        const QPixmap picture = window->grab();
        // grab() measures in device pixels, so this size holds at a scale factor of 1.
        EXPECT_EQ(picture.size(), QSize(371, 299));
        if (!folder.isEmpty())
            picture.save(folder + (words ? "/debug-words.png" : "/debug-bytes.png"));
    }
}

} // namespace

namespace
{

// The device went away between the opener's trial and the window's own open.
TEST_F(KOVRINDebugWindow, OwnOpenFailingShowsTheMessageAndKeepsTheWindow)
{
    app.usePortName = "99999";
    auto window = open("08G2");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Cannot open serial port /dev/pts/99999");
    EXPECT_EQ(shownMessages()[0].title, "Debug");
    EXPECT_FALSE(window->port()->isOpen());
    EXPECT_EQ(window->lstVariables->rowCount(), 39);
    window->show();
    window->close();
    // Closing a window whose port did not open adds no second message.
    EXPECT_EQ(shownMessages().size(), 1);
}

} // namespace
