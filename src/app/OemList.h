#pragma once
// The list form of the removal lists and language lists: trimmed; split at commas when the
// list holds one, otherwise at blanks; items trimmed; "Win:" and "Lin:" items belong to other
// platforms and are dropped; a "Mac:" prefix is removed.

#include <QString>
#include <QStringList>

namespace OemList
{

QStringList Items(const QString &list);

} // namespace OemList
