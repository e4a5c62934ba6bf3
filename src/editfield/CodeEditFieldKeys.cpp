// The keyboard: the control's key-down handling, the dispatch of one key to one command, the
// undo groups of typing and deleting, and typed text with bracket closing and indentation.

#include "editfield/CodeEditField.h"

#include "app/CrossPlatform.h"
#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/KeyEventKeyboard.h"
#include "platformgui/Keyboard.h"
#include "text/CaretBlinker.h"

#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace
{

// The Mac virtual key codes the dispatch tests.
constexpr int kBackspace = 0x33;
constexpr int kForwardDelete = 0x75;
constexpr int kLeft = 0x7B;
constexpr int kRight = 0x7C;
constexpr int kDown = 0x7D;
constexpr int kUp = 0x7E;
constexpr int kPageUp = 0x74;
constexpr int kPageDown = 0x79;
constexpr int kHome = 0x73;
constexpr int kEnd = 0x77;
constexpr int kEscape = 0x35;

bool held(int macKeyCode)
{
    return platform::Keyboard::current().isKeyDown(macKeyCode);
}

bool startsWithCode(const QString &key, int code)
{
    return !key.isEmpty() && key.front().unicode() == code;
}

// Backspace and Escape have no typed fallback in the key table; the character a Mac key event
// carries for them (8, 27) is taken as the key too, so a key forwarded without its event, or
// already released, is still that key and never lands in the text.
bool isBackspace(const QString &key)
{
    return held(kBackspace) || key == QString(QChar(8));
}

bool isEscape(const QString &key)
{
    return held(kEscape) || key == QString(QChar(27));
}

// Text the keyboard may not type: a control character other than Tab and Return (and the
// keypad Enter, which arrives alone and becomes the line ending).
bool typesControlCharacter(const QString &key)
{
    if (key == QString(QChar(3)))
        return false;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if ((u < 32 && u != 9 && u != 13) || u == 127)
            return true;
    }
    return false;
}

} // namespace

bool CodeEditField::Event_KeyDown(const QString &key)
{
    if (key != CrossPlatform::vbTab() && key != QString(QChar(9)))
        AcceptAutocompleteTab();
    if (events()->KeyDown && events()->KeyDown(*this, key)) {
        Redraw(false);
        return true;
    }
    if (mCaretBlinker)
        mCaretBlinker->Reset();
    const bool handled = HandleKeyDown(key);
    // A hover box follows the caret to the block around it.
    if (handled && MouseOverBlock)
        CreateMouseOverBlockHighlight(CaretLine());
    return handled;
}

void CodeEditField::openUndoGroup(bool typingGroup)
{
    // The clock follows the group the control has: one ended elsewhere (focus lost, a
    // selection replaced) is ended for the clock too.
    if (CurrentEventID == 0)
        eventClock.clear();
    CurrentEventID = eventClock.forKeyPress(typingGroup ? UndoEventClock::Edit::Typing
                                                        : UndoEventClock::Edit::Deleting);
    typing = typingGroup;
}

void CodeEditField::endUndoGroup()
{
    CurrentEventID = 0;
    eventClock.clear();
}

