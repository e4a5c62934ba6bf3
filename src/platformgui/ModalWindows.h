#pragma once
// Shows a tool window modally: the call returns when the window has closed. Tests replace it
// to drive the window's controls instead of running a nested event loop.

#include "platform/Service.h"

class QDialog;

namespace platform
{

class ModalWindows : public Service<ModalWindows>
{
public:
    virtual void runModal(QDialog &window) = 0;

    static std::unique_ptr<ModalWindows> makeDefault();
};

} // namespace platform
