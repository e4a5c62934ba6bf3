/*
 * Hands out the embedded logo by value, with a null image standing for failure.
 */
#include "editor/x_Matgraphic2.h"

#include "editor/EmbeddedPictures.h"

namespace x_Matgraphic2
{

QImage Matgraphic2()
{
    const EmbeddedPictures::Picture picture = EmbeddedPictures::Matgraphic2();
    return picture ? *picture : QImage();
}

} // namespace x_Matgraphic2
