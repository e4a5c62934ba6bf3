/*
 * Holds the chip operations' shared state in one object, built on first use.
 */
#include "programming/KovrinGlobals.h"

namespace Kovrin
{

Globals &globals()
{
    static Globals g;
    return g;
}

void resetGlobals()
{
    globals() = Globals();
}

} // namespace Kovrin
