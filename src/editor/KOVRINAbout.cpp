/*
 * Shows the About window, one at a time, and builds it afresh for each showing. ShowModal gets the
 * window from Instance, whose constructor lays out the controls at fixed pixel positions and whose
 * Event_Open then fills in the texts and, for an OEM edition, the logo. The canvases and link
 * labels hold no logic of their own: they call back into the window for painting and mouse
 * handling. closed_ and the guarded pointer in instance() together decide whether a window can
 * still be reused.
 */
#include "editor/KOVRINAbout.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/Special_Edition.h"
#include "editor/LiteralTitle.h"
#include "editor/x_Matgraphic2.h"
#include "platform/BuildInformation.h"
#include "platformgui/ModalWindows.h"
#include "platformgui/MouseCursor.h"
#include "platformgui/ScreenSize.h"
#include "platformgui/SystemOpener.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace
{

// The QPointer turns null by itself when the window is destroyed, so it does not dangle after the
// deletion on close.
QPointer<KOVRINAbout> &instance()
{
    static QPointer<KOVRINAbout> window;
    return window;
}

bool oemEdition()
{
    // hasApp() comes first, so theApp() is not asked for when there is no application object.
    return hasApp() && theApp().flgOemVersion;
}

// A drawing area whose owner paints it.
class Canvas final : public QWidget
{
public:
    // The function is kept for the canvas's lifetime; the window passes lambdas that capture the
    // window itself, the canvas's parent.
    Canvas(QWidget *parent, std::function<void(QPainter &)> paint)
        : QWidget(parent), paint_(std::move(paint))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        paint_(g);
    }

private:
    std::function<void(QPainter &)> paint_;
};

// A label that reports the pointer entering and leaving it and a press on it.
class LinkLabel final : public QLabel
{
public:
    explicit LinkLabel(QWidget *parent, KOVRINAbout *window) : QLabel(parent), window_(window) {}

protected:
    void enterEvent(QEnterEvent *event) override
    {
        QLabel::enterEvent(event);
        window_->lblSupportLink_MouseEnter();
    }
    void leaveEvent(QEvent *event) override
    {
        QLabel::leaveEvent(event);
        window_->lblSupportLink_MouseExit();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // QLabel's own press handler is not called. The window's handler returns false for a press
        // it has dealt with, which is what leads to the accept.
        if (!window_->lblSupportLink_MouseDown())
            event->accept(); // handled: no release or drag follows for anyone else
    }

private:
    // Not owned: the window is also the label's parent and deletes it.
    KOVRINAbout *window_;
};

QLabel *label(QWidget *parent, const char *name, const QRect &place)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    return l;
}

void lookLikeALink(QLabel *l)
{
    // Font and palette are changed on copies, so they take effect only when set back on the label.
    QFont font = l->font();
    font.setBold(true);
    font.setUnderline(true);
    l->setFont(font);
    QPalette colours = l->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(colours);
}

} // namespace

