#pragma once
// A window title shown as written. Qt takes "[*]" in a title as the place of the modified
// mark and hides it; doubled, it shows once.

#include <QString>

inline QString LiteralTitle(QString title)
{
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}
