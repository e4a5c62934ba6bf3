/*
 * Removes a mark already at the end before adding one, so repeated calls never stack it.
 */
#include "serial/DisconnectedTitle.h"

#include "app/Foreign.h"

QString DisconnectedTitle(const QString &title, bool disconnected)
{
    const QString mark =
        QStringLiteral(" (") + Foreign::Foreign(12000, QStringLiteral("disconnected")) + u')';
    QString plain = title;
    if (plain.endsWith(mark))
        plain.chop(mark.size());
    return disconnected ? plain + mark : plain;
}
