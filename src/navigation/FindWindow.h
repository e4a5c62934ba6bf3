#pragma once
// The one find and replace window: a modeless window with a find text and a replacement text
// (each with a history of the texts used while the window exists), Ignore Case and Wrap
// Around, and the commands Replace All, Replace, Replace & Find and Next. Every command works
// on the edit control that last had the keyboard focus, read anew each time. Closing the
// window only hides it; it goes for good when the last editor window closes or at quit.
//
// What the editor window calls:
//   Find submenu   Find: FindWindow::showFind()          Find Next: FindWindow::shared()->findNext()
//                  Replace: FindWindow::shared()->replace()
//                  Replace and Find Next: FindWindow::shared()->replaceAndFind()
//   last editor window closed: FindWindow::closeForLastEditor()
//   application quitting: FindWindow::closeForQuit()

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;

class FindWindow : public QDialog
{
    Q_OBJECT

public:
    // The find window; when none exists one is made, opened and shown.
    static FindWindow *shared();
    // The find window when one exists (shown or hidden), else null.
    static FindWindow *existing();
    // Shows the window (made when none exists) and brings it to the front.
    static void showFind();
    // The last editor window closed: the window goes with its texts and histories.
    static void closeForLastEditor();
    // The application quits: the window goes.
    static void closeForQuit();

    // Next: one search with the window's options from the end of the selection.
    bool findNext();
    // The replacement text in place of the target's selection, if it has one.
    void replace();
    // Replace, then Next.
    void replaceAndFind();
    // Esc takes the close path too, so the window hides instead of being rejected.
    void reject() override;

    QMenuBar *const menuBar;
    QLabel *const lblFind;
    QLabel *const lblReplaceWith;
    QComboBox *const txtToFind;
    QComboBox *const txtToReplace;
    QCheckBox *const ignoreCase;
    QCheckBox *const wrapAround;
    QPushButton *const btnReplaceAll;
    QPushButton *const btnReplace;
    QPushButton *const btnReplaceAndFind;
    QPushButton *const btnNext;
    QLabel *const results;

protected:
    void Event_Open();
    // true cancels the close (the window only hides), unless the application quits.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();

    void closeEvent(QCloseEvent *event) override;

private:
    explicit FindWindow(QWidget *parent = nullptr);

    void btnReplaceAll_Action() { replaceAll(); }
    void btnReplace_Action() { replace(); }
    void btnReplaceAndFind_Action() { replaceAndFind(); }
    void btnNext_Action() { findNext(); }

    bool findNext(bool ignoreCase, bool wrapAround, bool redraw, int start);
    void replaceAll();
    void addFindTerm();
    void addReplaceTerm();
    static void addTerm(QComboBox *box, QSet<QString> &terms);
    void App_Foreign();

    // The texts already listed, letter case folded: texts that differ only in case are one.
    QSet<QString> findTerms;
    QSet<QString> replaceTerms;
    bool mQuitting = false;
};
