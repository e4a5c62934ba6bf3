#pragma once
// The special folders the program files its data in, and where the program itself lies.
// Every path is absolute, in the platform's own form, without a trailing separator.

#include "platform/Service.h"

#include <QString>

namespace platform
{

class Folders : public Service<Folders>
{
public:
    // Where settings files live: the XDG config folder (~/.config).
    virtual QString preferences() const = 0;
    // The user's Documents folder.
    virtual QString documents() const = 0;
    // The system's shared temporary folder (/tmp or $TMPDIR).
    virtual QString systemTemporary() const = 0;
    // The running program's executable file.
    virtual QString executable() const = 0;
    // The program's folder: the one holding the executable, and beside it compiler_mac,
    // syntax, datasheets and the other folders the program keeps.
    virtual QString program() const = 0;

    static std::unique_ptr<Folders> makeDefault();
};

} // namespace platform
