/*
 * Opens suggestion lists, sends them Qt events and checks which messages reach their owner and
 * when the window goes away. Owner registers with MessageCenter for a list before showing it,
 * records the decoded messages and answers requests for options from its current record. An
 * outcome, Cancelled or OptionChosen, makes it unregister and drop its pointer at once, while the
 * window itself lives on until its timer fires. So the tests check messages straight after an
 * event, but run the event loop before they expect the window to be gone. The last test checks the
 * encoding of the messages by itself.
 */
#include "editfield/SuggestionWindow.h"
#include "editfield/AutocompleteOptions.h"
#include "editfield/SuggestionMessage.h"
#include "text/MessageCenter.h"

#include "EventLoop.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace
{

using Decoded = SuggestionMessage;

// Sets Options alone; the other fields keep their defaults. An empty list gives a record that
// exists but offers nothing, which is a different answer from a null pointer, and both are tested.
std::shared_ptr<AutocompleteOptions> optionsOf(const QStringList &words)
{
    auto record = std::make_shared<AutocompleteOptions>();
    record->Options = words;
    return record;
}

// Plays the edit control's side: answers options requests with its current record, records
// every message, and forgets the list on its outcome, as the control does.
struct Owner : MessageReceiver {
    // Null means that the owner has no answer. It is read anew for every request, so changing it
    // between two requests changes what the list shows.
    std::shared_ptr<AutocompleteOptions> options;
    // Grows across lists until a test clears it. Showing a list already records an OptionsWanted,
    // so tests that count only later messages clear this after open.
    std::vector<Decoded> received;
    // Becomes null by itself when the window is deleted, and is set to null earlier when an
    // outcome arrives.
    QPointer<SuggestionWindow> list;
    // Runs while KeyTyped is being delivered, so a record it puts into options is the one given to
    // the OptionsWanted that follows.
    std::function<void(const Decoded &)> onKey;

    // Returns what the list pointer holds after show. If show already ended in an outcome, the
    // owner has forgotten the list by then and the caller gets null.
    SuggestionWindow *open(const QStringList &words, int x = 100, int y = 200)
    {
        options = words.isEmpty() ? nullptr : optionsOf(words);
        // A list still open is closed before the next one opens.
        if (list)
            list->cancel(false);
        list = new SuggestionWindow;
        // Has to come before show, which asks for the options before it returns; an owner
        // registered later would miss the request.
        MessageCenter::registerForMessage(this, list);
        list->show(x, y);
        return list;
    }

    // The message comes in by non-const reference because the answer travels back inside it. A
    // failed ASSERT returns from here, so a message that cannot be decoded is neither recorded nor
    // answered.
    void receiveMessage(Message &m) override
    {
        ASSERT_TRUE(list) << "a message from a list the owner has forgotten";
        const auto decoded = SuggestionMessage::decode(*list, m);
        ASSERT_TRUE(decoded);
        const Decoded d = *decoded;
        // Recorded before anything reacts to it, so received keeps the order of arrival even if
        // onKey sets off another message.
        received.push_back(d);
        if (d.kind == SuggestionKind::OptionsWanted)
            SuggestionMessage::answer(m, options);
        if (d.kind == SuggestionKind::KeyTyped && onKey)
            onKey(d);
        if (d.kind == SuggestionKind::Cancelled || d.kind == SuggestionKind::OptionChosen) {
            // Needs the pointer that the next line clears; in the other order the call would be
            // given null and the registration would stay.
            MessageCenter::unregisterForMessage(this, list);
            list = nullptr;
        }
    }

    // Leaves out text and refocus, so that a whole exchange can be compared in order with a single
    // check.
    std::vector<SuggestionKind> kinds() const
    {
        std::vector<SuggestionKind> k;
        for (const Decoded &d : received)
            k.push_back(d.kind);
        return k;
    }
};

// Depends on the inner list keeping the object name optionList; findChild gives null when no child
// has it.
QListWidget *listOf(SuggestionWindow *w)
{
    return w->findChild<QListWidget *>(QStringLiteral("optionList"));
}

// sendEvent hands the key straight to the inner list and returns when it has been handled, so the
// effects can be checked on the next line without running the event loop.
void press(SuggestionWindow *w, int key, const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(listOf(w), &event);
}

// Runs the events until the window has gone, which its closing timer does.
bool closesSoon(const QPointer<SuggestionWindow> &w)
{
    ostrel::test::runEventsUntil([&] { return w.isNull(); });
    // Looked at again after the wait, so the caller gets the state of the window and not just the
    // end of the waiting.
    return w.isNull();
}

class SuggestionWindowTest : public ::testing::Test
{
protected:
    // MessageCenter is static and shared by the tests, so it is reset on both sides of each one.
    void SetUp() override { MessageCenter::reset(); }
    // topLevelWidgets returns its list by value, so deleting windows inside the loop does not
    // upset the iteration.
    void TearDown() override
    {
        // Lists left open must not take the focus from the next test.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<SuggestionWindow *>(w))
                delete w;
        MessageCenter::reset();
    }
    ostrel::test::FreshDoubles doubles;
    // As a member of the fixture it is destroyed after TearDown, so it is still there while the
    // remaining lists are deleted.
    Owner owner;
};

TEST_F(SuggestionWindowTest, OpensAtTheScreenPointSizedToItsRows)
{
    QPointer<SuggestionWindow> w = owner.open({"gosub", "gosubs", "goto"}, 100, 200);
    ASSERT_TRUE(w);
    EXPECT_EQ(owner.kinds(), std::vector<SuggestionKind>{SuggestionKind::OptionsWanted});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    // Three rows of 14 pixels plus 4 make a height of 46. The words are short, so the width stays
    // at its minimum of 120.
    EXPECT_EQ(w->geometry(), QRect(100, 200, 120, 3 * 14 + 4));
    QListWidget *list = listOf(w);
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "gosub");
    EXPECT_EQ(list->item(2)->text(), "goto");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->visualItemRect(list->item(1)).height(), 14);
    // The focus arrives through the event loop, not by the time open returns, so it has to be
    // waited for.
    ostrel::test::runEventsUntil([&] { return list->hasFocus(); });
    EXPECT_TRUE(list->hasFocus());
}

