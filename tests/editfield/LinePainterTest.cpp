// Line painting and measuring against the font's own metrics, the width caches, and the
// colour and picture helpers the painting uses.

#include "editfield/LinePainter.h"
#include "document/TextLine.h"
#include "editfield/CodeEditField.h"
#include "editfield/EditFieldGlobals.h"
#include "editfield/LineGraphics.h"
#include "text/GapBuffer.h"
#include "text/TextPlaceholder.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

const QString FontName = QStringLiteral("DejaVu Sans");

struct PaintedLine {
    explicit PaintedLine(const QString &text, int size = 14)
        : font(CodeEditField::fontFor(FontName, size)), metrics(font)
    {
        storage.insert(0, text);
        const int delimiter = text.endsWith(QLatin1Char('\n')) ? 1 : 0;
        line = std::make_shared<TextLine>(0, int(text.size()), delimiter, 4);
        line->ParseLine(storage, 0);
        image = QImage(400, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    void paint(bool invisibles, bool leading = true, int selStart = 0, int selLength = 0)
    {
        QPainter p(&image);
        LineGraphics g(&p, font, FontName, 14, image.width(), image.height());
        LinePainter::Paint(*line, storage, g, 10, 20, Qt::black, invisibles, selStart, selLength,
                           leading);
    }
    double width(int count, bool invisibles = false)
    {
        LineGraphics g(nullptr, font, FontName, 14, 2, 2);
        return LinePainter::TextWidth(*line, storage, g, invisibles, count);
    }
    // The first column with ink in the row band.
    int firstInk() const
    {
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y).lightness() < 200)
                    return x;
        return -1;
    }

    GapBuffer storage;
    std::shared_ptr<TextLine> line;
    QFont font;
    QFontMetricsF metrics;
    QImage image;
};

TEST(EditFieldGlobalsTest, ColourShadesClampEachComponent)
{
    EXPECT_EQ(EditFieldGlobals::DarkerColor(QColor(0x10, 0x20, 0x30), 50), QColor(0, 0, 0));
    EXPECT_EQ(EditFieldGlobals::LighterColor(QColor(0xF0, 0xE0, 0xD0), 20),
              QColor(0xFF, 0xF4, 0xE4));
    EXPECT_EQ(EditFieldGlobals::InvertColor(QColor(0x00, 0xFF, 0x80)), QColor(0xFF, 0x00, 0x7F));
    EXPECT_EQ(EditFieldGlobals::DarkerColor(QColor(1, 2, 3), 0), QColor(1, 2, 3));
}

TEST(EditFieldGlobalsTest, MaskedPictureTakesTheLeftHalfWithTheRightHalfAsMask)
{
    auto source = std::make_shared<QImage>(20, 9, QImage::Format_RGB32);
    source->fill(Qt::white);
    for (int y = 0; y < 9; ++y) {
        source->setPixelColor(0, y, QColor(0xFF, 0, 0));
        source->setPixelColor(10, y, Qt::black);
        source->setPixelColor(11, y, QColor(0x80, 0x80, 0x80));
    }
    const auto picture = EditFieldGlobals::loadMaskedPicture(source);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size(), QSize(10, 9));
    EXPECT_EQ(picture->pixelColor(0, 4), QColor(0xFF, 0, 0, 0xFF));
    EXPECT_EQ(picture->pixelColor(1, 4).alpha(), 0xFF - 0x80);
    EXPECT_EQ(picture->pixelColor(5, 4).alpha(), 0);
    EXPECT_FALSE(EditFieldGlobals::loadMaskedPicture(nullptr));
}

TEST(EditFieldGlobalsTest, TrailPictureIsSharedAndMarkersNeverMissing)
{
    EditFieldGlobals::setPictureSource(nullptr);
    EXPECT_FALSE(EditFieldGlobals::BlockFoldedTrailImage());
    // Missing pictures: the control draws its own marks.
    EXPECT_TRUE(CodeEditField::BlockStartImage());
    EXPECT_TRUE(CodeEditField::BlockEndImage());
    EXPECT_TRUE(CodeEditField::BookmarkImage());
    EditFieldGlobals::setPictureSource([](const QString &name) -> std::shared_ptr<QImage> {
        if (name != QLatin1String("blockFoldedTrailMarker"))
            return nullptr;
        auto p = std::make_shared<QImage>(16, 6, QImage::Format_RGB32);
        p->fill(Qt::black);
        return p;
    });
    const auto first = EditFieldGlobals::BlockFoldedTrailImage();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 8);
    EXPECT_EQ(first, EditFieldGlobals::BlockFoldedTrailImage());
    EditFieldGlobals::setPictureSource(nullptr);
}

