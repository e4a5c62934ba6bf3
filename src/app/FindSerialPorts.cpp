/*
 * Satisfies the port-search interface with fixed empty answers that ignore every argument.
 */
#include "app/FindSerialPorts.h"

namespace FindSerialPorts
{

int FindCable(const QString &, int, const QString &)
{
    return 0;
}

void RefreshPortInfo(const QString &, bool) {}

QString portFriendlyName(int)
{
    return {};
}

} // namespace FindSerialPorts
