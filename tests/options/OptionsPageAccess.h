#pragma once
// An options window whose page handlers, working copies and line-test port the tests reach.

#include "options/KOVRINOptions.h"

#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace ostrel::test
{

class PageOptions final : public KOVRINOptions
{
public:
    // Made and opened as the opener makes it; the caller then plays the opener's part.
    static PageOptions *make() { return static_cast<PageOptions *>(install(new PageOptions)); }

    using KOVRINOptions::RefreshLinPorts;
    using KOVRINOptions::RefreshMacPorts;
    using KOVRINOptions::RefreshWinPorts;
    using KOVRINOptions::testPort;
    using KOVRINOptions::workingKovrinType;
    using KOVRINOptions::workingPortName;
};

} // namespace ostrel::test