TEST(EditFieldGlobalsTest, LongestCommonPrefixIgnoresCase)
{
    EXPECT_EQ(EditFieldGlobals::LongestCommonPrefixIndex(QStringLiteral("Print"),
                                                         QStringLiteral("PRINTER")),
              5);
    EXPECT_EQ(EditFieldGlobals::LongestCommonPrefixIndex(QString(), QStringLiteral("x")), 0);
    EXPECT_EQ(
        EditFieldGlobals::LongestCommonPrefixIndex(QStringLiteral("high"), QStringLiteral("low")),
        0);
}

TEST(LinePainterTest, WidthsComeFromTheFontAndTabsMeasureAsTheirBlanks)
{
    PaintedLine l(QStringLiteral("a b\tc\n"));
    l.paint(false);
    const double expected = l.metrics.horizontalAdvance(QStringLiteral("a b    c"));
    EXPECT_NEAR(l.line->Width, expected, 0.01);
    EXPECT_EQ(LinePainter::TotalWidth(*l.line), int(l.line->Width));
    EXPECT_EQ(l.width(0), 0.0f);
    EXPECT_NEAR(l.width(4), l.metrics.horizontalAdvance(QStringLiteral("a b    ")), 0.01);
    EXPECT_EQ(l.width(-1), float(LinePainter::TotalWidth(*l.line)));
    // A tab is as wide at column 3 as at column 0.
    PaintedLine t(QStringLiteral("\tx\n"));
    t.paint(false);
    EXPECT_NEAR(t.line->words.at(0).Width, l.line->words.at(3).Width, 0.001);
    // A count inside a text run measures only its characters before the count.
    PaintedLine w(QStringLiteral("hello\n"));
    EXPECT_NEAR(w.width(2), w.metrics.horizontalAdvance(QStringLiteral("he")), 0.01);
}

TEST(LinePainterTest, InvisibleMarksMoveNoTextAndReMeasureOnChange)
{
    PaintedLine l(QStringLiteral("a b\tc\n"));
    l.paint(false);
    const double plainWidth = l.line->Width;
    l.paint(true);
    // The line end now measures as its mark; the text before it does not move.
    EXPECT_NEAR(l.line->Width, plainWidth + l.metrics.horizontalAdvance(QString(QChar(0xB6))),
                0.01);
    EXPECT_NEAR(l.width(5, true), l.metrics.horizontalAdvance(QStringLiteral("a b    c")), 0.01);
    EXPECT_TRUE(l.line->showInvisible);
    // Another size re-measures every segment at the next paint.
    QImage image(400, 40, QImage::Format_RGB32);
    QPainter p(&image);
    const QFont big = CodeEditField::fontFor(FontName, 20);
    LineGraphics g(&p, big, FontName, 20, 400, 40);
    LinePainter::Paint(*l.line, l.storage, g, 0, 30, Qt::black, false, 0, 0, true);
    EXPECT_NEAR(l.line->words.width(4), QFontMetricsF(big).horizontalAdvance(QStringLiteral("c")),
                0.01);
    EXPECT_EQ(l.line->measureKey, g.measureKey());
}

TEST(LinePainterTest, LeadingWhitespaceSkippedKeepsTheMeasuredWidth)
{
    PaintedLine l(QStringLiteral("\t\tnext\n"));
    l.paint(false);
    const double full = l.line->Width;
    l.image.fill(Qt::white);
    l.paint(false, false);
    // The word is drawn at the given x; the line keeps the width of its full measure, so the
    // scroll range still reaches its end.
    EXPECT_LE(std::abs(l.firstInk() - 10), 2);
    EXPECT_DOUBLE_EQ(l.line->Width, full);
}

