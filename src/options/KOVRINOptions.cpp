#include "options/KOVRINOptions.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "platformgui/MouseCursor.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>

namespace
{

QPointer<KOVRINOptions> &current()
{
    static QPointer<KOVRINOptions> window;
    return window;
}

} // namespace

KOVRINOptions::KOVRINOptions()
{
    Layout();
    CreateControls();
    BindEvents();
    // Quitting closes the window through the same path, so its settings are stored.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        runClosePath(true);
        deleteLater();
    });
}

KOVRINOptions::~KOVRINOptions()
{
    // A window that goes without being closed (its modal loop ended by quitting) still
    // stores its settings.
    runClosePath(true);
    if (current() == this)
        current() = nullptr;
}

void KOVRINOptions::Layout()
{
    setObjectName(QStringLiteral("KOVRINOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(517, 334);
    setSizeGripEnabled(false);
    // Closed means gone: every opening builds a new window. A running exec() deletes it
    // when it returns, otherwise the event loop does.
    setAttribute(Qt::WA_DeleteOnClose);
}

void KOVRINOptions::BindEvents()
{
    connect(mAll_btnOK, &QPushButton::clicked, this, &KOVRINOptions::All_btnOK_Action);
    connect(mAll_tabPanel, &QTabWidget::currentChanged, this,
            &KOVRINOptions::All_tabPanel_Change);
    BindLiveEvents();
    BindLanguageEvents();
    BindModeEvents();
    BindPortEvents();
    BindSyntaxEvents();
}

KOVRINOptions *KOVRINOptions::existing()
{
    return current();
}

void KOVRINOptions::installLanguageHook()
{
    Foreign::setOptionsRefreshHook([] {
        if (KOVRINOptions *open = existing())
            open->App_Foreign();
    });
}

KOVRINOptions *KOVRINOptions::instance()
{
    if (KOVRINOptions *open = current())
        return open;
    return install(new KOVRINOptions);
}

KOVRINOptions *KOVRINOptions::install(KOVRINOptions *fresh)
{
    current() = fresh;
    fresh->Editor_sliderLeftMargin_Open();
    fresh->Editor_chkDisplayRightMargin_Open();
    fresh->Mode_popKovrinType_Open();
    fresh->Port_grpPortWin_Open();
    fresh->Port_popPortLin_Open();
    fresh->Event_Open();
    return fresh;
}

void KOVRINOptions::setCalledByForm(OptionsCaller *caller)
{
    mCalledByForm = caller;
    mCalledByFormObject = caller ? caller->hostObject() : nullptr;
}

void KOVRINOptions::Event_Open()
{
    App_Foreign();
    ArrangePortsForPlatform();
    LoadOptions();
    RemoveOptions(theApp().oemRemoveOptions);
    platform::MouseCursor::current().set(Qt::ArrowCursor);
}

// This platform names its port in the Mac group; the Windows and Linux groups stay greyed,
// and the cable finder takes the place of the modprobe button.
void KOVRINOptions::ArrangePortsForPlatform()
{
    mPort_grpPortWin->setEnabled(false);
    mPort_popPortWin->setEnabled(false);
    mPort_btnListSerialPorts->hide();
    mPort_btnMacFindCbl540->move(mPort_btnMacFindCbl540->x(), mPort_btnCBL540ModProbe->y());
    mPort_btnMacFindCbl540->move(mPort_btnCBL540ModProbe->x(), mPort_btnMacFindCbl540->y());
    mPort_btnMacFindCbl540->show();
    mPort_grpPortLin->setEnabled(false);
    mPort_popPortLin->setEnabled(false);
    mPort_btnCBL540ModProbe->hide();
    mPort_grpPortMac->setEnabled(true);
    mPort_txtPortMac->setEnabled(true);
    mPort_lblPortMac->setEnabled(true);
}

void KOVRINOptions::All_btnOK_Action()
{
    close();
}

void KOVRINOptions::All_tabPanel_Change()
{
    CloseSerialPort();
    mPort_optTest[0]->setChecked(true);
}

void KOVRINOptions::All_tmrTimeOut_Action()
{
    if (timedOut > 0)
        timedOut -= mAll_tmrTimeOut->Period();
}

bool KOVRINOptions::Event_CancelClose(bool)
{
    SaveOptions();
    return false;
}

void KOVRINOptions::Event_Close()
{
    OptionsCaller *caller = calledByForm();
    Foreign::SetLanguage(useLanguage, 1, caller ? caller->editorWindow() : nullptr);
    theApp().lastOptionsPanelActive = mAll_tabPanel->currentIndex();
    CloseSerialPort();
    setCalledByForm(nullptr);
}

bool KOVRINOptions::OpenSerialPort(int baud, const QString &title)
{
    sp = CrossPlatform::OpenSerialPort(sp, usePortName, baud, title);
    return sp != nullptr;
}

void KOVRINOptions::CloseSerialPort()
{
    sp = CrossPlatform::CloseSerialPort(sp);
}

// Esc closes through the close path as well, storing like OK.
void KOVRINOptions::reject()
{
    close();
}

void KOVRINOptions::closeEvent(QCloseEvent *event)
{
    runClosePath(false);
    event->accept();
}

void KOVRINOptions::runClosePath(bool appQuitting)
{
    if (mClosed)
        return;
    mClosed = true;
    Event_CancelClose(appQuitting);
    Event_Close();
    if (current() == this)
        current() = nullptr;
    mAll_tmrTimeOut->setMode(platform::Timer::ModeOff);
}
