// The program's own pictures: loaded once by name, shared, retried while missing.

#include "editor/EmbeddedPictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(EmbeddedPicturesTest, AMissingFileGivesNullUntilItAppears)
{
    // Starts with no picture held, so Circuit is looked up in the empty folder set below instead
    // of coming from an earlier load.
    EmbeddedPictures::reset();
    QTemporaryDir folder;
    EmbeddedPictures::setFolder(folder.path());
    EXPECT_FALSE(EmbeddedPictures::Circuit());
    // A miss must not be remembered as the answer, or the file copied in below would go unnoticed
    // by the next call.
    EXPECT_FALSE(EmbeddedPictures::Circuit());
    // QFile::copy gives false when the source is missing or the target exists, and the later
    // checks would then mean nothing, hence ASSERT. Circuit comes from brd-2.bmp, so a picture's
    // lookup name and its file name can differ.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/pictures/brd-2.bmp"),
                            QDir(folder.path()).filePath(QStringLiteral("brd-2.bmp"))));
    const auto loaded = EmbeddedPictures::Circuit();
    EXPECT_TRUE(loaded);
    // Puts the resource folder back for the tests that follow. Changing the folder does not drop
    // what is loaded: the next call returns the same picture, though it came from the temporary
    // folder.
    EmbeddedPictures::setFolder(QStringLiteral(":/pictures"));
    EXPECT_EQ(EmbeddedPictures::Circuit(), loaded);
}

TEST(EmbeddedPicturesTest, EveryPictureLoadsOnceFromTheCompiledInResources)
{
    const QStringList names = {QStringLiteral("Matgraphic2"),
                               QStringLiteral("New1"),
                               QStringLiteral("Open"),
                               QStringLiteral("Save"),
                               QStringLiteral("Undo"),
                               QStringLiteral("Redo"),
                               QStringLiteral("Cut"),
                               QStringLiteral("Copy"),
                               QStringLiteral("Paste"),
                               QStringLiteral("Print1"),
                               QStringLiteral("Circuit"),
                               QStringLiteral("Options"),
                               QStringLiteral("Syntax"),
                               QStringLiteral("Run"),
                               QStringLiteral("plasticBack"),
                               QStringLiteral("knobImage"),
                               QStringLiteral("bookmarksimg"),
                               QStringLiteral("blockEndMarker"),
                               QStringLiteral("blockFoldedMarker"),
                               QStringLiteral("blockFoldedTrailMarker"),
                               QStringLiteral("blockStartMarker")};
    for (const QString &name : names) {
        const auto picture = EmbeddedPictures::byName(name);
        ASSERT_TRUE(picture) << qPrintable(name);
        // Equal handles mean the second lookup shared the first load; loading the file again would
        // give a different one.
        EXPECT_EQ(picture, EmbeddedPictures::byName(name)) << qPrintable(name);
    }
    EXPECT_FALSE(EmbeddedPictures::byName(QStringLiteral("nothing")));
    // The files carry the names the program loads them by.
    for (const char *file : {"Mat graphic2.jpg", "New.bmp", "Print.bmp", "Run.bmp", "brd-2.bmp"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/pictures/") + QLatin1String(file))) << file;
    // Markers hold image and mask side by side.
    EXPECT_EQ(EmbeddedPictures::blockStartMarker()->width(),
              2 * EmbeddedPictures::blockStartMarker()->height());
}

TEST(EmbeddedPicturesTest, OnlyToolbarPicturesLoseTheirWhite)
{
    // Stops at the first pixel whose alpha is exactly 0; a half-transparent one does not count.
    // The picture is dereferenced unchecked, so it must have loaded.
    const auto hasTransparent = [](const EmbeddedPictures::Picture &p) {
        for (int y = 0; y < p->height(); ++y)
            for (int x = 0; x < p->width(); ++x)
                if (p->pixelColor(x, y).alpha() == 0)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasTransparent(EmbeddedPictures::New1()));
    EXPECT_TRUE(hasTransparent(EmbeddedPictures::Run()));
    // Pictures outside the toolbar must come through without a single fully transparent pixel.
    EXPECT_FALSE(hasTransparent(EmbeddedPictures::plasticBack()));
    EXPECT_FALSE(hasTransparent(EmbeddedPictures::bookmarksimg()));
    EXPECT_FALSE(hasTransparent(EmbeddedPictures::Matgraphic2()));
}

} // namespace
