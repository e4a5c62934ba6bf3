// Completion in the edit control against the built-in vocabulary: the grey suggestion, Tab
// accepting it, the suggestion list and its outcomes, the undo step and the typed letters' case.

#include "KeyFieldFixture.h"

#include "EventLoop.h"
#include "editfield/AutocompleteOptions.h"
#include "editfield/AutocompleteVocabulary.h"
#include "editfield/PaTrie.h"
#include "editfield/SuggestionMessage.h"
#include "editfield/SuggestionWindow.h"
#include "text/MessageCenter.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>

using namespace editfieldtest;

namespace
{

// Decodes as UTF-8 because the expected suggestions contain an ellipsis, which is not ASCII.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Answers the field's requests for completions from a real trie, so the words expected below come
// from the built-in vocabulary.
class AutocompleteTest : public KeyTest
{
protected:
    AutocompleteTest()
    {
        // Tests assert exact receiver counts, so registrations from an earlier test must not carry
        // over.
        MessageCenter::reset();
        AutocompleteVocabulary::fill(trie);
        field->recordCompletions = false;
        field->EnableAutocomplete = true;
        field->events()->AutocompleteOptionsForPrefix = [this](CodeEditField &,
                                                               const QString &prefix) {
            auto options = std::make_shared<AutocompleteOptions>();
            // wordsForPrefix fills lcp besides returning the words. For "reada" the matches agree
            // up to "readadc", so the grey text is "dc" and not a whole word.
            QString lcp;
            options->Options = trie.wordsForPrefix(prefix, lcp);
            options->LongestCommonPrefix = lcp;
            return options;
        };
        // Tab asks for completion only while there are options. Without them it stays a typed
        // character, as the "GOTO" case below shows.
        field->events()->ShouldTriggerAutocomplete = [](CodeEditField &, const QString &k,
                                                        bool hasOptions) {
            return k == s("\t") && hasOptions;
        };
        load(QString());
        // Qt reports a focus widget only within the active window, so the window is activated
        // before the field takes the focus.
        QApplication::setActiveWindow(&window);
        field->setFocus();
    }
    ~AutocompleteTest() override
    {
        // A list left open by a test is a top-level window and is found here. topLevelWidgets
        // returns its own list, so deleting inside the loop does not disturb the iteration.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<SuggestionWindow *>(w))
                delete w;
        MessageCenter::reset();
    }

    SuggestionWindow *list() const { return field->currentSuggestionWindow.data(); }
    // Null while no list is open, so check list() before using the result.
    QListWidget *rows() const
    {
        return list() ? list()->findChild<QListWidget *>(QStringLiteral("optionList")) : nullptr;
    }
    // Sends the key straight to the list widget, whether or not the focus has reached it yet. A
    // list must be open.
    void pressInList(Qt::Key k, const QString &text = QString())
    {
        QTest::sendKeyEvent(QTest::Press, rows(), k, text, Qt::NoModifier);
    }
    // A closed list is destroyed from the event loop, after the field has already let go of it.
    // The pointer is tested again after the wait, so a wait that ends early still gives false.
    static bool closesSoon(const QPointer<SuggestionWindow> &w)
    {
        ostrel::test::runEventsUntil([&] { return w.isNull(); });
        return w.isNull();
    }

    PaTrie trie;
};

} // namespace

TEST_F(AutocompleteTest, TabTakesTheGreyRestThenOpensTheListAndReturnInsertsTheChoice)
{
    type(s("reada"));
    // "dc" is common to the remaining words and the ellipsis says that there is still a choice
    // after it.
    EXPECT_EQ(field->trailingSuggestion, s("dc…"));
    key(Qt::Key_Tab);
    EXPECT_EQ(field->Text(), s("readadc"));
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(field->trailingSuggestion, s("…"));

    // With only the ellipsis left there is nothing common to insert, so this Tab opens the list
    // and leaves the text alone.
    key(Qt::Key_Tab);
    EXPECT_EQ(field->Text(), s("readadc"));
    ASSERT_NE(list(), nullptr);
    // Kept apart from list(), which turns null on closing while the window itself lives a little
    // longer.
    QPointer<SuggestionWindow> open = list();
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(MessageCenter::receiverCount(open), 1);
    ASSERT_EQ(rows()->count(), 2);
    EXPECT_EQ(rows()->item(1)->text(), s("readadc10"));

    pressInList(Qt::Key_Down);
    pressInList(Qt::Key_Return, s("\r"));
    EXPECT_EQ(field->Text(), s("readadc10"));
    EXPECT_EQ(field->CaretPos(), 9);
    // The field drops the list and its message registration at once; the window goes later, in
    // closesSoon.
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(MessageCenter::receiverCount(open), 0);
    EXPECT_FALSE(field->rejectingAutocompleteTab);
    EXPECT_TRUE(closesSoon(open));
    ostrel::test::runEventsUntil([this] { return QApplication::focusWidget() == field; });
    EXPECT_EQ(QApplication::focusWidget(), field);

    // The typing, the grey rest and the chosen rest are one undo step each.
    EXPECT_EQ(undoSteps(), 3);
    // Counting the steps also undoes them, so the text is back to empty: first "10" goes, then
    // "dc", then "reada".
    EXPECT_EQ(field->Text(), QString());
}

