/*
 * Shows a frameless popup list of options and reports to its owner through synchronous bus
 * messages. show asks for the options, sizes and places the window and gives the list the focus;
 * from then on the event filter turns the list's keys and focus loss into choices, cancellations
 * or typed keys, and each typed key fetches the options anew. submit and cancel are the two ways
 * to end: whichever comes first sets optionSubmitted, which silences the other, and starts the
 * timer that closes and deletes the window.
 */
#include "editfield/SuggestionWindow.h"

#include "editfield/AutocompleteOptions.h"
#include "editfield/SuggestionMessage.h"
#include "platformgui/ScreenSize.h"
#include "text/MessageCenter.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace
{

constexpr int InitialWidth = 120;
constexpr int InitialHeight = 300;

// Rows of the list's default height, whatever the font would ask for.
class FixedRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The height has to match the one loadSuggestions multiplies by the row count, or the
        // window would not fit its rows.
        return {QStyledItemDelegate::sizeHint(option, index).width(),
                SuggestionWindow::DefaultRowHeight};
    }
};

// The first character code of a key string.
int codeOf(const QString &key)
{
    return key.isEmpty() ? 0 : key.at(0).unicode();
}

} // namespace

SuggestionWindow::SuggestionWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SuggestionWindow"));
    setWindowTitle(QString());
    resize(InitialWidth, InitialHeight);

    optionList = new QListWidget(this);
    optionList->setObjectName(QStringLiteral("optionList"));
    optionList->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
    // setItemDelegate takes no ownership; the list as parent deletes the delegate.
    optionList->setItemDelegate(new FixedRowDelegate(optionList));
    optionList->setUniformItemSizes(true);
    optionList->setSelectionMode(QAbstractItemView::SingleSelection);
    optionList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    optionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    optionList->setDragEnabled(false);
    optionList->setFocusPolicy(Qt::StrongFocus);
    optionList->setAttribute(Qt::WA_MacShowFocusRect, false);
    optionList->installEventFilter(this);
    // Qt holds back resize events while a widget is hidden, so the list gets its first geometry
    // directly.
    optionList->setGeometry(rect());

    // Reacts to the press, so a choice is made before the button is released.
    connect(optionList, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        optionList_CellClick(index.row(), index.column());
    });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(CloseDelayMs);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &SuggestionWindow::Timer1_Action);
}

SuggestionWindow::~SuggestionWindow()
{
    // Focus events of the list during destruction must not report anything.
    optionSubmitted = true;
}

void SuggestionWindow::show(int x, int y)
{
    // The send is synchronous: the owner's answer is already in the request when sendMessage
    // returns.
    Message request = SuggestionMessage::optionsWanted().make(*this);
    MessageCenter::sendMessage(request);
    const auto answer = SuggestionMessage::answerOf(request);
    if (answer)
        loadSuggestions(answer->Options);
    // A window with nothing to list would stay registered and invisible: report it closed.
    if (optionList->count() == 0) {
        cancel(true);
        return;
    }
    // Runs after loadSuggestions has set the final height. On a screen 900 high, a window of 300
    // asked for at y 700 would end at 1000, so it moves up to 600.
    int top = y;
    const int screenHeight = platform::ScreenSize::current().mainScreen().height();
    if (screenHeight < top + height())
        top = screenHeight - height();
    move(x, top);
    QWidget::show();
    raise();
    activateWindow();
    optionList->setFocus(Qt::OtherFocusReason);
}

void SuggestionWindow::loadSuggestions(const QStringList &options)
{
    optionList->clear();
    const QFontMetrics metrics(font());
    for (const QString &option : options) {
        optionList->addItem(option);
        // The width only grows: a later, shorter list keeps the width of the widest option so far.
        const int textWidth = metrics.horizontalAdvance(option);
        if (width() < textWidth)
            resize(textWidth + 10, height());
    }
    // Preselecting the first row lets Return or Tab choose at once, since submit falls back on the
    // current row.
    if (optionList->count() > 0)
        optionList->setCurrentRow(0);
    const int screenHeight = platform::ScreenSize::current().mainScreen().height();
    // The height follows the rows up to half the screen; beyond that the list scrolls.
    resize(width(), std::min(optionList->count() * DefaultRowHeight + 4, screenHeight / 2));
}

