#pragma once
// The small floating list of autocomplete options that the edit control opens at the caret.
// It lists the options of the control's current answer, lets the user pick one with the
// keyboard or the mouse, hands every other key back to the control and reports the outcome
// over the message bus (SuggestionMessage). It never edits text. After reporting a choice or
// a cancellation, once, it closes itself 10 ms later; the owner keeps it in a QPointer.
//
// A frameless tool window, not a popup: a popup grabs the input and closes itself on outside
// clicks, while this list must report losing the focus as a cancellation.

#include "text/Message.h"

#include <QStringList>
#include <QWidget>

class QListWidget;
class QTimer;

class SuggestionWindow : public QWidget, public MessageSender
{
    Q_OBJECT

public:
    static constexpr int DefaultRowHeight = 14;
    static constexpr int CloseDelayMs = 10;

    explicit SuggestionWindow(QWidget *parent = nullptr);
    ~SuggestionWindow() override;

    // Asks the owner for its options, lists them and shows the window with its top-left
    // corner at the screen point (x, y), moved up where it would leave the screen at the
    // bottom; the list takes the focus. Without options it cancels (and so closes) at once.
    void show(int x, int y);

    // Reports a cancellation and closes; nothing when an outcome was reported already. The
    // owner calls it to close a list it replaces.
    void cancel(bool refocus);

    // The character codes of the keys the list tells apart (the classic codes of the keys).
    static QString keyString(int qtKey, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadSuggestions(const QStringList &options);
    void submit(const QString &option);
    void StartTimer();

    bool optionList_KeyDown(const QString &key);
    void optionList_CellClick(int row, int column);
    void optionList_LostFocus();
    void Timer1_Action();

    QListWidget *optionList = nullptr;
    QTimer *Timer1 = nullptr;
    bool optionSubmitted = false;
};