TEST_F(AutocompleteTest, EscapeCancelsTheListAndGivesTheFocusBack)
{
    type(s("go"));
    EXPECT_EQ(field->trailingSuggestion, s("…"));
    key(Qt::Key_Tab);
    QPointer<SuggestionWindow> open = list();
    ASSERT_TRUE(open);
    // The list gets the focus through the event loop, so wait for it before checking.
    ostrel::test::runEventsUntil([this] { return QApplication::focusWidget() == rows(); });
    EXPECT_EQ(QApplication::focusWidget(), rows());
    pressInList(Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(MessageCenter::receiverCount(open), 0);
    EXPECT_EQ(field->Text(), s("go"));
    EXPECT_EQ(field->trailingSuggestion, s("…"));
    EXPECT_TRUE(closesSoon(open));
    ostrel::test::runEventsUntil([this] { return QApplication::focusWidget() == field; });
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(AutocompleteTest, KeysTypedInTheListGoToTheTextAndNarrowIt)
{
    type(s("readadc"));
    key(Qt::Key_Tab);
    ASSERT_TRUE(list());
    pressInList(Qt::Key_1, s("1"));
    EXPECT_EQ(field->Text(), s("readadc1"));
    // One remaining match is not inserted by itself; the list stays open until Return confirms it.
    // Return needs no Down first, so the first row is already current.
    ASSERT_TRUE(list());
    ASSERT_EQ(rows()->count(), 1);
    EXPECT_EQ(rows()->item(0)->text(), s("readadc10"));
    pressInList(Qt::Key_Return, s("\r"));
    EXPECT_EQ(field->Text(), s("readadc10"));
}

TEST_F(AutocompleteTest, TheTypedLettersKeepTheirCase)
{
    // Only the missing letters are added, in the vocabulary's case: "GOT" plus "o" gives "GOTo".
    // With a bare ellipsis Tab changes no text, and with no suggestion at all it types a tab.
    struct Case {
        const char *typed;
        const char *grey;
        const char *afterTab;
    };
    const Case cases[] = {
        {"GOT", "o", "GOTo"},
        {"READA", "dc…", "READAdc"},
        {"Pina.", "…", "Pina."},
        {"GOTO", "", "GOTO\t"},
    };
    for (const Case &c : cases) {
        load(QString());
        type(s(c.typed));
        EXPECT_EQ(field->trailingSuggestion, s(c.grey)) << c.typed;
        key(Qt::Key_Tab);
        EXPECT_EQ(field->Text(), s(c.afterTab)) << c.typed;
        // Close an open list so that the next case starts without one.
        if (list())
            pressInList(Qt::Key_Escape, QString(QChar(27)));
    }
}

TEST_F(AutocompleteTest, NoGreyRestAwayFromTheLineEnd)
{
    type(s("got ;"));
    // After "got" the grey rest would be "o", but " ;" still follows on the line. Position 5 is
    // the line end, where the text before the caret is ";".
    field->setSelStart(3);
    EXPECT_EQ(field->trailingSuggestion, QString());
    field->setSelStart(5);
    EXPECT_EQ(field->trailingSuggestion, QString());
}

TEST_F(AutocompleteTest, ASecondListClosesTheFirst)
{
    type(s("go"));
    field->AutocompleteManual();
    QPointer<SuggestionWindow> first = list();
    ASSERT_TRUE(first);
    // The first list is still open here. It must lose its registration at once, or both lists
    // would be able to report a choice.
    field->AutocompleteManual();
    QPointer<SuggestionWindow> second = list();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(MessageCenter::receiverCount(first), 0);
    EXPECT_EQ(MessageCenter::receiverCount(second), 1);
    EXPECT_TRUE(closesSoon(first));
    EXPECT_TRUE(second->isVisible());
}

TEST_F(AutocompleteTest, AChoiceWithoutACurrentAnswerInsertsNothingAndStillCloses)
{
    type(s("go"));
    key(Qt::Key_Tab);
    QPointer<SuggestionWindow> open = list();
    ASSERT_TRUE(open);
    // Drops the answer behind the open list, then delivers a choice by hand. "goto" must not be
    // inserted without that answer, yet the list has to close as usual.
    field->mCurrentAutocompleteOptions = nullptr;
    Message chosen = SuggestionMessage::optionChosen(s("goto")).make(*open);
    field->receiveMessage(chosen);
    EXPECT_EQ(field->Text(), s("go"));
    EXPECT_EQ(list(), nullptr);
    EXPECT_EQ(MessageCenter::receiverCount(open), 0);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(AutocompleteTest, AReadOnlyControlBeepsAndInsertsNothing)
{
    type(s("got"));
    field->setReadOnly(true);
    // On a writable field this Tab would complete the text to "goto".
    key(Qt::Key_Tab);
    EXPECT_EQ(field->Text(), s("got"));
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(AutocompleteTest, WithAutocompleteOffNothingIsSuggested)
{
    field->EnableAutocomplete = false;
    type(s("reada"));
    EXPECT_EQ(field->trailingSuggestion, QString());
    // The fixture's handlers are still installed, so it is the switch alone that makes Tab an
    // ordinary character here.
    key(Qt::Key_Tab);
    EXPECT_EQ(field->Text(), s("reada\t"));
    EXPECT_EQ(list(), nullptr);
}