TEST_F(SuggestionWindowTest, HeightStopsAtHalfTheScreenAndTheBottomEdgeStaysOnIt)
{
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QStringLiteral("w%1").arg(i);
    struct Case {
        int screenHeight;
        int y;
        int expectedHeight;
        int expectedTop;
    };
    // A hundred rows would need 1404 pixels, so half the screen decides: 900 / 2 is 450, and 901 /
    // 2 is also 450 in whole numbers. From y 100 the list ends at 550 and stays put. From 700 it
    // would end at 1150, and from 451 at 901, one pixel too low, so both move up to 900 - 450 =
    // 450.
    for (const Case &c : {Case{900, 100, 450, 100}, Case{901, 100, 450, 100},
                          Case{900, 700, 450, 450}, Case{900, 451, 450, 450}}) {
        // Set before opening, because position and height are settled by the time open returns.
        ostrel::test::setScreenSize({1440, c.screenHeight});
        SuggestionWindow *w = owner.open(many, 30, c.y);
        EXPECT_EQ(w->height(), c.expectedHeight) << c.screenHeight << " " << c.y;
        EXPECT_EQ(w->y(), c.expectedTop) << c.screenHeight << " " << c.y;
        EXPECT_EQ(w->x(), 30);
    }
    ostrel::test::setScreenSize({1440, 900});
    SuggestionWindow *w = owner.open({"a", "b"}, 30, 899);
    // The bottom edge holds for short lists too: two rows need 32 pixels, 899 + 32 is past 900, so
    // the top moves up to 868.
    EXPECT_EQ(w->geometry(), QRect(30, 900 - 32, 120, 32));
}