TEST(LinePainterTest, APlaceholderIsALabelOnABoxThatDarkensWhenWhollySelected)
{
    PaintedLine l(QStringLiteral("go XXXX\n"));
    l.line->words.clear();
    l.line->words.append(TextSegment(0, 2, TextSegment::Text, 0, 0, false, false, false));
    l.line->words.append(TextSegment(2, 1, TextSegment::Space, 0, 0, false, false, false));
    auto placeholder = std::make_shared<TextPlaceholder>(3, 4, 4, 2, 0, 0, false, false, false);
    l.line->words.append(*placeholder);
    l.line->placeholders.append(placeholder);
    l.line->words.append(TextSegment(7, 1, TextSegment::LineEnd, 0, 0, false, false, false));
    l.paint(false);
    EXPECT_NEAR(l.line->words.width(2), l.metrics.horizontalAdvance(QStringLiteral("  XX  ")),
                0.01);
    const double left = 10 + l.metrics.horizontalAdvance(QStringLiteral("go "));
    const QPoint inside(int(left + 3), 20 - 3);
    EXPECT_EQ(l.image.pixelColor(inside), QColor(0xE9, 0xEF, 0xFA));
    l.paint(false, true, 3, 4);
    EXPECT_EQ(l.image.pixelColor(inside),
              EditFieldGlobals::DarkerColor(QColor(0xE9, 0xEF, 0xFA), 50));
    // Partly selected: plain box.
    l.paint(false, true, 4, 5);
    EXPECT_EQ(l.image.pixelColor(inside), QColor(0xE9, 0xEF, 0xFA));
}

TEST(LinePainterTest, SegmentUnderAnXAndCharactersAsDisplayed)
{
    PaintedLine l(QStringLiteral("ab cd\n"));
    l.paint(false);
    const int boundary = int(l.line->words.at(0).Width);
    const int last = l.line->words.size() - 1;
    EXPECT_EQ(LinePainter::LocalSegmentForXPos(*l.line, 0), 0);
    EXPECT_EQ(LinePainter::LocalSegmentForXPos(*l.line, 5000), last);
    EXPECT_EQ(LinePainter::LocalSegmentForXPos(*l.line, -3), last);
    if (double(boundary) == l.line->words.at(0).Width) {
        EXPECT_EQ(LinePainter::LocalSegmentForXPos(*l.line, boundary), 0);
    }
    EXPECT_EQ(LinePainter::LocalSegmentForXPos(TextLine(0, 0, 0, 4), 0), -1);
    EXPECT_EQ(LinePainter::CharToDisplayAt(*l.line, l.storage, 2, false), QStringLiteral(" "));
    EXPECT_EQ(LinePainter::CharToDisplayAt(*l.line, l.storage, 5, false), QString());
    EXPECT_EQ(LinePainter::CharToDisplayAt(*l.line, l.storage, 5, true), QString(QChar(0xB6)));
}

// What a segment measures as (its measuring text), for lines without placeholders.
QString measuredAs(const TextLine &line, const GapBuffer &storage, int i)
{
    const TextSegment w = line.words.at(i);
    switch (w.Type) {
    case TextSegment::Space:
        return QStringLiteral(" ");
    case TextSegment::Tab:
        return line.TABCHAR();
    case TextSegment::LineEnd:
        return QString();
    default:
        return storage.getText(line.offset() + w.offset(), w.length());
    }
}

// A line below the piece size measures as before: every segment in one shaping of its text,
// every count inside a run as the shaping of the characters before it.
TEST(LinePainterTest, OrdinaryLinesMeasureEachSegmentWhole)
{
    const QString piece(LineGraphics::MeasurePiece, QLatin1Char('m'));
    for (const QString &text :
         {QStringLiteral("PRINT \"HELLO\" : X = X + 1\n"), QStringLiteral("\tgo\tto\t\n"),
          QStringLiteral("gr\u00FCn Stra\u00DFe \u20AC5\n"),
          QStringLiteral("x\U0001F600y \U0001F600\n"),
          QStringLiteral("e\u0301 a\u0300\u0301b\n"), QStringLiteral("AVA ") + piece + QStringLiteral("\n")}) {
        PaintedLine l(text);
        l.paint(false);
        double sum = 0;
        for (int i = 0; i < l.line->words.size(); ++i) {
            const QString measured = measuredAs(*l.line, l.storage, i);
            const double expected = measured.isEmpty() ? 0.0 : l.metrics.horizontalAdvance(measured);
            EXPECT_DOUBLE_EQ(l.line->words.width(i), double(float(expected)))
                << text.toStdString() << " segment " << i;
            sum += l.line->words.width(i);
        }
        EXPECT_NEAR(l.line->Width, sum, 0.01);
        const int first = l.line->words.at(0).Type == TextSegment::Tab ? 1 : 0;
        const TextSegment run = l.line->words.at(first);
        const double before = first ? l.line->words.width(0) : 0.0;
        for (int count = 1; count < std::min(run.length(), 40); ++count)
            EXPECT_NEAR(l.width(run.offset() + count),
                        before + l.metrics.horizontalAdvance(text.mid(run.offset(), count)), 0.01);
    }
}

