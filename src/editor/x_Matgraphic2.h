#pragma once
// The built-in logo picture, "Mat graphic2.jpg" of the program's pictures folder, which the
// About window shows as the backdrop of its logo area.

#include <QImage>

namespace x_Matgraphic2
{

// The picture, read on the first call and kept; a null image when it cannot be read, and a
// later call tries again.
QImage Matgraphic2();

} // namespace x_Matgraphic2