TEST_F(SuggestionWindowTest, WidensForALongOptionAndNeverNarrows)
{
    const QString wide = QString(60, QChar('m'));
    SuggestionWindow *w = owner.open({"short", wide});
    const int textWidth = QFontMetrics(w->font()).horizontalAdvance(wide);
    // If the text were not wider than 120, the minimum width would decide and the checks below
    // would say nothing about widening.
    ASSERT_GT(textWidth, 120);
    EXPECT_EQ(w->width(), textWidth + 10);
    // Put in place before the key, as the list asks again after KeyTyped. No onKey is set here, so
    // the owner simply answers with this record.
    owner.options = optionsOf({"s1", "s2"});
    press(w, Qt::Key_1, "1");
    EXPECT_EQ(listOf(w)->count(), 2);
    // Both new words would fit into 120 pixels, yet the width reached for the long option stays.
    EXPECT_EQ(w->width(), textWidth + 10);
}

TEST_F(SuggestionWindowTest, EachKeyGivesExactlyOneOutcomeAndTheWindowClosesAfterwards)
{
    struct Case {
        int key;
        const char *text;
        SuggestionKind kind;
        bool refocus;
    };
    // The refocus column counts for Cancelled alone; for OptionChosen the chosen text is compared
    // instead.
    const Case cases[] = {
        {Qt::Key_Escape, "\x1b", SuggestionKind::Cancelled, true},
        {Qt::Key_Backspace, "\b", SuggestionKind::Cancelled, true},
        {Qt::Key_Delete, "\x7f", SuggestionKind::Cancelled, true},
        {Qt::Key_Return, "\r", SuggestionKind::OptionChosen, false},
        {Qt::Key_Enter, "\r", SuggestionKind::OptionChosen, false},
        {Qt::Key_Tab, "\t", SuggestionKind::OptionChosen, false},
        {Qt::Key_Space, " ", SuggestionKind::OptionChosen, false},
    };
    for (const Case &c : cases) {
        // Cleared before open, unlike in most tests here, so the two messages counted below are
        // the OptionsWanted from show and then the outcome.
        owner.received.clear();
        QPointer<SuggestionWindow> w = owner.open({"readadc", "readadc10", "readdac"});
        ostrel::test::runEventsUntil([&] { return listOf(w)->hasFocus(); });
        // Moves off the first row, so that the text readadc10 can only come from the current
        // selection and not from a default of row 0.
        press(w, Qt::Key_Down);
        EXPECT_EQ(listOf(w)->currentRow(), 1);
        press(w, c.key, c.text);
        ASSERT_EQ(owner.received.size(), 2u) << c.key;
        const Decoded &d = owner.received.back();
        EXPECT_EQ(d.kind, c.kind) << c.key;
        if (c.kind == SuggestionKind::Cancelled)
            EXPECT_EQ(d.refocus, c.refocus) << c.key;
        else
            EXPECT_EQ(d.text, "readadc10") << c.key;
        // Not closed inside the key handling; the single-shot timer closes it.
        ASSERT_TRUE(w);
        // The timer is found by its object name, Timer1, so renaming it in the window breaks this
        // lookup.
        const QTimer *timer = w->findChild<QTimer *>(QStringLiteral("Timer1"));
        EXPECT_TRUE(timer->isActive() && timer->isSingleShot());
        EXPECT_EQ(timer->interval(), 10);
        press(w, Qt::Key_Return, "\r"); // a second outcome is not reported
        EXPECT_TRUE(closesSoon(w)) << c.key;
        EXPECT_EQ(owner.received.size(), 2u) << c.key;
        EXPECT_EQ(MessageCenter::receiverCount(w), 0);
    }
}

TEST_F(SuggestionWindowTest, ArrowsMoveTheSelectionWithoutAMessage)
{
    SuggestionWindow *w = owner.open({"a1", "a2", "a3"});
    owner.received.clear();
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Up);
    press(w, Qt::Key_Left);
    press(w, Qt::Key_Shift); // a modifier alone is no key for the list
    // The row goes 0, 1, 2 and back to 1; Left and Shift leave it there.
    EXPECT_EQ(listOf(w)->currentRow(), 1);
    EXPECT_TRUE(owner.received.empty());
}

