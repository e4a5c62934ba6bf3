#pragma once
// Small stateless helpers that the edit control family shares.

#include <QString>

namespace EditFieldGlobals
{

// The number of leading characters a and b have in common, compared one character at a time
// without regard to letter case; at most the length of the shorter text.
int LongestCommonPrefixIndex(const QString &a, const QString &b);

} // namespace EditFieldGlobals
