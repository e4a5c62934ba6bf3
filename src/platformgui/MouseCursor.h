#pragma once
// The one application-wide mouse cursor. Qt keeps override cursors on a stack; the program
// has exactly one cursor at a time, so this service keeps at most one override.
// The standard arrow means "no override": every widget shows its own pointer again
// (the I-beam over text, the arrow elsewhere).

#include "platform/Service.h"

#include <Qt>

namespace platform
{

class MouseCursor : public Service<MouseCursor>
{
public:
    virtual void set(Qt::CursorShape shape) = 0;
    // The shape in force; Qt::ArrowCursor when there is no override.
    virtual Qt::CursorShape shape() const = 0;

    static std::unique_ptr<MouseCursor> makeDefault();
};

// While a modal box is up the pointer is the arrow; afterwards the cursor before it is back.
class ArrowWhileShown
{
public:
    ArrowWhileShown();
    ~ArrowWhileShown();
    ArrowWhileShown(const ArrowWhileShown &) = delete;
    ArrowWhileShown &operator=(const ArrowWhileShown &) = delete;

private:
    Qt::CursorShape saved_;
};

} // namespace platform