// The x of a position is the sum of the widths before it, as the paint adds them up to put
// each run: tens of thousands of runs of a large font reach millions of pixels, where a
// single-precision sum drifts by many pixels from where the text is drawn.
TEST(LinePainterTest, AManyRunLineMeasuresWhereItsRunsAreDrawn)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("ab ");
    PaintedLine l(text + QStringLiteral("\n"), 400);
    ASSERT_GT(l.line->words.size(), 39000);
    {
        // A paint without a surface measures every run, as a full paint does.
        LineGraphics g(nullptr, l.font, FontName, 14, 2, 2);
        LinePainter::Paint(*l.line, l.storage, g, 0, 20, Qt::black, false, 0, 0, true);
    }
    for (const int count : {int(text.size()) / 2, int(text.size())}) {
        const double measured = l.width(count);
        double sum = 0;
        for (int i = 0; i < l.line->words.size(); ++i) {
            if (l.line->words.at(i).offset() >= count)
                break;
            sum += l.line->words.width(i);
        }
        EXPECT_GT(sum, 1e6);
        EXPECT_NEAR(measured, sum, 0.5) << count;
    }
}

// A line too long to shape is measured by its characters' advances and drawn by them: where
// one plain run ends and the next begins the text goes on without a gap or an overlap.
TEST(LinePainterTest, ALineMeasuredByAdvancesIsDrawnByThem)
{
    const QString unit = QStringLiteral("PRINT \"HELLO\" : X = X + 1 : ");
    QString text;
    text.reserve((1 << 22) + 2 * unit.size());
    while (text.size() <= (1 << 22))
        text += unit;
    PaintedLine l(text + QStringLiteral("\n"));
    {
        LineGraphics g(nullptr, l.font, FontName, 14, 2, 2);
        LinePainter::Paint(*l.line, l.storage, g, 0, 20, Qt::black, false, 0, 0, true);
    }
    const SegmentList &words = l.line->words;
    const int middle = words.size() / 2;
    double before = 0;
    for (int i = 0; i < middle; ++i)
        before += words.width(i);
    // The border between two runs at x = 200 of the picture.
    {
        QPainter p(&l.image);
        LineGraphics g(&p, l.font, FontName, 14, l.image.width(), l.image.height());
        LinePainter::Paint(*l.line, l.storage, g, 200 - before, 20, Qt::black, false, 0, 0, true);
    }
    int widestGap = 0;
    int gap = 0;
    for (int x = 100; x < 300; ++x) {
        bool ink = false;
        for (int y = 0; y < l.image.height() && !ink; ++y)
            ink = l.image.pixelColor(x, y).lightness() < 200;
        gap = ink ? 0 : gap + 1;
        widestGap = std::max(widestGap, gap);
    }
    // A blank and a colon between two words is the widest gap the text has.
    EXPECT_LE(widestGap, int(l.metrics.horizontalAdvance(QStringLiteral(" : "))));
}

