#pragma once
// Small stateless helpers that the edit control family shares: colour shades, the two-half
// marker pictures, the folded-block trail picture and the common prefix of two texts.

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace EditFieldGlobals
{

// Each RGB component moved by amount and held within 0 .. 255.
QColor DarkerColor(const QColor &color, int amount);
QColor LighterColor(const QColor &color, int amount);
QColor InvertColor(const QColor &color);

// A picture of half the source's width showing its left half, made transparent where the
// source's right half (the mask) is white and opaque where it is black. Null for null.
std::shared_ptr<QImage> loadMaskedPicture(const std::shared_ptr<QImage> &source);

// Where the application pictures come from by name ("blockStartMarker", ...): null when one
// cannot be had. Installed by the window layer; without it every picture is missing.
void setPictureSource(std::function<std::shared_ptr<QImage>(const QString &)> source);
std::shared_ptr<QImage> applicationPicture(const QString &name);

// The mark drawn after a folded block's first line: the masked blockFoldedTrailMarker, kept
// once loaded; null while the picture cannot be had (the next call tries again).
std::shared_ptr<QImage> BlockFoldedTrailImage();

// A mark drawn by the control itself, for a marker picture that cannot be had, so painting
// and the gutter geometry never go without one. name is the marker's picture name.
std::shared_ptr<QImage> builtInMarker(const QString &name);

// The number of leading characters a and b have in common, compared one character at a time
// without regard to letter case; at most the length of the shorter text.
int LongestCommonPrefixIndex(const QString &a, const QString &b);

} // namespace EditFieldGlobals
