/*
 * Loads image files on demand and keeps them in one cache shared by all accessors. A macro
 * generates an accessor per picture, each passing load its file name and whether white turns
 * transparent; byName reaches the same accessors through a table. The folder setting affects only
 * pictures not yet cached, until reset empties the cache and restores the default. Nothing locks
 * the cache or the folder, so calls must not overlap between threads.
 */
#include "editor/EmbeddedPictures.h"

#include <QDir>
#include <QHash>

namespace EmbeddedPictures
{

namespace
{

const QString kResources = QStringLiteral(":/pictures");

QString &folder()
{
    static QString path = kResources;
    return path;
}

// The pictures loaded so far, by file name.
QHash<QString, Picture> &loaded()
{
    static QHash<QString, Picture> pictures;
    return pictures;
}

// Toolbar icons show no white: their white pixels become transparent.
Picture load(const QString &file, bool transparent)
{
    // Indexing inserts a null slot for a new file. A failed load leaves it null, which is why the
    // next call tries again. The key is the file name alone, without the folder or the
    // transparency flag.
    Picture &slot = loaded()[file];
    if (slot)
        return slot;
    QImage image(QDir(folder()).filePath(file));
    if (image.isNull())
        return nullptr;
    if (transparent) {
        // The loop below reads each pixel as a 32-bit QRgb, so the image must have this format
        // first, whatever depth the file has.
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((row[x] & 0xFFFFFF) == 0xFFFFFF)
                    row[x] = 0;
        }
    }
    // Callers share this one image, so changing its pixels through the pointer would change it for
    // all of them.
    slot = std::make_shared<QImage>(std::move(image));
    return slot;
}

} // namespace

#define OSTREL_PICTURE(name, file, transparent)                                                    \
    Picture name()                                                                                 \
    {                                                                                              \
        return load(QStringLiteral(file), transparent);                                            \
    }

// The accessor's name and its file can differ: New1 reads New.bmp and Circuit reads brd-2.bmp.
OSTREL_PICTURE(Matgraphic2, "Mat graphic2.jpg", false)
OSTREL_PICTURE(New1, "New.bmp", true)
OSTREL_PICTURE(Open, "Open.bmp", true)
OSTREL_PICTURE(Save, "Save.bmp", true)
OSTREL_PICTURE(Undo, "Undo.bmp", true)
OSTREL_PICTURE(Redo, "Redo.bmp", true)
OSTREL_PICTURE(Cut, "Cut.bmp", true)
OSTREL_PICTURE(Copy, "Copy.bmp", true)
OSTREL_PICTURE(Paste, "Paste.bmp", true)
OSTREL_PICTURE(Print1, "Print.bmp", true)
OSTREL_PICTURE(Circuit, "brd-2.bmp", true)
OSTREL_PICTURE(Options, "Options.bmp", true)
OSTREL_PICTURE(Syntax, "Syntax.bmp", true)
OSTREL_PICTURE(Run, "Run.bmp", true)
OSTREL_PICTURE(plasticBack, "plasticBack.bmp", false)
OSTREL_PICTURE(knobImage, "knobImage.bmp", false)
OSTREL_PICTURE(bookmarksimg, "bookmarksimg.bmp", false)
OSTREL_PICTURE(blockEndMarker, "blockEndMarker.bmp", false)
OSTREL_PICTURE(blockFoldedMarker, "blockFoldedMarker.bmp", false)
OSTREL_PICTURE(blockFoldedTrailMarker, "blockFoldedTrailMarker.bmp", false)
OSTREL_PICTURE(blockStartMarker, "blockStartMarker.bmp", false)

#undef OSTREL_PICTURE

Picture byName(const QString &name)
{
    // Kept by hand beside the list above: a picture missing here has an accessor but cannot be
    // found by name. The table holds function pointers, so building it loads nothing.
    static const QHash<QString, Picture (*)()> accessors = {
        {QStringLiteral("Matgraphic2"), &Matgraphic2},
        {QStringLiteral("New1"), &New1},
        {QStringLiteral("Open"), &Open},
        {QStringLiteral("Save"), &Save},
        {QStringLiteral("Undo"), &Undo},
        {QStringLiteral("Redo"), &Redo},
        {QStringLiteral("Cut"), &Cut},
        {QStringLiteral("Copy"), &Copy},
        {QStringLiteral("Paste"), &Paste},
        {QStringLiteral("Print1"), &Print1},
        {QStringLiteral("Circuit"), &Circuit},
        {QStringLiteral("Options"), &Options},
        {QStringLiteral("Syntax"), &Syntax},
        {QStringLiteral("Run"), &Run},
        {QStringLiteral("plasticBack"), &plasticBack},
        {QStringLiteral("knobImage"), &knobImage},
        {QStringLiteral("bookmarksimg"), &bookmarksimg},
        {QStringLiteral("blockEndMarker"), &blockEndMarker},
        {QStringLiteral("blockFoldedMarker"), &blockFoldedMarker},
        {QStringLiteral("blockFoldedTrailMarker"), &blockFoldedTrailMarker},
        {QStringLiteral("blockStartMarker"), &blockStartMarker},
    };
    const auto it = accessors.constFind(name);
    // Null can mean an unknown name, matched with case, or a known picture whose file could not be
    // read.
    return it == accessors.constEnd() ? nullptr : (*it)();
}

void setFolder(const QString &value)
{
    folder() = value;
}

void reset()
{
    // Drops only the cache's share of each picture; a later call loads a new image, separate from
    // those still held.
    loaded().clear();
    folder() = kResources;
}

} // namespace EmbeddedPictures
