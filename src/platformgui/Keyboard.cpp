/*
 * Answers which keys are held at the moment of asking, without needing a key event at hand.
 * Modifier state is asked of Qt on demand, while other keys are looked up in a set that an
 * application-wide event filter fills on presses and empties on releases. isKeyDown joins the two:
 * it translates the Mac code, tries the modifiers first and then the set. The set knows only what
 * has passed the filter since the service was made, so it must be made after the application
 * object.
 */
#include "platformgui/Keyboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>

namespace platform
{

int Keyboard::qtKey(int macKeyCode)
{
    switch (macKeyCode) {
    case 36:
        return Qt::Key_Return;
    case 48:
        return Qt::Key_Tab;
    case 49:
        return Qt::Key_Space;
    case 51:
        return Qt::Key_Backspace;
    case 53:
        return Qt::Key_Escape;
    case 76:
        return Qt::Key_Enter;
    case 115:
        return Qt::Key_Home;
    case 116:
        return Qt::Key_PageUp;
    case 117:
        return Qt::Key_Delete;
    case 119:
        return Qt::Key_End;
    case 121:
        return Qt::Key_PageDown;
    case 123:
        return Qt::Key_Left;
    case 124:
        return Qt::Key_Right;
    case 125:
        return Qt::Key_Down;
    case 126:
        return Qt::Key_Up;
    default:
        return 0;
    }
}

Qt::KeyboardModifier Keyboard::modifierOf(int macKeyCode)
{
    switch (macKeyCode) {
    case 55:
        return Qt::ControlModifier;
    case 56:
        return Qt::ShiftModifier;
    case 58:
        return Qt::AltModifier;
    case 59:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

namespace
{

// Watches every key event the application receives. It is a child of the application object,
// so it goes when the application goes.
class KeyWatcher final : public QObject
{
public:
    explicit KeyWatcher(QObject *application) : QObject(application)
    {
        application->installEventFilter(this);
    }

    // Qt key codes, not Mac ones. One press can pass the filter several times on its way through
    // window and widgets; in a set the repeats change nothing.
    QSet<int> down;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Some platforms report a held key as repeated release and press pairs. Skipping these
            // keeps the key in the set until it is really let go.
            if (!key->isAutoRepeat()) {
                if (event->type() == QEvent::KeyPress)
                    down.insert(key->key());
                else
                    down.remove(key->key());
            }
        } else if (event->type() == QEvent::ApplicationDeactivate) {
            // Releases made while another program has the keyboard never reach us.
            down.clear();
        }
        // The base class answers false, so the event still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }
};

// Qt answers the modifier state on demand but not that of other keys: those are followed by
// watching the key events.
class QtKeyboard final : public Keyboard
{
public:
    QtKeyboard()
    {
        if (QCoreApplication::instance())
            watcher_ = new KeyWatcher(QCoreApplication::instance());
    }

    Qt::KeyboardModifiers modifiers() const override
    {
        // The query needs a GUI application; with a core application or none, no modifier counts
        // as held.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return Qt::NoModifier;
        return QGuiApplication::queryKeyboardModifiers();
    }

    bool isKeyDown(int macKeyCode) const override
    {
        // Code 56 gives ShiftModifier and is settled here. Code 123 gives NoModifier, which is
        // zero, and goes on to the set as Key_Left.
        if (const Qt::KeyboardModifier modifier = modifierOf(macKeyCode); modifier)
            return modifiers().testFlag(modifier);
        const int key = qtKey(macKeyCode);
        return key != 0 && watcher_ && watcher_->down.contains(key);
    }

private:
    // Null when no application existed at construction, and cleared by itself when the application
    // deletes the watcher, so a later query answers false instead of reading a dead object.
    QPointer<KeyWatcher> watcher_;
};

} // namespace

std::unique_ptr<Keyboard> Keyboard::makeDefault()
{
    return std::make_unique<QtKeyboard>();
}

} // namespace platform