TEST_F(SuggestionWindowTest, OtherKeysGoToTheOwnerAndReloadTheList)
{
    QStringList typed;
    owner.onKey = [&](const Decoded &d) {
        typed << d.text;
        // Only "d" gets an answer; another key leaves the owner with none, which the second half
        // of the test relies on.
        owner.options = d.text == "d" ? optionsOf({"readadc", "readadc10"}) : nullptr;
    };
    QPointer<SuggestionWindow> w = owner.open({"readadc", "readadc10", "readdac"});
    owner.received.clear();
    press(w, Qt::Key_D, "d");
    EXPECT_EQ(typed, QStringList{"d"});
    // KeyTyped has to come first, so that the owner can take in the key before it is asked which
    // options now apply.
    EXPECT_EQ(owner.kinds(), (std::vector<SuggestionKind>{SuggestionKind::KeyTyped,
                                                          SuggestionKind::OptionsWanted}));
    EXPECT_EQ(listOf(w)->count(), 2);
    EXPECT_EQ(listOf(w)->currentRow(), 0);
    // The height follows the new number of rows, from 46 down to 32, whereas the width never
    // shrinks.
    EXPECT_EQ(w->height(), 2 * 14 + 4);

    // No answer after a key: the list cancels and gives the focus back.
    owner.received.clear();
    press(w, Qt::Key_X, "x");
    EXPECT_EQ(owner.kinds(),
              (std::vector<SuggestionKind>{SuggestionKind::KeyTyped, SuggestionKind::OptionsWanted,
                                           SuggestionKind::Cancelled}));
    EXPECT_TRUE(owner.received.back().refocus);
    EXPECT_TRUE(closesSoon(w));

    // An answer without options cancels too.
    owner.onKey = [&](const Decoded &) { owner.options = optionsOf({}); };
    // The cancelled list has already been forgotten, so open finds nothing to close and no extra
    // Cancelled is recorded.
    w = owner.open({"readadc"});
    owner.received.clear();
    press(w, Qt::Key_Z, "z");
    // KeyTyped, OptionsWanted and Cancelled, the same three as when no answer came.
    ASSERT_EQ(owner.received.size(), 3u);
    EXPECT_EQ(owner.received.back().kind, SuggestionKind::Cancelled);
    EXPECT_TRUE(closesSoon(w));
}

TEST_F(SuggestionWindowTest, ClickingARowChoosesItWhicheverRowWasSelected)
{
    QPointer<SuggestionWindow> w = owner.open({"gosub", "gosubs", "goto"});
    owner.received.clear();
    QListWidget *list = listOf(w);
    // visualItemRect is in viewport coordinates, so the click is sent to the viewport and its
    // global position is mapped from there. Row 2 is clicked while row 0 is selected, so "goto"
    // shows that the click decides.
    const QPoint at = list->visualItemRect(list->item(2)).center();
    QMouseEvent click(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &click);
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0].kind, SuggestionKind::OptionChosen);
    EXPECT_EQ(owner.received[0].text, "goto");
    EXPECT_TRUE(closesSoon(w));
    // Closing after a choice adds no Cancelled, although the window loses the focus as it goes.
    EXPECT_EQ(owner.received.size(), 1u);
}

TEST_F(SuggestionWindowTest, LosingTheFocusCancelsWithoutRefocus)
{
    QPointer<SuggestionWindow> w = owner.open({"gosub", "goto"});
    QListWidget *list = listOf(w);
    // The list must really have the focus before it can lose it; otherwise activating the other
    // widget would not trigger anything.
    ostrel::test::runEventsUntil([&] { return list->hasFocus(); });
    ASSERT_TRUE(list->hasFocus());
    owner.received.clear();
    QWidget other;
    other.show();
    other.activateWindow();
    ostrel::test::runEventsUntil([&] { return !owner.received.empty(); });
    ASSERT_EQ(owner.received.size(), 1u);
    EXPECT_EQ(owner.received[0].kind, SuggestionKind::Cancelled);
    // The user has moved the focus elsewhere, so the owner is told not to take it back.
    EXPECT_FALSE(owner.received[0].refocus);
    EXPECT_TRUE(closesSoon(w));
    EXPECT_EQ(owner.received.size(), 1u);
}

