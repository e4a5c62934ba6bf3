/*
 * Cuts a prefix after its last dot; without one, -1 + 1 keeps everything.
 */
#include "editfield/AutocompleteOptions.h"

QString AutocompleteOptions::pathComponentOf(const QString &prefix)
{
    return prefix.mid(prefix.lastIndexOf(QLatin1Char('.')) + 1);
}
