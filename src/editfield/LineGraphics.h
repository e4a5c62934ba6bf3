#pragma once
// The drawing surface a line is painted on or measured with: a painter (none when only
// measuring) with the font name and size that key the lines' width caches, the style flags
// and fore colour the line painting sets as it goes, and measuring through one set of font
// metrics per style, so painting and measuring agree to the pixel.
//
// No call lays out more than MeasurePiece characters: a longer text is measured and drawn as
// pieces of at most that many, cut where no grapheme cluster (so no surrogate pair) splits,
// each piece starting where the one before ends. A text of MeasurePiece characters or fewer
// is measured whole, as one shaping of it.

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

    static constexpr int MeasurePiece = 1024;
    // How far past a cut a piece's end may look: a text handed to pieceLength holds this many
    // characters after MeasurePiece unless it ends sooner.
    static constexpr int PieceLookahead = 32;
    // The length of the first piece of text: all of it up to MeasurePiece characters, else
    // MeasurePiece moved back to the grapheme boundary before it. Only the first
    // MeasurePiece + PieceLookahead characters are read.
    static int pieceLength(QStringView text);

    // Measured in the current style, in pieces past MeasurePiece characters. Widths are kept
    // per font and style and content, so repeated words and pieces are shaped once.
    double StringWidth(const QString &text);
    // The sum of the characters' own advances in the current style, shaped one character (or
    // surrogate pair) at a time: no kerning or ligature between them, a mark adds nothing.
    // Far cheaper than StringWidth for text that does not repeat.
    double AdvanceSum(QStringView text);
    // Font height and ascent of the plain face, the same in every style.
    double TextHeight();
    double TextAscent();
    // Draws text with its baseline at y in the current style and fore colour; of a text
    // longer than MeasurePiece only the pieces that reach the surface.
    void DrawString(const QString &text, int x, int y);
    // Draws one piece (at most MeasurePiece characters) at a real x.
    void DrawPiece(const QString &piece, double x, int y);
    // Draws text one grapheme cluster at a time, each where AdvanceSum puts it, so a text
    // measured by AdvanceSum is drawn exactly as wide as it measures; only the clusters that
    // reach the surface are drawn.
    void DrawByAdvances(QStringView text, double x, int y);
    // The text laid out in the current style, kept for the next drawing of it; its width is
    // the text's advance without measuring it again.
    const QStaticText &laidOut(const QString &text);
    // Someone else set the painter's font: the next drawing sets it again.
    void painterChanged() { mAppliedStyle = -1; }
    // The font in the current style.
    QFont currentFont() const;

private:
    QFontMetricsF &metrics();
    int styleIndex() const { return (Bold ? 1 : 0) | (Italic ? 2 : 0) | (Underline ? 4 : 0); }
    // One piece's width, through the shared width cache.
    double pieceWidth(const QString &piece);
    template <class Piece>
    void forEachPiece(QStringView text, Piece piece);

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
