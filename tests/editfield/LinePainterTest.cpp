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
#include <gtest/gtest.h>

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
    float width(int count, bool invisibles = false)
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

} // namespace
