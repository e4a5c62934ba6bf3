#pragma once
// Helpers of the edit control that need no control.

#include <QImage>
#include <QString>

#include <memory>

namespace EditFieldGlobals
{

// A picture of half the source's width showing its left half, made transparent where the
// source's right half (the mask) is white and opaque where it is black. Null for null.
std::shared_ptr<QImage> loadMaskedPicture(const std::shared_ptr<QImage> &source);

} // namespace EditFieldGlobals
