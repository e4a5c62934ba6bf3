#include "app/OemList.h"

namespace OemList
{

QStringList Items(const QString &list)
{
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QStringList parts = trimmed.contains(QLatin1Char(','))
                                  ? trimmed.split(QLatin1Char(','))
                                  : trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList items;
    for (const QString &part : parts) {
        QString item = part.trimmed();
        if (item.startsWith(QLatin1String("Win:"), Qt::CaseInsensitive) ||
            item.startsWith(QLatin1String("Lin:"), Qt::CaseInsensitive))
            continue;
        if (item.startsWith(QLatin1String("Mac:"), Qt::CaseInsensitive))
            item.remove(0, 4);
        if (!item.isEmpty())
            items.append(item);
    }
    return items;
}

} // namespace OemList
