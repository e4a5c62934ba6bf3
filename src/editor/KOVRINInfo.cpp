#include "editor/KOVRINInfo.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "editor/ConfigurationReport.h"
#include "editor/LiteralTitle.h"
#include "platformgui/ModalWindows.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>

namespace
{

QPointer<KOVRINInfo> &instance()
{
    static QPointer<KOVRINInfo> window;
    return window;
}

void showModally(KOVRINInfo *window)
{
    platform::ModalWindows::current().runModal(*window);
}

} // namespace

KOVRINInfo::KOVRINInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KOVRINInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Configuration"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(537, 254);

    txtDisplay = new QPlainTextEdit(this);
    txtDisplay->setObjectName(QStringLiteral("txtDisplay"));
    txtDisplay->setReadOnly(true);
    txtDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = txtDisplay->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    txtDisplay->setPalette(colours);

    btnCopy = new QPushButton(QStringLiteral("&Copy"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnOkay = new QPushButton(QStringLiteral("&OK"), this);
    btnOkay->setObjectName(QStringLiteral("btnOkay"));
    // Neither button is the default: Return in the text does not close the window.
    for (QPushButton *button : {btnCopy, btnOkay}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(txtDisplay, btnOkay);
    setTabOrder(btnOkay, btnCopy);

    layOut();

    connect(btnOkay, &QPushButton::clicked, this, [this] { btnOkay_Action(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopy_Action(); });
}

KOVRINInfo *KOVRINInfo::Instance()
{
    QPointer<KOVRINInfo> &window = instance();
    if (!window || window->closed_) {
        window = new KOVRINInfo;
        window->Event_Open();
    }
    return window;
}

void KOVRINInfo::ShowFromHelpMenu()
{
    // The report reads the settings: there is nothing to show before the App exists.
    if (!hasApp())
        return;
    theApp().flgKOVRINInfoFormLoaded = true;
    const QString title = CrossPlatform::ApplicationName() + u' ' +
                          Foreign::Foreign(11483, QStringLiteral("Configuration"));
    KOVRINInfo *window = Instance();
    window->ShowConfigurationDetails(title, QString());
    showModally(window);
}

void KOVRINInfo::ShowWithHead(const QString &title, const QString &head)
{
    KOVRINInfo *window = Instance();
    window->ShowConfigurationDetails(title, head);
    showModally(window);
}

void KOVRINInfo::ShowConfigurationDetails(const QString &title, const QString &text)
{
    setWindowTitle(LiteralTitle(title));
    // The temporary-folder lookups may report an unusable MacTempPath while this runs; the
    // window flag is already set, so those reports come as boxes.
    report_ = text + ConfigurationReport(ConfigurationInputs::current());
    txtDisplay->setPlainText(report_);
}

void KOVRINInfo::App_Foreign()
{
    setWindowTitle(Foreign::Foreign(11483, QStringLiteral("Configuration")));
    btnOkay->setText(Foreign::Foreign(10000, QStringLiteral("&OK")));
    btnCopy->setText(Foreign::Foreign(10234, QStringLiteral("&Copy")));
}

void KOVRINInfo::Event_Open()
{
    App_Foreign();
    if (hasApp())
        theApp().flgKOVRINInfoFormLoaded = true;
}

void KOVRINInfo::Event_Close()
{
    if (hasApp())
        theApp().flgKOVRINInfoFormLoaded = false;
}

void KOVRINInfo::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        closed_ = true;
        Event_Close();
    }
    // Accepting hides the window, which ends its modal loop; QDialog's own handler would
    // route back through reject() and refuse the close.
    event->accept();
}

void KOVRINInfo::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layOut();
}

void KOVRINInfo::layOut()
{
    const int w = width();
    const int h = height();
    txtDisplay->setGeometry(20, 14, w - 40, h - 88);
    btnCopy->setGeometry(w - 204, h - 53, 80, 33);
    btnOkay->setGeometry(w - 100, h - 53, 80, 33);
}

void KOVRINInfo::reject()
{
    close();
}

void KOVRINInfo::accept()
{
    close();
}

void KOVRINInfo::btnOkay_Action()
{
    close();
}

void KOVRINInfo::btnCopy_Action()
{
    // The kept report, not the text area's text: that turns a no-break space into a blank.
    QGuiApplication::clipboard()->setText(report_);
}
