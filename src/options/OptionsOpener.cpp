#include "options/OptionsOpener.h"

#include "app/App.h"
#include "options/KOVRINOptions.h"
#include "platformgui/ModalWindows.h"
#include "platformgui/MouseCursor.h"

#include <QPointer>

namespace
{

// The wait cursor ends when the modal window returns at the latest.
class WaitCursorUntilShown
{
public:
    WaitCursorUntilShown() { platform::MouseCursor::current().set(Qt::WaitCursor); }
    ~WaitCursorUntilShown()
    {
        if (platform::MouseCursor::current().shape() == Qt::WaitCursor)
            platform::MouseCursor::current().set(Qt::ArrowCursor);
    }
    WaitCursorUntilShown(const WaitCursorUntilShown &) = delete;
    WaitCursorUntilShown &operator=(const WaitCursorUntilShown &) = delete;
};

} // namespace

void OpenOptionsWindow(OptionsCaller &caller, bool repaintLabelStrip)
{
    QPointer<QObject> callerAlive = caller.hostObject();
    {
        WaitCursorUntilShown wait;
        QPointer<KOVRINOptions> window = KOVRINOptions::instance();
        window->setCalledByForm(&caller);
        window->All_tabPanel()->setCurrentIndex(theApp().lastOptionsPanelActive);
        platform::ModalWindows::current().runModal(*window);
        // The caller lasts only for this call. A window still open now (its modal loop ended
        // by quitting) stores its settings later without one.
        if (window)
            window->setCalledByForm(nullptr);
    }
    if (repaintLabelStrip && callerAlive)
        caller.MacRepaintThingsAfterOptionsForm();
}
