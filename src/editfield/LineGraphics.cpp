/*
 * Measures and draws text in the style given by the public flags, going through caches that all
 * surfaces share. Each cache is found by font, then by style index, then by content, so the flags
 * must be set before a call. Long text is cut by pieceLength for both measuring and drawing, which
 * keeps the two in step. A separate route, AdvanceSum with DrawByAdvances, adds up single
 * character advances instead of shaping whole runs.
 */
#include "editfield/LineGraphics.h"

#include <QPainter>
#include <QTextBoundaryFinder>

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

// Hands out small integers for font name, size and generation. Entries are never removed, so a
// number is never reused: if the first font asked for gets 1, the same font after stylesChanged
// gets a new number, and widths stored under 1 no longer match.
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
    // The Layouts caches need no clearing here: they are filed by style flags, and a run that
    // turns bold simply looks in another table.
    ++styleGeneration();
}

int LineGraphics::measureKey() const
{
    // mKeyGeneration starts at -1 and the generation at 0, so the first call always looks the key
    // up; later calls skip the map until the generation moves.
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
    // One slot per flag combination, filled on first use. It cannot go stale, because mFont is set
    // only in the constructor.
    auto &slot = mMetrics[std::size_t(styleIndex())];
    if (!slot)
        slot.emplace(currentFont());
    return *slot;
}

int LineGraphics::pieceLength(QStringView text)
{
    const int n = int(text.size());
    if (n <= MeasurePiece)
        return n;
    int cut = MeasurePiece;
    // Grapheme boundaries depend only on the characters near them.
    const int from = cut - PieceLookahead;
    // For 2000 characters the window is 992 to 1056, with the wanted cut at position 32 inside it.
    const int to = std::min(n, cut + PieceLookahead);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
    finder.setPosition(cut - from);
    if (!finder.isAtBoundary()) {
        const qsizetype back = finder.toPreviousBoundary();
        // Position 0 is merely where the window starts, not a boundary found in the text, so it is
        // not accepted as a cut. A pair lying across 1023 and 1024 gives back = 31 and a cut at
        // 1023.
        if (back > 0)
            cut = from + int(back);
        else if (text.at(cut).isLowSurrogate() && text.at(cut - 1).isHighSurrogate())
            --cut; // a cluster longer than the look-back: at least no pair is split
    }
    return cut;
}

// Calls piece(text) for the pieces of text in order, as pieceLength cuts them, until it
// returns false.
template <class Piece>
void LineGraphics::forEachPiece(QStringView text, Piece piece)
{
    // A piece is never empty, as pieceLength gives at least 993 for text over the limit, so the
    // loop always advances.
    for (QStringView rest(text); !rest.isEmpty();) {
        const int n = pieceLength(rest);
        if (!piece(rest.first(n).toString()))
            return;
        rest = rest.sliced(n);
    }
}

double LineGraphics::StringWidth(const QString &text)
{
    if (text.isEmpty())
        return 0.0;
    if (text.size() <= MeasurePiece)
        return pieceWidth(text);
    double sum = 0;
    forEachPiece(text, [this, &sum](const QString &piece) {
        sum += pieceWidth(piece);
        return true;
    });
    return sum;
}

double LineGraphics::TextHeight()
{
    // Clearing the flags makes metrics() pick the plain slot; they are restored because the
    // caller's style must survive the call.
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

// The caches of one font, with a table for each of the eight combinations of bold, italic and
// underline. The two counters are running weights across all eight tables, which is why a table is
// never emptied alone.
struct LineGraphics::Layouts {
    QFont font;
    std::array<QHash<QString, QStaticText>, 8> byStyle;
    int count = 0;
    std::array<QHash<QString, double>, 8> widths;
    qsizetype widthChars = 0;
    // Advances of single characters: Latin-1 in a table (negative: not measured yet, filled
    // at its first use), the others as they come.
    std::array<std::array<double, 256>, 8> latin1 = [] {
        std::array<std::array<double, 256>, 8> table;
        for (auto &style : table)
            style.fill(-1.0);
        return table;
    }();
    std::array<QHash<char32_t, double>, 8> advances;
};

LineGraphics::Layouts &LineGraphics::layouts(const QFont &font)
{
    // A few fonts at a time: the text font and the line-number font of the controls.
    static std::vector<std::unique_ptr<Layouts>> caches;
    for (auto &cache : caches)
        if (cache->font == font)
            return *cache;
    // The font that was added first goes, however recently it was used. References into its caches
    // end with it; those into the others stay good, since each Layouts is held by pointer and does
    // not move when the vector changes.
    if (caches.size() >= 4)
        caches.erase(caches.begin());
    caches.push_back(std::make_unique<Layouts>());
    caches.back()->font = font;
    return *caches.back();
}

double LineGraphics::pieceWidth(const QString &piece)
{
    Layouts &cache = layouts(mFont);
    auto &table = cache.widths[std::size_t(styleIndex())];
    const auto it = table.constFind(piece);
    if (it != table.constEnd())
        return *it;
    // Bounded by the characters it keys: a few megabytes at most.
    if (cache.widthChars > (qsizetype(1) << 21)) {
        // All styles are dropped together so that widthChars can restart at 0 and still match the
        // contents.
        for (auto &t : cache.widths)
            t.clear();
        cache.widthChars = 0;
    }
    const double width = metrics().horizontalAdvance(piece);
    table.insert(piece, width);
    // The extra 8 charges for the entry itself, so many short words also reach the limit: "if"
    // counts as 10.
    cache.widthChars += piece.size() + 8;
    return width;
}

double LineGraphics::AdvanceSum(QStringView text)
{
    Layouts &cache = layouts(mFont);
    const std::size_t style = std::size_t(styleIndex());
    auto &latin1 = cache.latin1[style];
    auto &others = cache.advances[style];
    // The first entry stands for the whole row: all 256 advances of a style are filled in one go.
    if (latin1[0] < 0)
        for (char16_t c = 0; c < 256; ++c)
            latin1[c] = metrics().horizontalAdvance(QChar(c));
    const char16_t *units = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype n = text.size();
    // Four sums side by side while the characters are Latin-1: the additions do not wait on
    // each other.
    double part[4] = {0, 0, 0, 0};
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        const char16_t a = units[i], b = units[i + 1], c = units[i + 2], d = units[i + 3];
        // Values below 256 have no bits above the low eight, so the combined value reaches 256
        // exactly when at least one of the four does. The group is then left unadded, and the loop
        // below resumes at its first character.
        if ((a | b | c | d) >= 256)
            break;
        part[0] += latin1[a];
        part[1] += latin1[b];
        part[2] += latin1[c];
        part[3] += latin1[d];
    }
    double sum = (part[0] + part[1]) + (part[2] + part[3]);
    for (; i < n; ++i) {
        const char16_t c = units[i];
        if (c < 256) {
            sum += latin1[c];
            continue;
        }
        // A surrogate without its partner is measured as a character by itself, and the bounds
        // test keeps a high one at the end from reading past the text.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, text.at(i + 1).unicode()) : c;
        auto it = others.constFind(code);
        if (it == others.constEnd()) {
            const double advance = pair ? metrics().horizontalAdvance(text.mid(i, 2).toString())
                                        : metrics().horizontalAdvance(QChar(c));
            it = others.insert(code, advance);
        }
        sum += *it;
        i += pair ? 1 : 0;
    }
    return sum;
}

