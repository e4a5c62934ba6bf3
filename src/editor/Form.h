#pragma once
// The list of open editor windows, in the order they last got a document: App.firstForm and
// App.lastForm at its ends, each window's nextForm and prevForm between. App.formCount is
// recounted after every change.

class KOVRINEditor;

namespace Form
{

// The list's ends and the window last active, as editor windows.
KOVRINEditor *First();
KOVRINEditor *Last();
KOVRINEditor *WithFocus();

// The window got a document: it goes to the end of the list.
void Opened(KOVRINEditor *window);
void AddToEndOfList(KOVRINEditor *window);
// The window leaves the list (a window that is not listed only recounts).
void Closed(KOVRINEditor *window);
// Asks the window to close; its close question and close event run.
void Close(KOVRINEditor *window);
// true when the window may close; asks whether to save unsaved changes.
bool CanClose(KOVRINEditor *window);
int GetFormCount();
// One more than the highest untitled number among the listed windows.
int GetNewCount();
// Brings the single-instance mode in line with the request; the flag chooses the notice.
void SetSingleInstanceIfRequired(bool flag);

} // namespace Form
