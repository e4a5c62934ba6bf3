/*
 * Flattens a list by recursion: collect splits a piece, calls itself on the parts and appends
 * whatever can be split no further, keeping the order.
 */
#include "app/OemList.h"

namespace OemList
{

namespace
{

void collect(const QString &list, QStringList &items)
{
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return;
    // Comma comes before blank: "Mac:a, Win:b c" splits into "Mac:a" and "Win:b c", then "Win:b"
    // and "c", giving "a" and "c".
    for (const QChar separator : {QLatin1Char(','), QLatin1Char(' ')}) {
        if (!trimmed.contains(separator))
            continue;
        for (const QString &piece : trimmed.split(separator))
            collect(piece, items);
        return;
    }
    if (trimmed.startsWith(QLatin1String("Win:"), Qt::CaseInsensitive) ||
        trimmed.startsWith(QLatin1String("Lin:"), Qt::CaseInsensitive))
        return;
    QString item = trimmed;
    if (item.startsWith(QLatin1String("Mac:"), Qt::CaseInsensitive))
        item.remove(0, 4);
    if (!item.isEmpty())
        items.append(item);
}

} // namespace

QStringList Items(const QString &list)
{
    QStringList items;
    collect(list, items);
    return items;
}

} // namespace OemList
