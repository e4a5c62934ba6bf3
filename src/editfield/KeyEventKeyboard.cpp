/*
 * Presents one key event as a keyboard state and derives the string that the key dispatch works
 * with. A KeyEventScope installs such a keyboard as the current one through
 * platform::Keyboard::exchange, holds the one it displaced, and hands that back when it ends.
 * Scopes therefore have to end in the reverse order of their creation.
 */
#include "editfield/KeyEventKeyboard.h"

#include <QKeyEvent>

KeyEventKeyboard::KeyEventKeyboard(int qtKey, Qt::KeyboardModifiers modifiers)
    : mKey(qtKey), mModifiers(modifiers & ~Qt::KeypadModifier)
{
}

bool KeyEventKeyboard::isKeyDown(int macKeyCode) const
{
    // Modifier keys are answered from the event's flags, since mKey holds just the one key of the
    // event.
    if (const Qt::KeyboardModifier modifier = modifierOf(macKeyCode); modifier)
        return mModifiers.testFlag(modifier);
    const int key = qtKey(macKeyCode);
    // Zero means no key on both sides: without the first test, a code that maps to 0 would count
    // as down in a scope that has no key.
    return key != 0 && key == mKey;
}

namespace
{

// The character code of a key that types no printable text, 0 for the others.
int macCodeOf(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return 28;
    case Qt::Key_Right:
        return 29;
    case Qt::Key_Up:
        return 30;
    case Qt::Key_Down:
        return 31;
    case Qt::Key_Home:
        return 1;
    case Qt::Key_End:
        return 4;
    case Qt::Key_PageUp:
        return 11;
    case Qt::Key_PageDown:
        return 12;
    case Qt::Key_Delete:
        return 127;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Enter:
        return 3;
    case Qt::Key_Return:
        return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35 ? 16 : 0;
    }
}

} // namespace

QString KeyEventKeyboard::keyStringFor(const QKeyEvent &event)
{
    const int key = event.key();
    // Looked up before the text, because keys such as Return and Tab also carry a text of their
    // own.
    if (const int code = macCodeOf(key))
        return QString(QChar(code));
    const QString text = event.text();
    if (!text.isEmpty() && text.front().unicode() >= 32 && text.front().unicode() != 127)
        return text;
    // Command or Control with a letter: the platform types a control character, the menus
    // and the dispatch want the key itself.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        // Qt letter key codes are the capitals, so Ctrl+C gives "c" and Ctrl+Shift+C gives "C".
        const QChar c(key);
        return event.modifiers().testFlag(Qt::ShiftModifier) ? QString(c) : QString(c.toLower());
    }
    return QString();
}

KeyEventScope::KeyEventScope(const QKeyEvent &event)
    : mPrevious(platform::Keyboard::exchange(
          std::make_unique<KeyEventKeyboard>(event.key(), event.modifiers())))
{
}

KeyEventScope::KeyEventScope()
    : mPrevious(platform::Keyboard::exchange(std::make_unique<KeyEventKeyboard>(0, Qt::NoModifier)))
{
}

KeyEventScope::~KeyEventScope()
{
    platform::Keyboard::set(std::move(mPrevious));
}
