#include "editor/x_Matgraphic2.h"

#include "platform/Folders.h"

#include <QDir>

namespace x_Matgraphic2
{

QImage Matgraphic2()
{
    static QImage picture;
    if (picture.isNull()) {
        const QDir program(platform::Folders::current().program());
        picture = QImage(program.filePath(QStringLiteral("pictures/Mat graphic2.jpg")));
    }
    return picture;
}

} // namespace x_Matgraphic2
