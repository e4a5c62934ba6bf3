/*
 * Checks how the edit control reacts to messages from its line table, highlighter and suggestion
 * window. The first tests build messages by hand and pass them straight to the control, then look
 * at its event log, its recorded calls and the state it keeps. The later ones let loading, editing
 * and the event loop produce the work, to show what is queued, what happens inside an edit and
 * what waits. Taking the log also empties it, so each check sees only what came after the previous
 * one.
 */
#include "EditFieldFixture.h"

#include "document/HighlighterMessage.h"
#include "document/LineHighlighter.h"
#include "document/LineManager.h"
#include "document/LineTableMessage.h"
#include "document/TextLine.h"
#include "editfield/AutocompleteOptions.h"
#include "editfield/SuggestionMessage.h"
#include "editfield/SuggestionWindow.h"
#include "syntax/HighlightDefinition.h"
#include "text/MessageCenter.h"
#include "text/ModifiedLineRangeManager.h"

#include "EventLoop.h"

#include <QFileInfo>

using namespace editfieldtest;

namespace
{

// Gives null when the fixture does not load, so callers assert the result before using it.
std::shared_ptr<HighlightDefinition> loadDefinition()
{
    auto d = std::make_shared<HighlightDefinition>();
    return d->LoadFromXml(QFileInfo(QStringLiteral(OSTREL_FIXTURES "/highlighter/comments.xml")))
               ? d
               : nullptr;
}

// A sender of no type the control knows, to show that the kind number alone decides nothing.
struct OtherSender : MessageSender {
};

// Takes the message by value so that one built in the call can be handed on. Tests that read an
// answer back call receiveMessage on their own variable instead.
void deliver(TestField *field, Message m)
{
    field->receiveMessage(m);
}

TEST_F(FieldTest, LineTableMessagesReachTheirHandlers)
{
    load(QStringLiteral("a\nbb\nccc"));
    field->setDisplayLineNumbers(true);
    const int gutter = field->GutterWidth();
    const auto &table = *field->lines();
    field->setTextHeight(0);
    // The 99 deliberately disagrees with the three loaded rows, which shows where the reported
    // count comes from.
    deliver(field, LineTableMessage::lineCount(99).make(table));
    // The event carries the table's own count; the gutter is measured again.
    EXPECT_EQ(take(), QStringList{QStringLiteral("LineCountChanged 3")});
    EXPECT_EQ(field->GutterWidth(), gutter);

    field->modifiedLines()->Clear();
    deliver(field, LineTableMessage::linesChanged(1, 2).make(table));
    // A change of zero lines adds no range, so only the one for rows 1 and 2 remains.
    deliver(field, LineTableMessage::linesChanged(0, 0).make(table));
    ASSERT_EQ(field->modifiedLines()->RangeCount(), 1);
    EXPECT_EQ(field->modifiedLines()->ranges()[0]->offset(), 1);
    EXPECT_EQ(field->modifiedLines()->ranges()[0]->length(), 2);

    field->lastLongestLineLength = 0;
    // The message names a row, not a length: row 2 is "ccc", so the stored length becomes 3.
    deliver(field, LineTableMessage::longestLine(2).make(table));
    EXPECT_EQ(field->lastLongestLineLength, 3);

    const auto line = table.getLine(1);
    field->CurrentDocumentSymbols.emplace(TextLineSet{line, table.getLine(2)});
    // Only the removed line leaves the set; the other symbol stays.
    deliver(field, LineTableMessage::symbolsRemoved(TextLineSet{line}).make(table));
    EXPECT_EQ(*field->CurrentDocumentSymbols, TextLineSet{table.getLine(2)});
}

TEST_F(FieldTest, HighlighterAndSuggestionMessagesReachTheirHandlers)
{
    load(QStringLiteral("a\nb"));
    const auto h = field->highlighter();
    deliver(field, HighlighterMessage::complete().make(*h));
    // Without key 1 a message is of kind 0.
    deliver(field, Message(h.get(), h.get()));
    EXPECT_EQ(take(), (QStringList{QStringLiteral("HighlightingComplete"),
                                   QStringLiteral("HighlightingComplete")}));
    // A full repaint pending draws every line; with none, the line is marked on its own.
    field->fullRefresh = false;
    field->invalidLines.clear();
    deliver(field, HighlighterMessage::lineHighlighted(1).make(*h));
    EXPECT_TRUE(field->invalidLines.contains(1));

    SuggestionWindow window;
    // This window is not yet the control's current one, so its message is ignored. The same
    // message counts once the window is set below.
    deliver(field, SuggestionMessage::keyTyped(QStringLiteral("x")).make(window));
    EXPECT_TRUE(field->calls.isEmpty());
    field->currentSuggestionWindow = &window;
    deliver(field, SuggestionMessage::cancelled(true).make(window));
    deliver(field, SuggestionMessage::keyTyped(QStringLiteral("x")).make(window));
    deliver(field, SuggestionMessage::optionChosen(QStringLiteral("goto")).make(window));
    Message request = SuggestionMessage::optionsWanted().make(window);
    field->receiveMessage(request);
    EXPECT_EQ(field->calls, (QStringList{QStringLiteral("cancelled 1"), QStringLiteral("key x"),
                                         QStringLiteral("chosen goto||1")}));
    // With no current options the request is left without an answer; once options are set, the
    // answer is that very object.
    EXPECT_EQ(SuggestionMessage::answerOf(request), nullptr);
    field->mCurrentAutocompleteOptions = std::make_shared<AutocompleteOptions>();
    Message again = SuggestionMessage::optionsWanted().make(window);
    field->receiveMessage(again);
    EXPECT_EQ(SuggestionMessage::answerOf(again), field->mCurrentAutocompleteOptions);
    // Other senders and unknown kinds change nothing.
    deliver(field, Message::make(&window, 9));
    // Kind 0 means completion only when it comes from the highlighter. From a suggestion window or
    // an unrelated sender it must log nothing.
    deliver(field, Message::make(&window, 0));
    OtherSender other;
    deliver(field, Message::make(&other, 0));
    deliver(field, Message::make(field->lines().get(), 9));
    EXPECT_EQ(field->calls.size(), 3);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(FieldTest, LoadingQueuesHighlightingOnlyWithADefinition)
{
    load(QStringLiteral("a\nb\nc"));
    EXPECT_EQ(field->modifiedLines()->RangeCount(), 0);
    // An explicit request queues a range even without a definition, unlike loading. It is run to
    // the end afterwards so that it cannot add to the count below.
    field->ReHighlight();
    EXPECT_EQ(field->modifiedLines()->RangeCount(), 1);
    field->highlighter()->runToEnd();
    field->setSyntaxDefinition(std::make_shared<HighlightDefinition>());
    // Setting a definition starts a run of its own; stopping it leaves just the range that the new
    // text queues, covering all three lines.
    field->highlighter()->Kill();
    field->setText(QStringLiteral("a\nb\nc"));
    ASSERT_EQ(field->modifiedLines()->RangeCount(), 1);
    EXPECT_EQ(field->modifiedLines()->ranges()[0]->length(), 3);
}

TEST_F(FieldTest, ADefinitionHighlightsTheDocumentAndCompletesThroughTheQueue)
{
    const auto definition = loadDefinition();
    ASSERT_TRUE(definition);
    QStringList rows;
    for (int i = 0; i < 30; ++i)
        rows << QStringLiteral("x = %1 ' note").arg(i);
    load(rows.join(QLatin1Char('\n')));
    // Finishes the work from loading and waits for its completion event, which is then dropped, so
    // the completion checked further down can only come from the definition.
    field->highlighter()->runToEnd();
    ostrel::test::runEventsUntil([&] { return log.contains(QStringLiteral("HighlightingComplete")); });
    take();

    field->setSyntaxDefinition(definition);
    // The definition is set but nothing is reported yet: completion arrives through the event
    // queue, exactly once.
    EXPECT_TRUE(take().isEmpty());
    ostrel::test::runEventsUntil([&] { return log.contains(QStringLiteral("HighlightingComplete")); });
    EXPECT_EQ(log, QStringList{QStringLiteral("HighlightingComplete")});
    for (int i = 0; i < field->lines()->Count(); ++i)
        EXPECT_TRUE(field->lines()->getLine(i)->isHighlighted()) << i;
    EXPECT_EQ(field->highlighter()->definition, definition);
}

TEST_F(FieldTest, TheCaretLineIsHighlightedInsideTheEditWhileTheRunWaits)
{
    const auto definition = loadDefinition();
    ASSERT_TRUE(definition);
    field->open();
    field->setSyntaxDefinition(definition);
    QStringList rows(20, QStringLiteral("a = 1"));
    field->setText(rows.join(QLatin1Char('\n')));
    field->setSelStart(field->lines()->getLine(5)->offset());
    // The event loop has not run since the text was set, so the job is pending and row 5 is
    // untouched. Without both conditions the checks after the insert would prove nothing.
    ASSERT_EQ(field->highlighter()->State(), platform::CooperativeJob::StateRunning);
    ASSERT_FALSE(field->lines()->getLine(5)->isHighlighted());
    field->Insert(field->CaretPos(), QStringLiteral("b"));
    EXPECT_TRUE(field->lines()->getLine(5)->isHighlighted());
    // Row 15 still waits, so the edit highlighted its own row without driving the whole run.
    EXPECT_FALSE(field->lines()->getLine(15)->isHighlighted());
}

TEST_F(FieldTest, AClosedControlHearsNothingMore)
{
    load(QStringLiteral("a\nb"));
    // Holds on to the table so that it can still act as a sender after the control is closed.
    const auto table = field->lines();
    field->close();
    take();
    Message m = LineTableMessage::lineCount(2).make(*table);
    // Goes through the message center rather than straight to the control, so it tests whether a
    // closed control still listens. An open one would log LineCountChanged.
    MessageCenter::sendMessage(m);
    EXPECT_TRUE(take().isEmpty());
}

} // namespace
