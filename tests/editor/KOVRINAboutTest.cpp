/*
 * Checks the About window in standard, special and OEM editions: its texts, its logo, its web
 * link, and the ways it is opened. A test first sets the App fields or writes files into the
 * temporary program folder, then asks for the window and reads its widgets directly, because the
 * window takes up that state when it is built. Each window is closed before the next case, so that
 * the next request builds a new one. Modal openings block, so a script queued beforehand closes
 * them. The mouse cursor and the settings file outlive a window and are put back in TearDown.
 */
#include "editor/KOVRINAbout.h"

#include "InfoWindowFixture.h"
#include "app/InfoWindows.h"
#include "app/Settings.h"
#include "app/Special_Edition.h"
#include "platformgui/MouseCursor.h"

#include <BuildInfo.h>

#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace
{

using namespace ostrel::test;

// The bounds of the pixels that differ from the top-left one.
QRect drawnBounds(const QImage &picture)
{
    // The corner pixel stands for the background, so a drawing must leave it free to be measured.
    // A null rectangle joined with a one-pixel one becomes that pixel, and it stays null when
    // nothing differs, which is what the comparison with QRect() relies on.
    const QRgb background = picture.pixel(0, 0);
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != background)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

void sendMouse(QWidget *target, QEvent::Type type)
{
    // sendEvent delivers at once, so the caller can check the effect on its next line. A type
    // other than Enter and Leave is sent as a left button press, with no release after it.
    if (type == QEvent::Enter) {
        QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
        QCoreApplication::sendEvent(target, &enter);
    } else if (type == QEvent::Leave) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(target, &leave);
    } else {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
    }
}

class KOVRINAboutWindow : public InfoWindowTest
{
protected:
    void TearDown() override
    {
        // The cursor belongs to the whole application, and a test may end with the wait cursor
        // still set by a press on the link.
        platform::MouseCursor::current().set(Qt::ArrowCursor);
        // Keeps the splash and special edition entries written by one test from being read by the
        // next.
        QFile::remove(Settings::SettingsFilePath());
        InfoWindowTest::TearDown();
    }

    void makeOem(const QString &webSite = "example.org/help")
    {
        // Only sets fields, so it has to run before the window is asked for.
        app->flgOemVersion = true;
        app->oemFullTitle = "Example Board Studio";
        app->oemWebSite = webSite;
    }
    // A logo of that size as the edition's oem.png: made by ImageMagick where it is
    // installed, as a picture from elsewhere would be, else drawn here.
    void writeLogo(int width, int height)
    {
        QDir().mkpath(inProgram("oem"));
        const QString path = inProgram("oem/oem.png");
        // With the old logo gone, the file found after the run below must be the new one, not that
        // of the previous size.
        QFile::remove(path);
        const QString convert = QStandardPaths::findExecutable("convert");
        if (!convert.isEmpty()) {
            QProcess maker;
            maker.start(convert, {"-size", QString("%1x%2").arg(width).arg(height),
                                  "gradient:#c81e1e-#1e1ec8", path});
            // A timeout, a failed start, a non-zero exit or a missing file leads on to the drawn
            // logo. Leaving the block destroys the process object, which kills a converter still
            // running, so it cannot write over that logo.
            if (maker.waitForFinished(20000) && maker.exitCode() == 0 && QFile::exists(path))
                return;
        }
        QImage logo(width, height, QImage::Format_RGB32);
        logo.fill(QColor(200, 20, 30));
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(logo.save(inProgram("oem/oem.png")));
    }
};