KOVRINAbout::KOVRINAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KOVRINAbout"));
    // Qt deletes the window after an accepted close, which is why the code creates it with new and
    // deletes it nowhere itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The rectangles below are fixed pixels measured for this size; enlarging a control means
    // checking its neighbours and this line.
    setFixedSize(538, 440);

    canvasSplashLogo = new Canvas(this, [this](QPainter &g) { canvasSplashLogo_Paint(g); });
    canvasSplashLogo->setObjectName(QStringLiteral("canvasSplashLogo"));
    canvasSplashLogo->setGeometry(17, 14, 501, 188);

    canvasOemSplashLogo = new Canvas(this, [this](QPainter &g) { canvasOemSplashLogo_Paint(g); });
    canvasOemSplashLogo->setObjectName(QStringLiteral("canvasOemSplashLogo"));
    // A provisional place: LoadOemSplashScreen gives this canvas the rectangle of the product logo
    // before showing it.
    canvasOemSplashLogo->setGeometry(9, 6, 36, 53);
    canvasOemSplashLogo->hide();

    lblVersion = label(this, "lblVersion", {17, 206, 501, 39});
    QFont large = lblVersion->font();
    large.setPointSize(20);
    lblVersion->setFont(large);
    // Black is set explicitly instead of being left to the desktop's colours; lblGeneric uses the
    // same palette further down.
    QPalette black = lblVersion->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    lblVersion->setPalette(black);

    txtInformation = new QPlainTextEdit(this);
    txtInformation->setObjectName(QStringLiteral("txtInformation"));
    txtInformation->setGeometry(17, 247, 501, 120);
    txtInformation->setReadOnly(true);
    txtInformation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtInformation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Paper and text colour are set as a pair: fixing just one could leave light text on white
    // under a dark desktop theme.
    QPalette paper = txtInformation->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    txtInformation->setPalette(paper);

    lblGeneric = label(this, "lblGeneric", {16, 379, 409, 27});
    lblGeneric->setPalette(black);

    // Two labels carry the same address at different places; Event_Open shows this one and hides
    // the other.
    lblSupportLinkLinMac = new LinkLabel(this, this);
    lblSupportLinkLinMac->setObjectName(QStringLiteral("lblSupportLinkLinMac"));
    lblSupportLinkLinMac->setGeometry(16, 406, 390, 22);
    lblSupportLinkWin = new LinkLabel(this, this);
    lblSupportLinkWin->setObjectName(QStringLiteral("lblSupportLinkWin"));
    lblSupportLinkWin->setGeometry(176, 379, 249, 27);
    for (QLabel *link : {lblSupportLinkLinMac, lblSupportLinkWin}) {
        lookLikeALink(link);
        // The address is shown, never interpreted.
        link->setTextFormat(Qt::PlainText);
    }

    btnOkay = new QPushButton(QStringLiteral("&OK"), this);
    btnOkay->setObjectName(QStringLiteral("btnOkay"));
    btnOkay->setGeometry(438, 387, 80, 33);
    // Buttons in a QDialog are automatic defaults unless told otherwise; with both settings off,
    // the Return key does not press OK as the dialog's default button.
    btnOkay->setAutoDefault(false);
    btnOkay->setDefault(false);
    // Goes through closeEvent like accept and reject, so closed_ is set on each of these ways out.
    connect(btnOkay, &QPushButton::clicked, this, [this] { close(); });

    // Kept from the layout but never shown.
    lblTelephoneText = label(this, "lblTelephoneText", {16, 403, 130, 27});
    lblTelephoneText->setText(QStringLiteral("Or call"));
    lblTelephoneText->hide();
    lblTelephoneNumber = label(this, "lblTelephoneNumber", {176, 403, 249, 27});
    lblTelephoneNumber->setText(QStringLiteral("000 000 0000"));
    lblTelephoneNumber->hide();

    // Set to plain text, so product names or translations containing tags appear literally.
    for (QLabel *l : {lblVersion, lblGeneric})
        l->setTextFormat(Qt::PlainText);

    const QSize screen = platform::ScreenSize::current().mainScreen();
    // Uses the fixed size set above: on a 1920 by 1080 screen the window goes to (691, 320).
    // Without a known screen size the position is left to the system.
    if (!screen.isEmpty())
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

KOVRINAbout *KOVRINAbout::Instance()
{
    QPointer<KOVRINAbout> &window = instance();
    // The deletion after a close happens later, from the event loop. Until then the pointer is
    // still set, and closed_ prevents the finished window from being handed out again.
    if (!window || window->closed_) {
        window = new KOVRINAbout;
        // Run here and not in the constructor because it is virtual: inside a constructor a
        // derived class's version would not be called.
        window->Event_Open();
    }
    return window;
}

void KOVRINAbout::ShowModal()
{
    platform::ModalWindows::current().runModal(*Instance());
}

void KOVRINAbout::ShowSplashScreen()
{
    if (!hasApp() || !theApp().flgShowSplashScreen)
        return;
    // Cleared first: only the first window of a run shows the splash.
    theApp().flgShowSplashScreen = false;
    ShowModal();
}

QString KOVRINAbout::supportAddress() const
{
    if (oemEdition())
        return Foreign::ForeignOem(theApp().oemWebSite);
    // The built-in address serves as the fallback text for the translation lookup; an OEM edition
    // returns its own site before this.
    return Foreign::Foreign(11475, platform::BuildInformation::current().supportWebAddress());
}

void KOVRINAbout::App_Foreign()
{
    btnOkay->setText(Foreign::Foreign(10000, QStringLiteral("&OK")));
    lblGeneric->setText(Foreign::Foreign(11474, QStringLiteral("For software support visit")));
    lblSupportLinkWin->setText(supportAddress());
    // Copied from the other label, so both show the same address.
    lblSupportLinkLinMac->setText(lblSupportLinkWin->text());
}

