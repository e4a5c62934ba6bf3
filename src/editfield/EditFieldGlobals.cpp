/*
 * Shifts colours, supplies marker pictures and measures common prefixes for the edit controls.
 * Pictures are fetched by name through one function installed with setPictureSource;
 * loadMaskedPicture turns such a two-part picture into one with transparency, and builtInMarker
 * paints a replacement without using that source. The installed function, the trail picture and
 * the painted markers are kept in function-local statics, so they outlast the calls that set them.
 */
#include "editfield/EditFieldGlobals.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace EditFieldGlobals
{

namespace
{

int clampComponent(int value)
{
    return std::clamp(value, 0, 255);
}

QColor shifted(const QColor &color, int amount)
{
    // A component that reaches a limit stays there: 250 moved by 20 gives 255. The result is built
    // from RGB alone and is opaque.
    return QColor(clampComponent(color.red() + amount), clampComponent(color.green() + amount),
                  clampComponent(color.blue() + amount));
}

std::function<std::shared_ptr<QImage>(const QString &)> &pictureSource()
{
    static std::function<std::shared_ptr<QImage>(const QString &)> source;
    return source;
}

} // namespace

QColor DarkerColor(const QColor &color, int amount)
{
    return amount == 0 ? color : shifted(color, -amount);
}

QColor LighterColor(const QColor &color, int amount)
{
    return amount == 0 ? color : shifted(color, amount);
}

QColor InvertColor(const QColor &color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

std::shared_ptr<QImage> loadMaskedPicture(const std::shared_ptr<QImage> &source)
{
    if (!source || source->isNull())
        return nullptr;
    // This is integer division: a source 19 wide gives a picture 9 wide, with the mask read from
    // columns 9 to 17.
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

void setPictureSource(std::function<std::shared_ptr<QImage>(const QString &)> source)
{
    pictureSource() = std::move(source);
}

std::shared_ptr<QImage> applicationPicture(const QString &name)
{
    // An empty std::function throws when called, so it is tested first.
    return pictureSource() ? pictureSource()(name) : nullptr;
}

std::shared_ptr<QImage> BlockFoldedTrailImage()
{
    static std::shared_ptr<QImage> cache;
    if (!cache)
        cache = loadMaskedPicture(applicationPicture(QStringLiteral("blockFoldedTrailMarker")));
    return cache;
}

std::shared_ptr<QImage> builtInMarker(const QString &name)
{
    // Each name is painted once; later calls return the same shared image, so drawing into it
    // would change it for every holder.
    static QHash<QString, std::shared_ptr<QImage>> made;
    if (const auto it = made.constFind(name); it != made.constEnd())
        return *it;
    const bool trail = name == QLatin1String("blockFoldedTrailMarker");
    auto picture = std::make_shared<QImage>(trail ? 18 : 9, 9, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared before painting.
    picture->fill(Qt::transparent);
    QPainter p(picture.get());
    // The half-pixel coordinates below put one-pixel lines on pixel centres, which keeps straight
    // edges sharp under antialiasing.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setBrush(QColor(0xEE, 0xEE, 0xEE));
    if (name == QLatin1String("bookmarksimg")) {
        p.setPen(QColor(0x20, 0x40, 0xA0));
        p.setBrush(QColor(0x50, 0x80, 0xE0));
        p.drawEllipse(QRectF(0.5, 0.5, 8, 8));
    } else if (name == QLatin1String("blockEndMarker")) {
        QPainterPath path;
        path.moveTo(0.5, 8.5);
        path.lineTo(8.5, 8.5);
        path.lineTo(4.5, 1.5);
        path.closeSubpath();
        p.drawPath(path);
    } else if (trail) {
        p.drawRoundedRect(QRectF(0.5, 1.5, 17, 6), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x55, 0x55, 0x55));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(4 + i * 4, 3.5, 2, 2));
    } else {
        // Block start and folded block: a box with a minus or a plus.
        p.drawRect(QRectF(0.5, 0.5, 8, 8));
        p.drawLine(QPointF(2.5, 4.5), QPointF(6.5, 4.5));
        if (name == QLatin1String("blockFoldedMarker"))
            p.drawLine(QPointF(4.5, 2.5), QPointF(4.5, 6.5));
    }
    p.end();
    made.insert(name, picture);
    return picture;
}

int LongestCommonPrefixIndex(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    // "Print" and "private" agree on three characters and stop at n against v, so the result is 3.
    // An empty text gives 0.
    while (i < n && a[i].toCaseFolded() == b[i].toCaseFolded())
        ++i;
    return static_cast<int>(i);
}

} // namespace EditFieldGlobals
