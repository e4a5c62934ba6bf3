/*
 * Gives the wizards their shared window behaviour: size and position, a caller that may vanish,
 * the copy into the editor and the modal run. runWizard stores the caller before the modal run
 * starts, and CopyToProgram asks for it anew whenever it needs it. The raw caller pointer is
 * handed out only while the QObject stored beside it lives, and closed_ marks a window as finished
 * before its deferred deletion.
 */
#include "wizards/WizardWindow.h"

#include "app/CrossPlatform.h"
#include "editfield/CodeEditField.h"
#include "platformgui/ModalWindows.h"
#include "platformgui/ScreenSize.h"
#include "wizards/WizardCaller.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>

WizardWindow::WizardWindow(const QString &name, int contentWidth, int contentHeight)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(false);
    resize(contentWidth, contentHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    const QSize screen = platform::ScreenSize::current().mainScreen();
    if (!screen.isEmpty())
        move((screen.width() - contentWidth) / 2, (screen.height() - contentHeight) / 2);
}

WizardCaller *WizardWindow::calledByForm() const
{
    // The QPointer turns null when the editor window is destroyed; caller_ alone would dangle.
    return callerObject_ ? caller_ : nullptr;
}

void WizardWindow::setCalledByForm(WizardCaller *caller)
{
    caller_ = caller;
    callerObject_ = caller ? caller->callerObject() : nullptr;
}

QPushButton *WizardWindow::makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void WizardWindow::placeIn(QWidget *control, const QWidget *box, int left, int top, int width,
                           int height)
{
    // A child's geometry is relative to its parent, so the box must be placed first: left 100 in a
    // box at x 80 becomes 20.
    control->setGeometry(left - box->x(), top - box->y(), width, height);
}

void WizardWindow::CopyToProgram(const QString &text, const QString &question)
{
    WizardCaller *caller = calledByForm();
    if (!caller)
        return;
    QGuiApplication::clipboard()->setText(text);
    if (CrossPlatform::MsgBox(question, 36, windowTitle()) != 6)
        return;
    // The question ran a modal box: the editor window may have gone meanwhile.
    caller = calledByForm();
    CodeEditField *field = caller ? caller->TestField() : nullptr;
    if (!field)
        return;
    field->setSelText(text + CrossPlatform::lineBreak());
    field->InvalidateAllLines();
    field->repaint();
}

void WizardWindow::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // An ignored close leaves the window open, and singleWizard must then go on returning it.
    if (event->isAccepted())
        closed_ = true;
}

void WizardWindow::keyPressEvent(QKeyEvent *event)
{
    // QDialog would press a default button on Return and reject() on Esc, skipping the close
    // path; no wizard has a default or cancel button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void runWizard(WizardWindow *window, WizardCaller *caller)
{
    // Closing deletes the window, possibly during the modal run, so a plain pointer could not be
    // tested afterwards.
    QPointer<WizardWindow> wizard = window;
    wizard->setCalledByForm(caller);
    platform::ModalWindows::current().runModal(*wizard);
    // The modal run ends when the window closes; a run that returned early closes it here.
    if (wizard && !wizard->isClosed())
        wizard->close();
}
