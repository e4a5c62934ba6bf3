/*
 * Each test gets a fresh control and two separate records of what it did. Signals of the control
 * land as formatted strings in the fixture's log, while the overridden handlers in the control
 * append to its own calls list. The usual path is load(), then some action on the field, then a
 * comparison of take() with an expected list, which checks the order of events along with their
 * arguments. The doubles are installed through static setters before the control is built and
 * removed after it is deleted, so the control runs against them for its whole life.
 */
#pragma once
// A real edit control in an offscreen window, with its events written to a log and the beep
// and page setup replaced by doubles.

#include "CountingBeep.h"
#include "editfield/CodeEditField.h"
#include "platformgui/Beep.h"
#include "platformgui/PageSetupDefaults.h"
#include "text/CaretBlinker.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace editfieldtest
{

using CountingBeep = ostrel::test::CountedBeep;
// Hands out the counter itself, not a copy, so the fixture's constructor can zero it by assignment
// and no test sees the beeps of the one before.
inline int &beeps()
{
    return ostrel::test::beepCount();
}

// A constant width keeps results independent of the page setup on the machine that runs the tests.
class FixedPage final : public platform::PageSetupDefaults
{
public:
    int Width() const override { return 612; }
};

// The control with its protected state in reach of the tests.
class TestField : public CodeEditField
{
public:
    using CodeEditField::CodeEditField;
    using CodeEditField::CurrentDocumentSymbols;
    using CodeEditField::CurrentEventID;
    using CodeEditField::DeleteChars;
    using CodeEditField::blockBeginPosX;
    using CodeEditField::blockBeginPosY;
    using CodeEditField::currentSuggestionWindow;
    using CodeEditField::invalidLines;
    using CodeEditField::fullRefresh;
    using CodeEditField::lastLongestLineLength;
    using CodeEditField::mCurrentAutocompleteOptions;
    using CodeEditField::receiveMessage;
    using CodeEditField::CurrentWord;
    using CodeEditField::IndentBlockEndLine;
    using CodeEditField::IndentNewLine;
    using CodeEditField::desiredColumnCharPos;
    using CodeEditField::indentStr;
    using CodeEditField::nextNonAlpha;
    using CodeEditField::nextNonWhitespace;
    using CodeEditField::previousNonAlpha;
    using CodeEditField::rejectingAutocompleteTab;
    using CodeEditField::trailingSuggestion;
    using CodeEditField::AutocompleteManual;
    // A control without a blinker counts as not blinking, as does a blinker in mode 0.
    bool blinking() const { return caretBlinker() && caretBlinker()->Mode() != 0; }

    // What the suggestion window's messages led to.
    QStringList calls;
    // false: keys go to the control's own dispatch instead of being recorded.
    bool recordKeys = true;
    // false: the suggestion window's outcomes go to the control's own handlers.
    bool recordCompletions = true;
    bool HandleKeyDown(const QString &key) override
    {
        // While recording, the base dispatch is not entered at all: the key shows up only in calls
        // and the caller is told false.
        if (!recordKeys)
            return CodeEditField::HandleKeyDown(key);
        calls << QStringLiteral("key ") + key;
        return false;
    }

protected:
    void AutocompleteCancelled(bool takeFocus) override
    {
        // Forwarding leaves the function here, so an outcome goes either to the control or into
        // calls, not to both.
        if (!recordCompletions)
            return CodeEditField::AutocompleteCancelled(takeFocus);
        calls << QStringLiteral("cancelled %1").arg(takeFocus);
    }
    void AutocompleteOptionSelected(const QString &option, const QString &text,
                                    bool fromList) override
    {
        if (!recordCompletions)
            return CodeEditField::AutocompleteOptionSelected(option, text, fromList);
        // option and text are filled in together and fromList after them, as 1 or 0: "chosen
        // goto|go|1".
        calls << QStringLiteral("chosen %1|%2|%3").arg(option, text).arg(fromList);
    }
};

class FieldTest : public ::testing::Test
{
protected:
    FieldTest()
    {
        platform::Beep::set(std::make_unique<CountingBeep>());
        platform::PageSetupDefaults::set(std::make_unique<FixedPage>());
        beeps() = 0;
        window.resize(500, 400);
        field = new TestField(&window);
        field->setGeometry(0, 0, 400, 200);
        // Connected last, so whatever the control emits while it is built and sized stays out of
        // the log.
        record(field);
    }
    ~FieldTest() override
    {
        // The control must go before the doubles do, and before log, which the connected lambdas
        // write to. Left to its parent window, it would be destroyed after log, since members are
        // destroyed in reverse order. Deleting a child widget also takes it off its parent, so
        // window does not delete it again.
        delete field;
        platform::Beep::set(nullptr);
        platform::PageSetupDefaults::set(nullptr);
    }

    void record(CodeEditField *f)
    {
        // The connections have no context object and end only with the emitter, so f must not
        // outlive the fixture. A second control recorded here writes to the same log, with nothing
        // to tell its entries from the first one's.
        auto *e = f->events();
        QObject::connect(e, &CodeEditFieldEvents::TextChanged,
                         [this] { log << QStringLiteral("TextChanged"); });
        QObject::connect(e, &CodeEditFieldEvents::SelChanged, [this](int l, int c, int n) {
            log << QStringLiteral("SelChanged %1 %2 %3").arg(l).arg(c).arg(n);
        });
        QObject::connect(e, &CodeEditFieldEvents::TextInserted, [this](int o, const QString &t) {
            log << QStringLiteral("TextInserted %1 '%2'").arg(o).arg(t);
        });
        QObject::connect(e, &CodeEditFieldEvents::TextRemoved, [this](int o, const QString &t) {
            log << QStringLiteral("TextRemoved %1 '%2'").arg(o).arg(t);
        });
        QObject::connect(e, &CodeEditFieldEvents::HighlightingComplete,
                         [this] { log << QStringLiteral("HighlightingComplete"); });
        QObject::connect(e, &CodeEditFieldEvents::LineCountChanged,
                         [this](int n) { log << QStringLiteral("LineCountChanged %1").arg(n); });
        QObject::connect(e, &CodeEditFieldEvents::Close,
                         [this] { log << QStringLiteral("Close"); });
        QObject::connect(
            e, &CodeEditFieldEvents::BlockCharsMatched,
            [this](const QString &a, int ao, const QString &b, int bo) {
                log << QStringLiteral("BlockCharsMatched %1 %2 %3 %4").arg(a).arg(ao).arg(b).arg(bo);
            });
    }
    // The log since the last take, and a fresh log.
    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }
    // Opens the control on a loaded document and forgets what that logged.
    void load(const QString &text)
    {
        // The control is opened once; a further load in the same test only replaces the text.
        if (!field->isOpened())
            field->open();
        field->setText(text);
        log.clear();
    }

    QWidget window;
    TestField *field = nullptr;
    QStringList log;
};

} // namespace editfieldtest
