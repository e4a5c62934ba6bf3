/*
 * Answers font questions from Qt's font database, which is asked afresh on each call; has() builds
 * on families() and keeps no list of its own.
 */
#include "platformgui/FontList.h"

#include <QFontDatabase>

namespace platform
{

namespace
{

class QtFontList final : public FontList
{
public:
    QStringList families() const override { return QFontDatabase::families(); }
};

} // namespace

bool FontList::has(const QString &family) const
{
    return families().contains(family, Qt::CaseInsensitive);
}

std::unique_ptr<FontList> FontList::makeDefault()
{
    return std::make_unique<QtFontList>();
}

} // namespace platform