TEST_F(KOVRINAboutWindow, StandardEditionShowsTheProgramVersionAndTheBuiltInLink)
{
    // The built-in logo as the build puts it beside the program.
    QDir().mkpath(inProgram("pictures"));
    QFile::copy(OSTREL_SOURCE_DIR "/resources/pictures/Mat graphic2.jpg",
                inProgram("pictures/Mat graphic2.jpg"));
    // The closed window deletes itself, and QPointer then turns null instead of dangling.
    QPointer<KOVRINAbout> about = KOVRINAbout::Instance();
    const QImage backdrop = about->canvasSplashLogo->grab().toImage();
    EXPECT_NE(drawnBounds(backdrop), QRect()); // something is drawn there
    EXPECT_EQ(about->windowTitle(), QString("About Ostrel - Version " OSTREL_VERSION_TEXT));
    EXPECT_EQ(about->lblVersion->text(), QString("Ostrel - Version " OSTREL_VERSION_TEXT));
    EXPECT_EQ(about->lblSupportLinkLinMac->text(), QString(OSTREL_SUPPORT_WEB));
    EXPECT_EQ(about->lblSupportLinkWin->text(), QString(OSTREL_SUPPORT_WEB));
    // Both link labels hold the address, but just one is shown. isHidden reads a child's own
    // hidden flag, so it does not depend on the window being on screen.
    EXPECT_TRUE(about->lblSupportLinkWin->isHidden());
    EXPECT_FALSE(about->lblSupportLinkLinMac->isHidden());
    EXPECT_TRUE(about->lblTelephoneNumber->isHidden());
    EXPECT_FALSE(about->canvasSplashLogo->isHidden());
    EXPECT_TRUE(about->canvasOemSplashLogo->isHidden());
    // The centring below follows from this size: on an 800 by 600 screen the window would stand at
    // (131, 80).
    EXPECT_EQ(about->size(), QSize(538, 440));
    // Centred on the main screen.
    EXPECT_EQ(about->pos(), QPoint((defaultScreenSize().width() - 538) / 2,
                                   (defaultScreenSize().height() - 440) / 2));
    const QString information = about->txtInformation->toPlainText();
    EXPECT_EQ(information.count('\n'), 1);
    EXPECT_TRUE(information.contains("Ostrel"));
    EXPECT_FALSE(about->btnOkay->autoDefault());
    keepScreenshot(*about, "about-standard");

    // A special edition says so in the version line.
    about->close();
    Special_Edition::Edition special;
    special.text = "For the example school.";
    Special_Edition::overrideEdition(&special);
    QPointer<KOVRINAbout> again = KOVRINAbout::Instance();
    // A closed window is not handed out again, even if its deletion is still pending; otherwise
    // the version line would show the earlier edition.
    EXPECT_NE(again.data(), about.data());
    EXPECT_EQ(again->lblVersion->text(), QString("Ostrel Special Edition " OSTREL_VERSION_TEXT));
    again->close();
}