// The reference points into a shared hash that later calls may grow, clear or drop, so use it
// before asking for another layout.
const QStaticText &LineGraphics::laidOut(const QString &text)
{
    const int style = styleIndex();
    Layouts &cache = layouts(mFont);
    auto &table = cache.byStyle[style];
    auto it = table.find(text);
    if (it == table.end()) {
        // A bounded cache: a long session's words do not pile up.
        if (cache.count > 50000) {
            // Clearing all styles keeps the shared count true. A piece of 1024 characters weighs
            // 65 and a short word 1.
            for (auto &t : cache.byStyle)
                t.clear();
            cache.count = 0;
        }
        QStaticText layout(text);
        layout.setTextFormat(Qt::PlainText);
        layout.setPerformanceHint(QStaticText::AggressiveCaching);
        // Prepared with the same font that DrawPiece sets on the painter, so the layout is ready
        // when it is drawn.
        layout.prepare(QTransform(), currentFont());
        it = table.insert(text, layout);
        // Long pieces weigh by their length: their layouts hold a glyph per character.
        cache.count += 1 + int(text.size() / 16);
    }
    return *it;
}

void LineGraphics::DrawString(const QString &text, int x, int y)
{
    if (!mPainter || text.isEmpty())
        return;
    if (text.size() <= MeasurePiece) {
        DrawPiece(text, x, y);
        return;
    }
    double left = x;
    forEachPiece(text, [this, &left, y](const QString &piece) {
        // Pieces run left to right, so once one starts at the right edge the rest are neither
        // measured nor drawn.
        if (left >= mWidth)
            return false;
        const double width = pieceWidth(piece);
        // Pieces that end left of the surface are still measured, because the next one's position
        // depends on their width.
        if (left + width >= 0)
            DrawPiece(piece, left, y);
        left += width;
        return true;
    });
}

void LineGraphics::DrawPiece(const QString &piece, double x, int y)
{
    if (!mPainter || piece.isEmpty())
        return;
    const int style = styleIndex();
    // The font is set only when the style changed since the last piece. Code that sets the
    // painter's font itself must call painterChanged(), or this test would skip a font change that
    // is needed.
    if (style != mAppliedStyle) {
        mPainter->setFont(currentFont());
        mAppliedStyle = style;
    }
    mPainter->setPen(ForeColor);
    // drawStaticText takes the top left corner, not the baseline: with y at 20 and an ascent of 12
    // the text is placed at 8.
    mPainter->drawStaticText(QPointF(x, y - metrics().ascent()), laidOut(piece));
}

void LineGraphics::DrawByAdvances(QStringView text, double x, int y)
{
    if (!mPainter || text.isEmpty())
        return;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData(), text.size());
    double left = x;
    for (qsizetype start = 0; start < text.size() && left < mWidth;) {
        qsizetype end = finder.toNextBoundary();
        // The finder returns -1 when it has no further boundary; taking the rest of the text then
        // guarantees that the loop ends.
        if (end <= start)
            end = text.size();
        const QStringView cluster = text.sliced(start, end - start);
        const double advance = AdvanceSum(cluster);
        if (left + advance >= 0 && cluster != u" ")
            DrawPiece(cluster.toString(), left, y);
        // Moves on by the summed advance rather than the shaped width of the cluster, so the next
        // one starts where AdvanceSum of the text before it ends.
        left += advance;
        start = end;
    }
}
