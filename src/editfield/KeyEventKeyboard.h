#pragma once
// The keyboard as one key event saw it. While the edit control handles a key, this stands in
// for the live keyboard service: "is key k down" means "this event's key is k" and the
// modifiers are the event's own, so a key that was already released when its event is handled
// (a fast Backspace, Escape) is still recognised, and everything the handling asks (the
// window's autocomplete handler included) sees the same state.
//
// Modifiers: Command is Ctrl, Option is Alt, Control is Meta.

#include "platformgui/Keyboard.h"

#include <QString>

#include <memory>

class QKeyEvent;

class KeyEventKeyboard final : public platform::Keyboard
{
public:
    KeyEventKeyboard(int qtKey, Qt::KeyboardModifiers modifiers);

    Qt::KeyboardModifiers modifiers() const override { return mModifiers; }
    bool isKeyDown(int macKeyCode) const override;

    // The key string the dispatch expects for a key event: the typed text, or for keys that
    // type nothing printable the character code a Mac key event carries (arrows 28-31, Home 1,
    // End 4, Page Up 11, Page Down 12, forward Delete 127, Backspace 8, Escape 27, keypad
    // Enter 3, Return 13, Tab 9, function keys 16). With Command or Control held a letter key
    // gives its letter, not the control character the platform types for it. Empty for a
    // key that stands for no character (a modifier alone, Insert).
    static QString keyStringFor(const QKeyEvent &event);

private:
    int mKey = 0;
    Qt::KeyboardModifiers mModifiers;
};

// Makes the event's keyboard the current one for the scope's life and puts the previous one
// back on every way out.
class KeyEventScope
{
public:
    explicit KeyEventScope(const QKeyEvent &event);
    // For text that arrives without a key (an input method's commit): no key, no modifiers.
    KeyEventScope();
    ~KeyEventScope();
    KeyEventScope(const KeyEventScope &) = delete;
    KeyEventScope &operator=(const KeyEventScope &) = delete;

private:
    std::unique_ptr<platform::Keyboard> mPrevious;
};
