#pragma once
// Small stateless helpers that the edit control family shares.

#include <QImage>
#include <QString>

#include <memory>

namespace EditFieldGlobals
{

// A picture of half the source's width showing its left half, made transparent where the
// source's right half (the mask) is white and opaque where it is black. Null for null.
std::shared_ptr<QImage> loadMaskedPicture(const std::shared_ptr<QImage> &source);

// The number of leading characters a and b have in common, compared one character at a time
// without regard to letter case; at most the length of the shorter text.
int LongestCommonPrefixIndex(const QString &a, const QString &b);

} // namespace EditFieldGlobals
