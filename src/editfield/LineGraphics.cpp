#include "editfield/LineGraphics.h"

#include <QPainter>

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
    mPainter->drawText(QPointF(x, y), text);
}
