#include "editfield/EditFieldGlobals.h"

#include <algorithm>

namespace EditFieldGlobals
{

int LongestCommonPrefixIndex(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i].toCaseFolded() == b[i].toCaseFolded())
        ++i;
    return static_cast<int>(i);
}

} // namespace EditFieldGlobals
