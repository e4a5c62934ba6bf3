#pragma once
// The list form of the removal lists and language lists: trimmed; split at commas when the
// list holds one, otherwise at blanks; each piece is read the same way again, so a piece of a
// comma list that holds blanks is split at its blanks; empty pieces are dropped. A platform
// prefix counts only on a single item: "Win:" and "Lin:" items belong to other platforms and
// are dropped, a "Mac:" prefix is removed.

#include <QString>
#include <QStringList>

namespace OemList
{

QStringList Items(const QString &list);

} // namespace OemList
