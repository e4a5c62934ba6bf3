#pragma once
// The base of the wizard windows: an application-modal tool window that is destroyed when it
// closes, with no default or cancel button (Return and Esc press nothing), placed with fixed
// geometry, and holding the editor window that opened it.

#include <QDialog>
#include <QPointer>

class CodeEditField;
class QPushButton;
class WizardCaller;

class WizardWindow : public QDialog
{
    Q_OBJECT

public:
    // The opening editor window, or null when none was set or it has gone.
    WizardCaller *calledByForm() const;
    void setCalledByForm(WizardCaller *caller);

    // true once the window has closed; it is then deleted and a new one must be built.
    bool isClosed() const { return closed_; }

    // The window's open handling and captions; the single-instance accessors run Event_Open
    // once, right after construction.
    virtual void Event_Open() = 0;
    virtual void App_Foreign() = 0;

protected:
    WizardWindow(const QString &name, int contentWidth, int contentHeight);

    // A push button that Return never presses.
    static QPushButton *makeButton(QWidget *parent, const char *name);
    // Places a control inside its group box by the control's window coordinates.
    static void placeIn(QWidget *control, const QWidget *box, int left, int top, int width,
                        int height);

    // The Copy road of the tune and PWM wizards: with an opening window, puts text on the
    // clipboard, asks the Yes/No question, and on Yes replaces the edit control's selection
    // with text and one line break as one undo step. Nothing happens without a caller.
    void CopyToProgram(const QString &text, const QString &question);

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QObject> callerObject_;
    WizardCaller *caller_ = nullptr;
    bool closed_ = false;
};

// The open window of type W, or a new one after its open handling has run. A closed window
// counts as gone even before its deferred deletion.
template <class W> W *singleWizard(QPointer<W> &slot)
{
    if (!slot || slot->isClosed()) {
        slot = new W();
        slot->Event_Open();
    }
    return slot.data();
}

// Shows the wizard modally for caller and closes it when the modal run returns.
void runWizard(WizardWindow *window, WizardCaller *caller);