TEST_F(SuggestionWindowTest, ShowWithoutOptionsCancelsAndCloses)
{
    // Covers both ways of having nothing to offer: a null pointer, and a record whose Options is
    // empty.
    for (const auto &answer : {std::shared_ptr<AutocompleteOptions>(), optionsOf({})}) {
        owner.received.clear();
        // Built by hand because open turns an empty word list into null, so the second case would
        // never be reached, and because it would return the owner's pointer, which is null by
        // then.
        QPointer<SuggestionWindow> w = new SuggestionWindow;
        // Set before show, since receiveMessage asserts that the owner knows the list it hears
        // from.
        owner.list = w;
        owner.options = answer;
        MessageCenter::registerForMessage(&owner, w);
        w->show(10, 10);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(owner.kinds(), (std::vector<SuggestionKind>{SuggestionKind::OptionsWanted,
                                                              SuggestionKind::Cancelled}));
        EXPECT_TRUE(owner.received.back().refocus);
        // The owner has let go during show itself; w still points to the window until the timer
        // closes it.
        EXPECT_FALSE(owner.list);
        EXPECT_EQ(MessageCenter::receiverCount(w), 0);
        EXPECT_TRUE(closesSoon(w));
    }
}

TEST_F(SuggestionWindowTest, ASecondListClosesTheFirst)
{
    QPointer<SuggestionWindow> first = owner.open({"gosub", "goto"});
    // open cancels the first list with refocus false before it makes the second, so the two
    // windows exist side by side until the event loop runs.
    QPointer<SuggestionWindow> second = owner.open({"readadc", "readadc10"});
    EXPECT_EQ(owner.list, second);
    EXPECT_TRUE(closesSoon(first));
    EXPECT_TRUE(second);
    // Registrations are held per window, so forgetting the first list leaves the one for the
    // second in place.
    EXPECT_EQ(MessageCenter::receiverCount(second), 1);
    // The first list reported once, without taking the focus back from the second.
    int cancelled = 0;
    for (const Decoded &d : owner.received)
        if (d.kind == SuggestionKind::Cancelled) {
            ++cancelled;
            EXPECT_FALSE(d.refocus);
        }
    EXPECT_EQ(cancelled, 1);
    second->cancel(false);
    EXPECT_TRUE(closesSoon(second));
}

} // namespace

namespace
{

TEST(SuggestionMessageTest, ReadsBackWhatItMadeOnlyFromItsOwnList)
{
    // Neither list is shown; they only serve as two different senders.
    SuggestionWindow list;
    SuggestionWindow other;
    for (const SuggestionMessage &sent :
         {SuggestionMessage::cancelled(true), SuggestionMessage::cancelled(false),
          SuggestionMessage::optionsWanted(), SuggestionMessage::keyTyped("x"),
          SuggestionMessage::optionChosen("goto")}) {
        const Message m = sent.make(list);
        // The message type is the address of the sending list, which is how messages from two
        // lists are told apart.
        EXPECT_EQ(m.MessageType(), &list);
        EXPECT_EQ(SuggestionMessage::decode(list, m), sent);
        EXPECT_FALSE(SuggestionMessage::decode(other, m));
    }
    // The sender matches, but 9 is not a kind that decode knows, so there is no result.
    EXPECT_FALSE(SuggestionMessage::decode(list, Message::make(&list, 9)));

    Message request = SuggestionMessage::optionsWanted().make(list);
    // A request nobody has answered reads as null, the same as an owner answering with null.
    EXPECT_EQ(SuggestionMessage::answerOf(request), nullptr);
    auto record = std::make_shared<AutocompleteOptions>();
    SuggestionMessage::answer(request, record);
    // The very same record comes back, as shared pointers compare by address.
    EXPECT_EQ(SuggestionMessage::answerOf(request), record);
}

} // namespace