void KOVRINAbout::Event_Open()
{
    App_Foreign();
    lblSupportLinkWin->hide();
    lblSupportLinkLinMac->show();

    const bool oem = oemEdition();
    const QString product =
        oem ? Foreign::ForeignOem(theApp().oemFullTitle) : CrossPlatform::ApplicationName();
    // The special edition's text only chooses the wording here; it does not itself appear in the
    // version line.
    const QString edition = Special_Edition::Special_Edition_Text().isEmpty()
                                ? Foreign::Foreign(11480, QStringLiteral("- Version"))
                                : Foreign::Foreign(11478, QStringLiteral("Special Edition"));
    const QString versionLine =
        product + u' ' + edition + u' ' + platform::BuildInformation::current().versionText();
    setWindowTitle(
        LiteralTitle(Foreign::Foreign(1033, QStringLiteral("About")) + u' ' + versionLine));
    lblVersion->setText(versionLine);

    const QString lf = CrossPlatform::lineBreak();
    QString information;
    if (oem && !theApp().oemAboutText.isEmpty())
        information += Foreign::ForeignOem(theApp().oemAboutText) + lf;
    information += Foreign::Foreign(11481, QStringLiteral("Ostrel is a trademark of its owner. "
                                                          "Other names used here may be "
                                                          "trademarks of their respective "
                                                          "owners.")) +
                   lf;
    information += Foreign::Foreign(
        11482, QStringLiteral("Warning: Ostrel is protected by copyright law. Copying or "
                              "distributing it, or any part of it, without permission may be "
                              "unlawful."));
    txtInformation->setPlainText(information);

    // Comes last and may return early without a picture; by then the texts are complete.
    if (oem)
        LoadOemSplashScreen();
}

void KOVRINAbout::LoadOemSplashScreen()
{
    // The OEM canvas takes over the product logo's place first, then that logo is hidden, so an
    // OEM edition without a usable picture shows neither.
    canvasOemSplashLogo->setGeometry(canvasSplashLogo->geometry());
    canvasSplashLogo->hide();

    const QFileInfo file =
        CrossPlatform::FindOemImageFile(QStringLiteral("oem"), QString(), QString());
    if (file.filePath().isEmpty())
        return;
    const QImage picture(file.absoluteFilePath());
    // An unreadable or empty picture gives no logo; the window opens all the same.
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;

    const QSize area = canvasSplashLogo->size();
    // The smallest factor makes both sides fit, and 1.0 keeps small pictures from being enlarged.
    // For a picture of 1002 by 752 in the area of 501 by 188 the factors are 0.5 and 0.25, so 0.25
    // is used and the result is 250 by 188.
    const double factor = std::min(
        {double(area.width()) / picture.width(), double(area.height()) / picture.height(), 1.0});
    // Truncated to whole pixels; a sliver of a picture keeps one pixel.
    const QSize size(std::max(1, int(factor * picture.width())),
                     std::max(1, int(factor * picture.height())));
    picOemSplashImage = QImage(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, transparent parts of the picture
    // would show leftovers.
    picOemSplashImage.fill(Qt::transparent);
    QPainter g(&picOemSplashImage);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(QRect(QPoint(0, 0), size), picture);
    // Ends painting on the image before the canvas is asked to draw it.
    g.end();

    canvasOemSplashLogo->show();
    canvasOemSplashLogo->update();
}

void KOVRINAbout::canvasSplashLogo_Paint(QPainter &g)
{
    const QImage backdrop = x_Matgraphic2::Matgraphic2();
    if (!backdrop.isNull())
        g.drawImage(0, 0, backdrop);
}

void KOVRINAbout::canvasOemSplashLogo_Paint(QPainter &g)
{
    if (picOemSplashImage.isNull())
        return;
    // Centred by whole pixels: a logo 250 wide in a canvas 501 wide starts at 125.
    const int left = (canvasOemSplashLogo->width() - picOemSplashImage.width()) / 2;
    const int top = (canvasOemSplashLogo->height() - picOemSplashImage.height()) / 2;
    g.drawImage(left, top, picOemSplashImage);
}

void KOVRINAbout::lblSupportLink_MouseEnter()
{
    platform::MouseCursor::current().set(Qt::PointingHandCursor);
}

void KOVRINAbout::lblSupportLink_MouseExit()
{
    platform::MouseCursor::current().set(Qt::ArrowCursor);
}

bool KOVRINAbout::lblSupportLink_MouseDown()
{
    // The wait cursor stays until the pointer leaves the label.
    platform::MouseCursor::current().set(Qt::WaitCursor);
    // Only an http(s) page is handed over; an address without a scheme is taken as https,
    // and an empty or other address opens nothing.
    platform::SystemOpener::openWebAddress(supportAddress());
    return false;
}

void KOVRINAbout::closeEvent(QCloseEvent *event)
{
    // Set before the window disappears, so Instance already builds a new one if it is called
    // before the deletion.
    closed_ = true;
    // Accepting hides the window, which ends its modal loop.
    event->accept();
}

void KOVRINAbout::reject()
{
    // Escape arrives here. Closing instead of calling QDialog::reject takes it through closeEvent;
    // that handler does not call the base class, whose version would call reject again.
    close();
}

void KOVRINAbout::accept()
{
    close();
}
