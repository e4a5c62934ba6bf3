#pragma once
// The drawing surface a line is painted on or measured with: a painter (none when only
// measuring) with the font name and size that key the lines' width caches, the style flags
// and fore colour the line painting sets as it goes, and measuring through one set of font
// metrics per style, so painting and measuring agree to the pixel.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStaticText>
#include <QString>

#include <array>
#include <optional>

class QPainter;

class LineGraphics
{
public:
    // font carries the face and pixel size; fontName and fontSize are the settings they came
    // from (what the width caches record).
    LineGraphics(QPainter *painter, const QFont &font, const QString &fontName, int fontSize,
                 int width, int height);
    LineGraphics(const LineGraphics &) = delete;
    LineGraphics &operator=(const LineGraphics &) = delete;

    QPainter *painter() const { return mPainter; }
    const QString &TextFont() const { return mFontName; }
    int TextSize() const { return mFontSize; }
    // What the lines' width caches are keyed by: the font name (any letter case) and size,
    // and the style generation. Never 0.
    int measureKey() const;
    // The runs' styles changed in place (bold or italic may differ): every width measured
    // before is stale.
    static void stylesChanged();
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor ForeColor = QColor(0, 0, 0);

    // Measured in the current style.
    double StringWidth(const QString &text);
    // Font height and ascent of the plain face, the same in every style.
    double TextHeight();
    double TextAscent();
    // Draws text with its baseline at y in the current style and fore colour.
    void DrawString(const QString &text, int x, int y);
    // The text laid out in the current style, kept for the next drawing of it; its width is
    // the text's advance without measuring it again.
    const QStaticText &laidOut(const QString &text);
    // Someone else set the painter's font: the next drawing sets it again.
    void painterChanged() { mAppliedStyle = -1; }
    // The font in the current style.
    QFont currentFont() const;

private:
    QFontMetricsF &metrics();

    // Laid-out texts by style and content: code repeats its words, and a laid-out text draws
    // without shaping it again. Shared by every surface of the same font.
    struct Layouts;
    static Layouts &layouts(const QFont &font);

    QPainter *mPainter;
    QFont mFont;
    QString mFontName;
    int mFontSize;
    mutable int mMeasureKey = 0;
    mutable int mKeyGeneration = -1;
    int mWidth;
    int mHeight;
    std::array<std::optional<QFontMetricsF>, 8> mMetrics;
    int mAppliedStyle = -1;
};
