/*
 * Folds each variable through key before touching the hash, so inserting "B1" replaces the name
 * stored for "b1".
 */
#include "app/VarNameList.h"

void VarNameList::insert(const QString &variable, const QString &name)
{
    names_.insert(key(variable), name);
}

bool VarNameList::contains(const QString &variable) const
{
    return names_.contains(key(variable));
}

QString VarNameList::value(const QString &variable) const
{
    return names_.value(key(variable));
}
