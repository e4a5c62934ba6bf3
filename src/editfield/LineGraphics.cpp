#include "editfield/LineGraphics.h"

#include <QPainter>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace
{

int &styleGeneration()
{
    static int generation = 0;
    return generation;
}

int keyFor(const QString &fontName, int fontSize)
{
    static std::map<std::tuple<QString, int, int>, int> keys;
    const auto key = std::make_tuple(fontName.toCaseFolded(), fontSize, styleGeneration());
    const auto it = keys.find(key);
    if (it != keys.end())
        return it->second;
    const int next = int(keys.size()) + 1;
    keys.emplace(key, next);
    return next;
}

} // namespace

void LineGraphics::stylesChanged()
{
    ++styleGeneration();
}

int LineGraphics::measureKey() const
{
    if (mKeyGeneration != styleGeneration()) {
        mMeasureKey = keyFor(mFontName, mFontSize);
        mKeyGeneration = styleGeneration();
    }
    return mMeasureKey;
}

LineGraphics::LineGraphics(QPainter *painter, const QFont &font, const QString &fontName,
                           int fontSize, int width, int height)
    : mPainter(painter), mFont(font), mFontName(fontName), mFontSize(fontSize), mWidth(width),
      mHeight(height)
{
}

QFont LineGraphics::currentFont() const
{
    QFont f = mFont;
    f.setBold(Bold);
    f.setItalic(Italic);
    f.setUnderline(Underline);
    return f;
}

QFontMetricsF &LineGraphics::metrics()
{
    const int style = (Bold ? 1 : 0) | (Italic ? 2 : 0) | (Underline ? 4 : 0);
    auto &slot = mMetrics[style];
    if (!slot)
        slot.emplace(currentFont());
    return *slot;
}

double LineGraphics::StringWidth(const QString &text)
{
    return text.isEmpty() ? 0.0 : metrics().horizontalAdvance(text);
}

double LineGraphics::TextHeight()
{
    const bool b = Bold, i = Italic, u = Underline;
    Bold = Italic = Underline = false;
    const double h = metrics().height();
    Bold = b, Italic = i, Underline = u;
    return h;
}

double LineGraphics::TextAscent()
{
    const bool b = Bold, i = Italic, u = Underline;
    Bold = Italic = Underline = false;
    const double a = metrics().ascent();
    Bold = b, Italic = i, Underline = u;
    return a;
}

struct LineGraphics::Layouts {
    QFont font;
    std::array<QHash<QString, QStaticText>, 8> byStyle;
    int count = 0;
};

LineGraphics::Layouts &LineGraphics::layouts(const QFont &font)
{
    // A few fonts at a time: the text font and the line-number font of the controls.
    static std::vector<std::unique_ptr<Layouts>> caches;
    for (auto &cache : caches)
        if (cache->font == font)
            return *cache;
    if (caches.size() >= 4)
        caches.erase(caches.begin());
    caches.push_back(std::make_unique<Layouts>());
    caches.back()->font = font;
    return *caches.back();
}

const QStaticText &LineGraphics::laidOut(const QString &text)
{
    const int style = (Bold ? 1 : 0) | (Italic ? 2 : 0) | (Underline ? 4 : 0);
    Layouts &cache = layouts(mFont);
    auto &table = cache.byStyle[style];
    auto it = table.find(text);
    if (it == table.end()) {
        // A bounded cache: a long session's words do not pile up.
        if (cache.count > 50000) {
            for (auto &t : cache.byStyle)
                t.clear();
            cache.count = 0;
        }
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        layout.setPerformanceHint(QStaticText::AggressiveCaching);
        layout.prepare(QTransform(), currentFont());
        it = table.insert(text, layout);
        ++cache.count;
    }
    return *it;
}

void LineGraphics::DrawString(const QString &text, int x, int y)
{
    if (!mPainter || text.isEmpty())
        return;
    const int style = (Bold ? 1 : 0) | (Italic ? 2 : 0) | (Underline ? 4 : 0);
    if (style != mAppliedStyle) {
        mPainter->setFont(currentFont());
        mAppliedStyle = style;
    }
    mPainter->setPen(ForeColor);
    mPainter->drawStaticText(QPointF(x, y - metrics().ascent()), laidOut(text));
}
