/*
 * Looks a chip type up in the edition list of the current App; without an App the list counts as
 * empty, and the type is allowed.
 */
#include "app/AllowedKovrin.h"

#include "app/App.h"

namespace Kovrin
{

bool IsAllowedKovrin(const QString &chipType)
{
    const QString list = hasApp() ? theApp().oemAllowedKovrin : QString();
    if (list.isEmpty())
        return true;
    QString type = chipType;
    if (type.startsWith(QLatin1String("KOVRIN-"), Qt::CaseInsensitive))
        type.remove(0, 7);
    // The added separator lets the last entry match too, and keeps 08G from matching the entry
    // 08G2.
    return (list + QLatin1Char(',')).contains(type + QLatin1Char(','), Qt::CaseInsensitive) ||
           (list + QLatin1Char(' ')).contains(type + QLatin1Char(' '), Qt::CaseInsensitive);
}

} // namespace Kovrin