TEST_F(KOVRINAboutWindow, OemLogosAreShrunkToFitAndCentred)
{
    makeOem();
    app->oemAboutText = "Made by Example Boards.";
    // The canvas is 501 by 188, and a logo is shrunk in proportion but never enlarged. 1002x188 is
    // halved to 501x94 and starts at y = (188 - 94) / 2 = 47. 100x50 keeps its size, with x = (501
    // - 100) / 2 = 200 in whole numbers. 200x400 is bound by the height and becomes 94x188. 3000x2
    // would come to a third of a pixel high and is held at 1.
    const struct {
        QSize logo;
        QRect drawn;
    } cases[] = {
        {{1002, 188}, {0, 47, 501, 94}},
        {{100, 50}, {200, 69, 100, 50}},
        {{200, 400}, {203, 0, 94, 188}},
        {{3000, 2}, {0, 93, 501, 1}},
    };
    for (const auto &c : cases) {
        writeLogo(c.logo.width(), c.logo.height());
        QPointer<KOVRINAbout> about = KOVRINAbout::Instance();
        EXPECT_TRUE(about->canvasSplashLogo->isHidden());
        EXPECT_FALSE(about->canvasOemSplashLogo->isHidden());
        EXPECT_EQ(about->canvasOemSplashLogo->geometry(), QRect(17, 14, 501, 188));
        EXPECT_EQ(about->picOemSplashImage.size(), c.drawn.size());
        EXPECT_EQ(about->picOemSplashImage.format(), QImage::Format_ARGB32);
        EXPECT_EQ(drawnBounds(about->canvasOemSplashLogo->grab().toImage()), c.drawn)
            << c.logo.width() << "x" << c.logo.height();
        EXPECT_EQ(about->windowTitle(),
                  QString("About Example Board Studio - Version " OSTREL_VERSION_TEXT));
        EXPECT_TRUE(about->txtInformation->toPlainText().startsWith("Made by Example Boards.\n"));
        if (c.logo.width() == 1002)
            keepScreenshot(*about, "about-oem");
        about->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KOVRINAboutWindow, AnUnreadableOrMissingLogoGivesNoLogoAndTheWindowOpens)
{
    makeOem();
    writeBytes(inProgram("oem/oem.png"), "");
    // ShowModal returns only when the window closes, so the script that closes it must be queued
    // first.
    scriptModalWindows({[](QDialog &w) { w.close(); }});
    KOVRINAbout::ShowModal();
    EXPECT_EQ(shownModalWindows(), QStringList{"KOVRINAbout"});

    for (const QByteArray &bytes : {QByteArray(), QByteArray("not a picture")}) {
        writeBytes(inProgram("oem/oem.png"), bytes);
        QPointer<KOVRINAbout> about = KOVRINAbout::Instance();
        EXPECT_TRUE(about->picOemSplashImage.isNull());
        EXPECT_TRUE(about->canvasSplashLogo->isHidden());
        // An OEM edition without a usable logo shows neither canvas; it does not fall back on the
        // built-in picture.
        EXPECT_TRUE(about->canvasOemSplashLogo->isHidden());
        about->close();
    }
    QFile::remove(inProgram("oem/oem.png"));
    QPointer<KOVRINAbout> about = KOVRINAbout::Instance();
    EXPECT_TRUE(about->picOemSplashImage.isNull());
    EXPECT_TRUE(about->canvasSplashLogo->isHidden());
    about->close();
}

TEST_F(KOVRINAboutWindow, TheLinkOpensOnlyWebPagesAndKeepsTheWaitCursorUntilLeft)
{
    const struct {
        const char *site;
        const char *opened; // empty: nothing handed to the system
    } cases[] = {
        {"example.org/help", "https://example.org/help"},
        {"HTTPS://Example.org/x", "https://example.org/x"},
        {"http://example.org/a b", ""}, // not a well-formed address
        {"file:///etc/passwd", ""},
        {"javascript:x", ""},
        {"", ""},
    };
    platform::MouseCursor &cursor = platform::MouseCursor::current();
    for (const auto &c : cases) {
        clearOpenedUrls();
        makeOem(c.site);
        QPointer<KOVRINAbout> about = KOVRINAbout::Instance();
        QLabel *link = about->lblSupportLinkLinMac;
        EXPECT_EQ(link->text(), QString(c.site));
        sendMouse(link, QEvent::Enter);
        EXPECT_EQ(cursor.shape(), Qt::PointingHandCursor);
        sendMouse(link, QEvent::MouseButtonPress);
        // The wait cursor comes on a press even when the address is refused, and stays until the
        // pointer leaves the label.
        EXPECT_EQ(cursor.shape(), Qt::WaitCursor) << c.site;
        EXPECT_EQ(openedUrls(), *c.opened ? QStringList{c.opened} : QStringList()) << c.site;
        sendMouse(link, QEvent::Leave);
        EXPECT_EQ(cursor.shape(), Qt::ArrowCursor);
        about->close();
    }
    // The built-in address of a standard edition.
    clearOpenedUrls();
    app->flgOemVersion = false;
    QPointer<KOVRINAbout> about = KOVRINAbout::Instance();
    // The event goes straight to the label, so it arrives although this label is hidden. The OEM
    // site is still the empty one from the last case, so the address opened cannot come from
    // there.
    sendMouse(about->lblSupportLinkWin, QEvent::MouseButtonPress);
    EXPECT_EQ(openedUrls(), QStringList{"https://" OSTREL_SUPPORT_WEB});
    about->close();
}

TEST_F(KOVRINAboutWindow, TheSplashShowsOnceWhileTheFirstWindowOpensAndBeforeTheNotice)
{
    // The settings ask for the splash, and the last run was a special edition.
    writeBytes(Settings::SettingsFilePath(),
               "[Configuration]\nShowSplashScreen=Yes\nSpecialEdition=12\n");
    QStringList events;
    // Asks for the splash twice during the opening; only the first request may show it, so one
    // queued script is enough.
    app->openFirstWindow = [&] {
        events << "first window";
        KOVRINAbout::ShowSplashScreen();
        events << "second window";
        KOVRINAbout::ShowSplashScreen();
    };
    scriptModalWindows({[&](QDialog &window) {
        // The suffix would appear if the edition notice had come first, so the plain name in the
        // expected list proves the order.
        events << window.objectName() + (shownMessages().isEmpty() ? "" : " after a message");
        window.close();
    }});
    app->Event_Open();
    EXPECT_EQ(events, QStringList({"first window", "KOVRINAbout", "second window"}));
    EXPECT_FALSE(app->flgShowSplashScreen);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, QString("You are now running a Standard Edition of Ostrel"));
}

TEST_F(KOVRINAboutWindow, TheApplicationHelpAboutReachesTheWindowThroughItsHook)
{
    scriptModalWindows({[](QDialog &w) { w.close(); }});
    EXPECT_TRUE(InfoWindows::ShowAbout());
    EXPECT_EQ(shownModalWindows(), QStringList{"KOVRINAbout"});
}

} // namespace