// Gives special keys a fixed one-character code, whatever text the event carries; other keys keep
// their text, which is empty for a lone modifier. optionList_KeyDown switches on these codes, so
// the two must change together.
QString SuggestionWindow::keyString(int qtKey, const QString &text)
{
    switch (qtKey) {
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Space:
        return QString(QChar(32));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Home:
        return QString(QChar(1));
    case Qt::Key_End:
        return QString(QChar(4));
    case Qt::Key_PageUp:
        return QString(QChar(11));
    case Qt::Key_PageDown:
        return QString(QChar(12));
    default:
        return text;
    }
}

void SuggestionWindow::resizeEvent(QResizeEvent *event)
{
    // The list fills the window. No layout: its minimum size would bound the window's height
    // from below, while the height follows the rows down to a single one.
    QWidget::resizeEvent(event);
    optionList->setGeometry(rect());
}

bool SuggestionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == optionList) {
        if (event->type() == QEvent::KeyPress) {
            auto *keyEvent = static_cast<QKeyEvent *>(event);
            const QString key = keyString(keyEvent->key(), keyEvent->text());
            // Modifier keys alone and keys without a character are the list's own.
            if (!key.isEmpty())
                return optionList_KeyDown(key);
        } else if (event->type() == QEvent::FocusOut) {
            // The event is only observed, not consumed, so the list still handles its own focus
            // loss.
            optionList_LostFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns true when the key is used up here. The arrow codes 28 to 31 return false, which lets the
// list move its selection itself.
bool SuggestionWindow::optionList_KeyDown(const QString &key)
{
    switch (codeOf(key)) {
    case 27:
    case 8:
    case 127:
        cancel(true);
        return true;
    case 9:
    case 13:
    case 3:
    case 32:
        submit(QString());
        return true;
    case 28:
    case 29:
    case 30:
    case 31:
        return false;
    default:
        break;
    }
    // The key goes out before the options are requested, so the owner can take it into account in
    // its answer.
    Message typed = SuggestionMessage::keyTyped(key).make(*this);
    MessageCenter::sendMessage(typed);
    Message request = SuggestionMessage::optionsWanted().make(*this);
    MessageCenter::sendMessage(request);
    const auto answer = SuggestionMessage::answerOf(request);
    if (!answer) {
        cancel(true);
        return true;
    }
    loadSuggestions(answer->Options);
    if (optionList->count() == 0)
        cancel(true);
    return true;
}

void SuggestionWindow::optionList_CellClick(int row, int column)
{
    Q_UNUSED(column);
    if (const QListWidgetItem *item = optionList->item(row))
        submit(item->text());
}

void SuggestionWindow::optionList_LostFocus()
{
    // The focus has already gone elsewhere, so the owner is told not to take it back.
    cancel(false);
}

void SuggestionWindow::submit(const QString &option)
{
    if (optionSubmitted)
        return;
    // Set before sending: if the owner's handling moves the focus, the resulting cancel(false)
    // finds the flag and does nothing.
    optionSubmitted = true;
    QString chosen = option;
    // An empty option means the choice came from the keyboard and stands for the selected row;
    // with none selected, the empty string is sent.
    if (chosen.isEmpty())
        if (const QListWidgetItem *item = optionList->currentItem(); item && item->isSelected())
            chosen = item->text();
    Message m = SuggestionMessage::optionChosen(chosen).make(*this);
    MessageCenter::sendMessage(m);
    // Closing waits for the timer, so the key or mouse handler that led here returns while the
    // window still exists.
    StartTimer();
}

void SuggestionWindow::cancel(bool refocus)
{
    if (optionSubmitted)
        return;
    optionSubmitted = true;
    Message m = SuggestionMessage::cancelled(refocus).make(*this);
    MessageCenter::sendMessage(m);
    StartTimer();
}

void SuggestionWindow::StartTimer()
{
    Timer1->start();
}

void SuggestionWindow::Timer1_Action()
{
    close();
    // The window deletes itself once control is back in the event loop, so it must be created with
    // new and its pointer not used afterwards.
    deleteLater();
}
