#pragma once
// The keyboard's state at this moment, for queries made outside a key event.
// Keys are named by the classic Mac virtual key codes the program uses (115 Home, 116 Page Up,
// 117 forward Delete, 119 End, 121 Page Down, 123-126 arrows; 55 Command, 56 Shift,
// 58 Option, 59 Control). Command maps to Ctrl and Option to Alt.

#include "platform/Service.h"

#include <Qt>

namespace platform
{

class Keyboard : public Service<Keyboard>
{
public:
    virtual Qt::KeyboardModifiers modifiers() const = 0;
    // Whether the key with this Mac virtual key code is held down now.
    virtual bool isKeyDown(int macKeyCode) const = 0;

    // The Qt key of a Mac virtual key code, or 0 when it has none here.
    static int qtKey(int macKeyCode);
    // The modifier a Mac modifier key code stands for, or Qt::NoModifier.
    static Qt::KeyboardModifier modifierOf(int macKeyCode);

    static std::unique_ptr<Keyboard> makeDefault();
};

} // namespace platform