// Cuts between pieces fall on grapheme boundaries (a cluster longer than the look-back is at
// least not cut inside a surrogate pair), and the pieces give back the text.
TEST(LineGraphicsTest, PiecesEndOnGraphemeBoundaries)
{
    const int p = LineGraphics::MeasurePiece;
    const QString pair = QStringLiteral("\U0001F600");
    const QString marks(40, QChar(0x0301));
    struct Case {
        QString text;
        bool longCluster;
    };
    const std::vector<Case> cases = {
        {QString(p - 1, QLatin1Char('a')) + pair + QString(p, QLatin1Char('b')), false},
        {QString(p - 1, QLatin1Char('a')) + QStringLiteral("e\u0301\u0301") + QString(p, 'c'), false},
        {QString(p - 2, QLatin1Char('a')) + QStringLiteral("\U0001F1E9\U0001F1EA") + QString(p, 'd'), false},
        {QString(p - 20, QLatin1Char('a')) + QStringLiteral("e") + marks + pair + QString(p, 'f'), true},
        {QString(3 * p + 7, QLatin1Char('g')), false},
    };
    for (const Case &c : cases) {
        QString joined;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, c.text);
        for (QStringView rest(c.text); !rest.isEmpty();) {
            const int n = LineGraphics::pieceLength(rest);
            ASSERT_GT(n, 0);
            ASSERT_LE(n, p);
            joined += rest.first(n);
            rest = rest.sliced(n);
            if (rest.isEmpty())
                break;
            const int cut = int(joined.size());
            EXPECT_FALSE(c.text.at(cut).isLowSurrogate()) << cut;
            if (!c.longCluster) {
                finder.setPosition(cut);
                EXPECT_TRUE(finder.isAtBoundary()) << cut;
            }
        }
        EXPECT_EQ(joined, c.text);
    }
}

// A text longer than a piece measures within what kerning at the piece borders can move it
// from its whole measure: nothing in a monospace face, a fraction of an em per border in a
// proportional one.
TEST(LineGraphicsTest, ALongTextInPiecesAgreesWithItsWholeMeasure)
{
    for (const QString &face : {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Sans")}) {
        const QFont font = CodeEditField::fontFor(face, 14);
        const QFontMetricsF metrics(font);
        const bool mono = face.endsWith(QLatin1String("Mono"));
        for (const QString &unit : {QStringLiteral("AVATAR To WAVE, Type: VAT "),
                                    QStringLiteral("AVATARToWAVEType\u00E9e\u0301")}) {
            QString text;
            while (text.size() < 5000)
                text += unit;
            LineGraphics g(nullptr, font, face, 14, 2, 2);
            const int borders = int(text.size() - 1) / LineGraphics::MeasurePiece;
            const double whole = metrics.horizontalAdvance(text);
            const double tolerance = mono ? 0.01 : borders * 0.3 * 14;
            EXPECT_NEAR(g.StringWidth(text), whole, tolerance) << face.toStdString();
            if (mono) {
                EXPECT_NEAR(g.AdvanceSum(text), whole, 0.01);
            }
            // Again from the cache: the same figure.
            EXPECT_EQ(g.StringWidth(text), g.StringWidth(text));
        }
    }
}

// A long line is drawn where it is visible: at its start, and scrolled half way along it; its
// measure is the sum of its runs' widths. A paint of a line past the long-line length stops
// at the surface's right edge and leaves the rest unmeasured.
TEST(LinePainterTest, ALongLineDrawsItsVisiblePiecesAndMeasuresAsItsRuns)
{
    QString sample;
    while (sample.size() <= TextLine::LongLineLength)
        sample += QStringLiteral("PRINT \"HELLO\" : X = X + 1 : ");
    for (const QString &text : {sample + QStringLiteral("\n"),
                                QString(3 * LineGraphics::MeasurePiece + 5, QLatin1Char('W')) +
                                    QStringLiteral("\n")}) {
        PaintedLine l(text);
        const bool longLine = text.size() > TextLine::LongLineLength;
        ASSERT_LT(l.line->words.size(), 500);
        l.paint(false);
        EXPECT_GE(l.firstInk(), 9);
        EXPECT_LE(l.firstInk(), 12);
        EXPECT_EQ(l.line->words.width(l.line->words.size() - 1) < 0, longLine);
        const double measured = l.width(int(text.size()) - 1);
        double sum = 0;
        for (int i = 0; i < l.line->words.size(); ++i)
            sum += l.line->words.width(i);
        EXPECT_NEAR(sum, measured, 1e-5 * measured);
        if (!longLine) {
            EXPECT_NEAR(l.line->Width, measured, 1e-5 * measured);
        }
        l.image.fill(Qt::white);
        {
            QPainter p(&l.image);
            LineGraphics g(&p, l.font, FontName, 14, l.image.width(), l.image.height());
            LinePainter::Paint(*l.line, l.storage, g, -measured / 2, 20, Qt::black, false, 0, 0,
                               true);
        }
        EXPECT_GE(l.firstInk(), 0);
        EXPECT_LE(l.firstInk(), 20);
    }
}

} // namespace
