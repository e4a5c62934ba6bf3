#include "editfield/EditFieldGlobals.h"

#include <QColor>

#include <algorithm>

namespace EditFieldGlobals
{

std::shared_ptr<QImage> loadMaskedPicture(const std::shared_ptr<QImage> &source)
{
    if (!source || source->isNull())
        return nullptr;
    const int width = source->width() / 2;
    auto picture = std::make_shared<QImage>(width, source->height(), QImage::Format_ARGB32);
    for (int y = 0; y < source->height(); ++y)
        for (int x = 0; x < width; ++x) {
            QColor c = source->pixelColor(x, y);
            // Mask: black shows the image, white hides it, greys in between.
            c.setAlpha(255 - qGray(source->pixel(x + width, y)));
            picture->setPixelColor(x, y, c);
        }
    return picture;
}

int LongestCommonPrefixIndex(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i].toCaseFolded() == b[i].toCaseFolded())
        ++i;
    return static_cast<int>(i);
}

} // namespace EditFieldGlobals