bool CodeEditField::HandleKeyDown(const QString &key)
{
    {
        const RepaintPause pause(*this);
        const auto heldOrTyped = [&key](int code) { return CrossPlatform::AsyncKeyDown(key, code); };
        if (isBackspace(key) || heldOrTyped(kForwardDelete)) {
            openUndoGroup(false);
            DeleteChars(heldOrTyped(kForwardDelete));
            updateDesiredColumn(-1);
        } else if (heldOrTyped(kLeft)) {
            endUndoGroup();
            moveCaretLeft();
        } else if (heldOrTyped(kRight)) {
            endUndoGroup();
            moveCaretRight();
        } else if (heldOrTyped(kUp)) {
            endUndoGroup();
            moveCaretUp();
        } else if (heldOrTyped(kDown)) {
            endUndoGroup();
            moveCaretDown();
        } else if (heldOrTyped(kPageUp)) {
            KeyPress_PageUp();
        } else if (heldOrTyped(kPageDown)) {
            KeyPress_PageDown();
        } else if (heldOrTyped(kHome)) {
            KeyPress_Home();
        } else if (heldOrTyped(kEnd)) {
            KeyPress_End();
        } else if (!rejectingAutocompleteTab && EnableAutocomplete && AutoCompleteIsValid() &&
                   events()->ShouldTriggerAutocomplete &&
                   events()->ShouldTriggerAutocomplete(*this, key, fetchAutocompleteOptions())) {
            AutocompleteManual();
        } else if (platform::Keyboard::current().modifiers().testAnyFlags(Qt::MetaModifier |
                                                                          Qt::ControlModifier) ||
                   startsWithCode(key, 16) || isEscape(key) || typesControlCharacter(key)) {
            // Refused: the window's menus may take it; nothing is painted.
            return false;
        } else {
            typeText(key);
        }
    }
    Redraw(false);
    return true;
}

void CodeEditField::typeText(const QString &key)
{
    openUndoGroup(true);
    // A refused edit (read-only) changes nothing and is followed by no caret step.
    const bool changes = !ReadOnly();
    bool closed = false;
    if (SelLength() > 0) {
        Replace(SelStart(), SelLength(), key, -1);
    } else {
        QString text = key;
        if (AutoCloseBrackets) {
            static const QString opening = QStringLiteral("([{");
            static const QString closing = QStringLiteral(")]}");
            for (int i = 0; i < opening.size(); ++i) {
                if (QString::compare(key, opening.at(i), Qt::CaseInsensitive) == 0) {
                    text += closing.at(i);
                    closed = true;
                    break;
                }
            }
        }
        Insert(SelStart(), text);
    }
    if (closed && changes)
        setCaretPos(CaretPos() - 1);
    if (AutoIndentNewLines && changes) {
        if (key == QStringLiteral("\r") || key == QString(QChar(3))) {
            const int n = lines()->getLineNumberForOffset(CaretPos(), 0);
            if (IndentNewLine(n, lines()->getLine(n), true) > 0)
                InvalidateLine(n);
        } else if (const auto line = lines()->getLine(CaretLine());
                   line && line->isBlockEnd && IndentBlockEndLine(CaretLine(), true) > 0) {
            InvalidateLine(CaretLine());
        }
    }
    updateDesiredColumn(-1);
}

// ---- Qt ---------------------------------------------------------------------------------

void CodeEditField::keyPressEvent(QKeyEvent *event)
{
    const QString key = KeyEventKeyboard::keyStringFor(*event);
    if (key.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    QElapsedTimer timer;
    timer.start();
    bool consumed = false;
    {
        const KeyEventScope scope(*event);
        consumed = Event_KeyDown(key);
    }
    keyDownTime = double(timer.nsecsElapsed()) / 1000.0;
    event->setAccepted(consumed);
}

void CodeEditField::inputMethodEvent(QInputMethodEvent *event)
{
    // A committed composition is typed text; the composition itself is the input method's.
    const QString text = event->commitString();
    if (!text.isEmpty()) {
        const KeyEventScope scope;
        Event_KeyDown(text);
    }
    event->accept();
}

QVariant CodeEditField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    auto *self = const_cast<CodeEditField *>(this);
    switch (query) {
    case Qt::ImEnabled:
        return !ReadOnly();
    case Qt::ImCursorRectangle: {
        int x = 0;
        int y = 0;
        self->XYAtCharPos(CaretPos(), CaretLine(), x, y);
        const int h = self->TextHeight();
        return QRect(x, y - h, 1, h);
    }
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
        const auto line = self->lines()->getLine(CaretLine());
        return line ? CaretPos() - line->offset() : 0;
    }
    case Qt::ImSurroundingText:
        return GetLine(CaretLine());
    default:
        return QWidget::inputMethodQuery(query);
    }
}
