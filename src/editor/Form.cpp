/*
 * Links the editor windows into a chain and asks the questions that depend on it. File's opening
 * functions call Opened, which takes the window out and appends it again; the window's close event
 * and destructor call Closed. The counts, the untitled numbers and the single-instance switch are
 * worked out by walking that chain or from App.formCount, so the links must be whole before either
 * count runs.
 */
#include "editor/Form.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "editor/File.h"
#include "editor/KOVRINEditor.h"

#include <algorithm>

namespace Form
{

KOVRINEditor *First()
{
    // Null when the list is empty, which ends the loops over nextForm before they start.
    return qobject_cast<KOVRINEditor *>(theApp().firstForm.data());
}

KOVRINEditor *Last()
{
    return qobject_cast<KOVRINEditor *>(theApp().lastForm.data());
}

KOVRINEditor *WithFocus()
{
    // Set by KOVRINEditor::Event_EnableMenuItems when a window is activated or refreshes the
    // menus.
    return qobject_cast<KOVRINEditor *>(theApp().formWithFocus.data());
}

void Opened(KOVRINEditor *window)
{
    AddToEndOfList(window);
}

void AddToEndOfList(KOVRINEditor *window)
{
    App &app = theApp();
    // Unlinking first turns a second call into a move: with A, B, C listed, adding A gives B, C,
    // A. Without it the old neighbours would still point at A and the chain would run in a circle.
    Closed(window);
    // Tested after the unlinking, so a window that was alone in the list takes the else branch and
    // does not become its own neighbour.
    if (app.firstForm) {
        KOVRINEditor *last = Last();
        window->prevForm = last;
        window->nextForm = nullptr;
        if (last)
            last->nextForm = window;
        app.lastForm = window;
    } else {
        app.firstForm = window;
        app.lastForm = window;
        window->prevForm = nullptr;
        window->nextForm = nullptr;
    }
    app.formCount = GetFormCount();
}

void Closed(KOVRINEditor *window)
{
    App &app = theApp();
    // Both neighbours are noted before anything changes. For a window that is not listed both are
    // null and neither end matches, so the chain stays untouched.
    KOVRINEditor *prev = window->prevForm;
    KOVRINEditor *next = window->nextForm;
    if (prev)
        prev->nextForm = next;
    if (next)
        next->prevForm = prev;
    if (app.firstForm == window)
        app.firstForm = next;
    if (app.lastForm == window)
        app.lastForm = prev;
    // Cleared links make a second call without effect, as when the destructor follows the close
    // event.
    window->nextForm = nullptr;
    window->prevForm = nullptr;
    app.formCount = GetFormCount();
}

void Close(KOVRINEditor *window)
{
    // Goes through closeEvent, which may refuse, so the window can still be open when this
    // returns.
    window->close();
}

bool CanClose(KOVRINEditor *window)
{
    if (!window->TextHasChanged())
        return true;
    // The window is brought forward first, so the user sees which text the question is about.
    window->activateWindow();
    window->raise();
    QString message;
    if (window->fileDescription)
        message = Foreign::Foreign(11649, QStringLiteral("File '")) +
                  window->fileDescription->fileName() +
                  Foreign::Foreign(11650, QStringLiteral("' has not been saved"));
    else if (theApp().flgIsSingleInstance)
        message = Foreign::Foreign(11648, QStringLiteral("Changes have not been saved?"));
    else
        message = Foreign::Foreign(11649, QStringLiteral("File '")) + QStringLiteral("New ") +
                  QString::number(window->newCount) +
                  Foreign::Foreign(11650, QStringLiteral("' has not been saved"));
    // With the built-in texts an untitled window numbered 3 asks: File 'New 3' has not been saved.
    // Do you want to save the changes ?
    message += Foreign::Foreign(11651, QStringLiteral(". Do you want to save the changes ?"));
    switch (CrossPlatform::MsgBox(message, 67,
                                  Foreign::Foreign(11652, QStringLiteral("Save changes ?")))) {
    case 6:
        // A save that fails or is given up in the dialog returns false, which keeps the window
        // open with its text.
        return File::Save(window);
    case 7:
        return true;
    // Any answer other than 6 or 7 counts as staying open, so nothing is discarded by it.
    default:
        return false;
    }
}

int GetFormCount()
{
    int count = 0;
    for (KOVRINEditor *w = First(); w; w = w->nextForm)
        ++count;
    return count;
}

int GetNewCount()
{
    int highest = 0;
    // Windows with a file hold 0 and do not raise the number. With untitled 1 and 3 listed the
    // result is 4: gaps are not filled. With none it is 1.
    for (KOVRINEditor *w = First(); w; w = w->nextForm)
        highest = std::max(highest, w->newCount);
    return highest + 1;
}

void SetSingleInstanceIfRequired(bool flag)
{
    App &app = theApp();
    if (app.flgUseSingleInstance == app.flgIsSingleInstance)
        return;
    // Reaching this point means the two flags differ, so a mode that is on is to be switched off;
    // that happens at once and without a notice.
    if (app.flgIsSingleInstance) {
        app.flgIsSingleInstance = false;
    } else if (app.formCount == 1) {
        // Switching on needs exactly one listed window. KOVRINEditor::Event_Close calls here after
        // unlinking, so going from two windows to one can complete a pending request.
        app.flgIsSingleInstance = true;
        if (!flag)
            CrossPlatform::Say(
                Foreign::Foreign(11653,
                                 QStringLiteral("Single Instance operation is now in operation")),
                64, Foreign::Foreign(11654, QStringLiteral("Single Instance Operation")));
    } else if (flag) {
        // The mode itself stays off here; with the flag false and several windows open the wait
        // goes on silently.
        CrossPlatform::Say(
            Foreign::Foreign(11655, QStringLiteral("Single Instance operation will become "
                                                   "effective when you close and restart the "
                                                   "application or when you only have one edit "
                                                   "window open")),
            64, Foreign::Foreign(11656, QStringLiteral("Set Single Instance Operation")));
    }
}

} // namespace Form
