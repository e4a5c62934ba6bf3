/*
 * Runs an application-modal serial terminal on the port and rate stored in theApp(). Construction
 * builds the widgets and binds the menu; Event_Open then applies texts and settings and opens the
 * port by selecting the stored rate. Received bytes go from sp_DataAvailable through PollSerial
 * and ReceivedText into the display pane, which Receive keeps from growing without limit. Text to
 * send is collected in txFifo and leaves through WriteToPort, either in one piece or paced by
 * timerPacing. Menu items belong to a shared menu bar and are looked up by name, so their check
 * marks are state outside this window. Closing stops the timer, drops the queue and closes the
 * port.
 */
#include "serial/KOVRINTerminal.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "platformgui/Beep.h"
#include "serial/DisconnectedTitle.h"
#include "serial/KOVRINTerminal_MenuBar.h"
#include "serial/Windows1252.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

namespace
{

constexpr int kContentWidth = 396;
constexpr int kContentHeight = 380;
// One code point leaves per tick, so pacing caps the output at about 200 characters a second; a
// text of 100 takes about half a second.
constexpr int kPacingMs = 5;
// Both are char16_t so that they compare with received byte values and also convert to QChar.
constexpr char16_t kCr = 13;
constexpr char16_t kLf = 10;

// Where the design places the rate buttons, from the window's top left.
struct RateButtonPlace {
    int left, top, width;
};
// Indexed in step with kRates: the loop that makes the buttons reads entry i for rate i, so a rate
// added there needs a place here.
constexpr std::array<RateButtonPlace, 8> kRatePlaces = {{{20, 25, 77},
                                                         {101, 25, 79},
                                                         {186, 25, 81},
                                                         {272, 25, 97},
                                                         {20, 57, 77},
                                                         {101, 57, 73},
                                                         {186, 57, 81},
                                                         {272, 57, 97}}};
// The frame's own corner in the content area. Qt places a child relative to its parent, so this is
// subtracted from the button places above.
constexpr int kFrameLeft = 10;
constexpr int kFrameTop = 8;

QPushButton *PlainButton(const QString &text, QWidget *parent)
{
    // Neither default nor auto-default: Return in the send box is a line break, never Send.
    auto *button = new QPushButton(text, parent);
    // A push button inside a QDialog is auto-default unless told otherwise, so clearing the
    // default flag alone would not be enough.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Builds the look shared by both text boxes. Lines wrap at the widget's width, which is why no
// horizontal scroll bar is needed, and the colours are fixed to black on white whatever the system
// theme. The parent owns the result.
QPlainTextEdit *TextArea(QWidget *parent)
{
    auto *area = new QPlainTextEdit(parent);
    area->setFrameShape(QFrame::StyledPanel);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    area->setPalette(palette);
    return area;
}

// Callers use the result without a null check, so the name must match an item of the shared menu
// bar exactly.
QAction *MenuItem(QStringView name)
{
    return KOVRINTerminal_MenuBar::shared().Child(name.toString());
}

QString TerminalTitle()
{
    return Foreign::Foreign(11473, QStringLiteral("Terminal"));
}

} // namespace

// The order matters: CreateControls adds its content widget to the layout that Layout makes. The
// port stays closed until Event_Open.
KOVRINTerminal::KOVRINTerminal(QWidget *parent) : QDialog(parent)
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

// Covers a window that is destroyed without having been closed first.
KOVRINTerminal::~KOVRINTerminal()
{
    Event_Close();
}

// ---- Construction ----------------------------------------------------------------------

void KOVRINTerminal::Layout()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    // An English text that stands only until App_Foreign replaces it.
    setWindowTitle(QStringLiteral("Terminal..."));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window follows its size hint, which is the fixed content area plus the menu bar, so the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    menuBar = new QMenuBar(this);
    // On macOS the menus would otherwise move to the bar at the top of the screen and leave the
    // window.
    menuBar->setNativeMenuBar(false);
    // The callback reads txtDisplay, which does not exist until CreateControls has run, so it must
    // not be called before then.
    KOVRINTerminal_MenuBar::shared().ShowIn(menuBar, [this] { Event_EnableMenuItems(); });
    layout->setMenuBar(menuBar);
}

void KOVRINTerminal::CreateControls()
{
    _CreateControls0();
}

void KOVRINTerminal::_CreateControls0()
{
    // The design's coordinates are those of this content area below the menu bar.
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(kContentWidth, kContentHeight);
    layout()->addWidget(content);

    btnClose = PlainButton(QStringLiteral("Close"), content);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(324, 330, 58, 30);
    connect(btnClose, &QPushButton::clicked, this, &KOVRINTerminal::btnClose_Action);

    txtDisplay = TextArea(content);
    txtDisplay->setObjectName(QStringLiteral("txtDisplay"));
    txtDisplay->setGeometry(10, 110, 372, 152);
    txtDisplay->setReadOnly(true);
    // The pane is rewritten all the time: an undo history would only grow.
    txtDisplay->setUndoRedoEnabled(false);
    // Keeps the Clear and Copy items in step with the pane as it fills or is emptied.
    connect(txtDisplay, &QPlainTextEdit::textChanged, this, &KOVRINTerminal::Event_EnableMenuItems);

    // The callback captures this window, which owns the timer. btnSend_Action switches it on; it
    // goes off when the queue runs dry, the line is lost or the window closes.
    timerPacing = std::make_unique<platform::Timer>([this] { timerPacing_Action(); });
    timerPacing->setPeriod(kPacingMs);

    frameBaudRate = new QGroupBox(QStringLiteral("Baud Rate"), content);
    frameBaudRate->setObjectName(QStringLiteral("frameBaudRate"));
    frameBaudRate->setGeometry(kFrameLeft, kFrameTop, 372, 79);
    optBaudRateGroup = new QButtonGroup(this);
    for (int i = 0; i < int(kRates.size()); ++i) {
        // The caption is also data: optBaudRate_Action turns it back into the rate, so it must
        // remain a plain number.
        auto *button = new QRadioButton(QString::number(kRates[size_t(i)]), frameBaudRate);
        button->setObjectName(QStringLiteral("optBaudRate%1").arg(i));
        const RateButtonPlace &place = kRatePlaces[size_t(i)];
        // Moves the place from content to frame coordinates: the first button at 20, 25 lands at
        // 10, 17 inside the frame.
        button->setGeometry(place.left - kFrameLeft, place.top - kFrameTop, place.width, 20);
        optBaudRateGroup->addButton(button, i);
        optBaudRate[size_t(i)] = button;
    }
    // Changing the rate toggles two buttons, the one released and the one chosen. Acting only on
    // the checked one opens the port once per choice.
    connect(optBaudRateGroup, &QButtonGroup::buttonToggled, this,
            [this](QAbstractButton *button, bool checked) {
                if (checked)
                    optBaudRate_Action(button);
            });

    sp = makeSerialPort();
    sp->setObjectName(QStringLiteral("sp"));
    // A reception takes what one read of this size gives; the rest waits in the port.
    sp->setReadBufferSize(kReadAtMost);
    connect(sp.get(), &QSerialPort::readyRead, this, &KOVRINTerminal::sp_DataAvailable);
    // Queued: the port is closed outside its own notification.
    connect(sp.get(), &QSerialPort::errorOccurred, this, &KOVRINTerminal::sp_LineLost,
            Qt::QueuedConnection);

    txtToSend = TextArea(content);
    txtToSend->setObjectName(QStringLiteral("txtToSend"));
    txtToSend->setGeometry(10, 289, 302, 71);
    // Tab moves on to the next control, so it cannot be typed into the text to send.
    txtToSend->setTabChangesFocus(true);

    btnSend = PlainButton(QStringLiteral("Send"), content);
    btnSend->setObjectName(QStringLiteral("btnSend"));
    btnSend->setGeometry(324, 288, 58, 30);
    connect(btnSend, &QPushButton::clicked, this, &KOVRINTerminal::btnSend_Action);

    // Index 2 captions the upper pane with the received text, index 1 the lower box with the text
    // to send.
    lblgeneric[2] = new QLabel(QStringLiteral("Input Buffer..."), content);
    lblgeneric[2]->setObjectName(QStringLiteral("lblgeneric2"));
    lblgeneric[2]->setGeometry(10, 89, 100, 20);
    lblgeneric[1] = new QLabel(QStringLiteral("Output Buffer..."), content);
    lblgeneric[1]->setObjectName(QStringLiteral("lblgeneric1"));
    lblgeneric[1]->setGeometry(10, 265, 100, 20);
    for (QLabel *label : {lblgeneric[1], lblgeneric[2]}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }

    // Each call links one pair, so the chain has to be built in sequence: Close, display, the
    // rates in order, send box, Send.
    QWidget::setTabOrder(btnClose, txtDisplay);
    QWidget *previous = txtDisplay;
    for (QRadioButton *button : optBaudRate) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    QWidget::setTabOrder(previous, txtToSend);
    QWidget::setTabOrder(txtToSend, btnSend);
}

void KOVRINTerminal::AddMenuHandlers()
{
    // Bound with this window as the context, so the shared actions let go of a closed one.
    const auto bind = [this](QAction *item, bool (KOVRINTerminal::*handler)()) {
        // The handlers return bool but a signal has no use for it, so the lambda drops the result.
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    bind(EditClearInputBuffer(), &KOVRINTerminal::_EditClearInputBuffer_Action);
    bind(EditCopyInputBuffer(), &KOVRINTerminal::_EditCopyInputBuffer_Action);
    bind(FileClose(), &KOVRINTerminal::_FileClose_Action);
    bind(OptionsAdd5msDelay(), &KOVRINTerminal::_OptionsAdd5msDelay_Action);
    bind(OptionsAddCrOnSend(), &KOVRINTerminal::_OptionsAddCrOnSend_Action);
    bind(RefreshMenu(), &KOVRINTerminal::_RefreshMenu_Action);
}

// ---- Opening and closing ---------------------------------------------------------------

void KOVRINTerminal::Event_Open()
{
    App_Foreign();
    // setChecked does not emit triggered, so restoring the stored options does not run the menu
    // handlers.
    OptionsAdd5msDelay()->setChecked(theApp().flgTerminalAdd5msDelay);
    OptionsAddCrOnSend()->setChecked(theApp().flgTerminalAddCrOnSend);
    Event_EnableMenuItems();

    // A stored rate that is not among kRates matches no button; then none is selected here and the
    // port is not opened.
    for (size_t i = 0; i < kRates.size(); ++i) {
        if (kRates[i] != theApp().numTerminalBaudRate)
            continue;
        {
            // Without the blocker the toggle would also reach optBaudRate_Action and open the port
            // a second time. The explicit call below is still needed, because a button that is
            // already checked does not toggle at all.
            const QSignalBlocker blockGroup(optBaudRateGroup);
            optBaudRate[i]->setChecked(true);
        }
        // Selecting the button here is choosing it: that stores the rate and opens the port.
        optBaudRate_Action(optBaudRate[i]);
    }
}

// Needs the controls to exist, and replaces the texts they were built with. The menu texts are set
// on the shared items, not on copies. It also resets the window title to its plain form.
void KOVRINTerminal::App_Foreign()
{
    setWindowTitle(Foreign::Foreign(1217, QStringLiteral("Terminal...")));
    btnClose->setText(Foreign::Foreign(1003, QStringLiteral("Close")));
    frameBaudRate->setTitle(Foreign::Foreign(2172, QStringLiteral("Baud Rate")));
    btnSend->setText(Foreign::Foreign(1306, QStringLiteral("Send")));
    lblgeneric[2]->setText(Foreign::Foreign(2080, QStringLiteral("Input Buffer...")));
    lblgeneric[1]->setText(Foreign::Foreign(2173, QStringLiteral("Output Buffer...")));
    FileMenu()->setText(Foreign::Foreign(1001, QStringLiteral("&File")));
    FileClose()->setText(Foreign::Foreign(1003, QStringLiteral("Close")));
    EditMenu()->setText(Foreign::Foreign(10134, QStringLiteral("&Edit")));
    EditClearInputBuffer()->setText(Foreign::Foreign(2174, QStringLiteral("Clear Input Buffer")));
    EditCopyInputBuffer()->setText(Foreign::Foreign(2175, QStringLiteral("Copy Input Buffer")));
    RefreshMenu()->setText(Foreign::Foreign(1022, QStringLiteral("Refresh")));
    OptionsMenu()->setText(Foreign::Foreign(2033, QStringLiteral("Options")));
    OptionsAdd5msDelay()->setText(
        Foreign::Foreign(11665, QStringLiteral("Add 5ms delay between sent bytes")));
    OptionsAddCrOnSend()->setText(Foreign::Foreign(11666, QStringLiteral("Add <CR> on send")));
}

// Overridden together with done because the ways out differ: Esc goes through reject to done with
// no close event, while the close box arrives here first.
void KOVRINTerminal::closeEvent(QCloseEvent *event)
{
    Event_Close();
    QDialog::closeEvent(event);
}

void KOVRINTerminal::done(int result)
{
    Event_Close();
    QDialog::done(result);
}

// Can run several times for one window, since QDialog's close event handling itself ends in done
// and the destructor calls it again. Anything added here must bear repetition.
void KOVRINTerminal::Event_Close()
{
    // What is still queued is never sent.
    timerPacing->setMode(platform::Timer::ModeOff);
    txFifo.clear();
    CloseSerialPort();
}

void KOVRINTerminal::btnClose_Action()
{
    close();
}

// ---- The port --------------------------------------------------------------------------

bool KOVRINTerminal::OpenSerialPort(int rate)
{
    // A null result means the port did not open. The title then keeps a disconnected mark it may
    // have; only a successful opening removes it.
    const bool open =
        CrossPlatform::OpenSerialPort(sp, theApp().usePortName, rate, TerminalTitle()) != nullptr;
    if (open)
        setWindowTitle(DisconnectedTitle(windowTitle(), false));
    return open;
}

QString KOVRINTerminal::PortDevice() const
{
    // Used for the messages to the user; the call that opens the port passes usePortName without
    // the prefix.
    return theApp().useMacPortNamePrefix + theApp().usePortName;
}

void KOVRINTerminal::CloseSerialPort()
{
    CrossPlatform::CloseSerialPort(sp);
}

void KOVRINTerminal::optBaudRate_Action(QAbstractButton *button)
{
    // The rate is stored before the port is tried, so a later Refresh uses it even if this opening
    // fails. Unlike Refresh, a failure here leaves the window open.
    theApp().numTerminalBaudRate = button->text().toInt();
    OpenSerialPort(theApp().numTerminalBaudRate);
}

void KOVRINTerminal::sp_DataAvailable()
{
    PollSerial();
}

void KOVRINTerminal::sp_LineLost()
{
    // A device that has gone (the cable pulled, the far end hung up) keeps reporting that it
    // can be read and fails every read; left open it would keep the program busy for nothing.
    // The port reports the loss more than once; only an open one is lost.
    const QSerialPort::SerialPortError error = sp->error();
    // An empty IsPortName marks a closed port, the same test that btnSend_Action makes. It ends
    // the repeated reports that are still queued after the first one was handled, so the notice
    // appears once.
    if ((error != QSerialPort::ReadError && error != QSerialPort::ResourceError) ||
        sp->IsPortName.isEmpty())
        return;
    // What was still waiting to go out can no longer reach the chip.
    timerPacing->setMode(platform::Timer::ModeOff);
    txFifo.clear();
    CloseSerialPort();
    setWindowTitle(DisconnectedTitle(windowTitle(), true));
    // The device name comes from the settings and not from the port, so it is still available
    // after closing.
    ShowNotice(QLatin1Char('[') + Foreign::Foreign(12001, QStringLiteral("Disconnected from")) +
               QLatin1Char(' ') + PortDevice() + QLatin1Char(']'));
}

void KOVRINTerminal::PollSerial()
{
    const QByteArray bytes = sp->read(kReadAtMost);
    // A failed read also gives an empty array, so it leaves the pane untouched.
    if (!bytes.isEmpty())
        Receive(bytes);
}

// ---- Reception -------------------------------------------------------------------------

QString KOVRINTerminal::ReceivedText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // char may be signed; without the cast, bytes from 128 up could turn negative and miss
        // their Windows-1252 character.
        const auto value = static_cast<unsigned char>(byte);
        // CR alone makes the line break and LF is dropped, so CR LF gives one break even when the
        // pair is split between two reads. The bytes 65 13 10 66 become A, a line break, B; a lone
        // LF leaves no trace.
        if (value == kLf)
            continue;
        text.append(value == kCr ? QChar(u'\n') : Windows1252::ToUnicode(value));
    }
    return text;
}

int KOVRINTerminal::DisplayLength() const
{
    // The document keeps its length; it counts one more than its characters (the end).
    return txtDisplay->document()->characterCount() - 1;
}

QString KOVRINTerminal::DisplayText() const
{
    // The raw text separates lines with U+2029, which other programs may not show as a line break,
    // and keeps no-break spaces that toPlainText would turn into ordinary ones.
    QString text = txtDisplay->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void KOVRINTerminal::Receive(const QByteArray &bytes)
{
    const QString text = ReceivedText(bytes);
    // Happens when a read brought nothing but LF.
    if (text.isEmpty())
        return;
    QTextDocument *document = txtDisplay->document();
    // One edit: the pane lays its text out once per reception, not again for the trim.
    QTextCursor end(document);
    end.beginEditBlock();
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    // Trims at most once per reception. A reception adds no more than kReadAtMost characters, so
    // kTrimCount must be at least that large for the trimming to keep up.
    if (DisplayLength() > kKeepAtMost) {
        QTextCursor oldest(document);
        // A new cursor starts at position 0, so this selects the first kTrimCount characters. The
        // position must lie inside the document, so kTrimCount may not exceed the length tested
        // above.
        oldest.setPosition(kTrimCount, QTextCursor::KeepAnchor);
        oldest.removeSelectedText();
    }
    end.endEditBlock();
    // Scrolls to the newest text; it also drops a selection the user had made in the pane.
    txtDisplay->moveCursor(QTextCursor::End);
}

void KOVRINTerminal::ShowNotice(const QString &line)
{
    QTextDocument *document = txtDisplay->document();
    QTextCursor end(document);
    end.beginEditBlock();
    end.movePosition(QTextCursor::End);
    // On a line of its own, apart from what the chip sent.
    if (!document->lastBlock().text().isEmpty())
        end.insertText(QStringLiteral("\n"));
    // The closing line break makes later reception start on a fresh line. After a pane ending in
    // "ab" the notice gets its own line; after one ending in a line break no blank line is added.
    end.insertText(line + QLatin1Char('\n'));
    end.endEditBlock();
    txtDisplay->moveCursor(QTextCursor::End);
}

// ---- Sending ---------------------------------------------------------------------------

QString KOVRINTerminal::TextToSend() const
{
    // The raw text keeps a typed no-break space; every kind of line break is one CR.
    QString text = txtToSend->document()->toRawText();
    // Replaces in place, one character for one, so several blank lines stay several CRs.
    for (QChar &ch : text) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator || ch == QChar(kLf))
            ch = QChar(kCr);
    }
    // With the option on, an empty box still sends a single CR.
    if (OptionsAddCrOnSend()->isChecked())
        text.append(QChar(kCr));
    return text;
}

void KOVRINTerminal::WriteToPort(QStringView chars)
{
    // With the port closed the characters are lost, because the callers remove them from the queue
    // either way.
    if (!sp->isOpen())
        return;
    sp->write(Windows1252::Encode(chars));
    // Out now, not at the next turn of the event loop: the pacing is what the chip sees.
    sp->flush();
}

void KOVRINTerminal::btnSend_Action()
{
    if (sp->IsPortName.isEmpty()) {
        // Nothing can go out: the text stays in the box to be sent once the port is back.
        platform::beep();
        CrossPlatform::Say(Foreign::Foreign(12002, QStringLiteral("Not sent: serial port")) +
                               QLatin1Char(' ') + PortDevice() + QLatin1Char(' ') +
                               Foreign::Foreign(12003, QStringLiteral("is closed")),
                           48, TerminalTitle());
        txtToSend->setFocus();
        return;
    }
    if (OptionsAdd5msDelay()->isChecked()) {
        // Appended behind whatever is still waiting, so two quick sends keep their order. The
        // first character goes out after one full period: "abc" leaves at about 5, 10 and 15 ms.
        txFifo += TextToSend();
        // A send during pacing starts the period afresh, as the first one does.
        timerPacing->setMode(platform::Timer::ModeMultiple);
        timerPacing->Reset();
    } else {
        // Stopped first, then anything left from an earlier paced send goes out ahead of the new
        // text in a single write.
        timerPacing->setMode(platform::Timer::ModeOff);
        txFifo += TextToSend();
        if (!txFifo.isEmpty()) {
            WriteToPort(txFifo);
            txFifo.clear();
        }
    }
    txtToSend->clear();
    txtToSend->setFocus();
}

void KOVRINTerminal::timerPacing_Action()
{
    // The delay may have been switched off while text was waiting; the rest then goes out at once
    // instead of character by character.
    if (!OptionsAdd5msDelay()->isChecked()) {
        timerPacing->setMode(platform::Timer::ModeOff);
        if (!txFifo.isEmpty()) {
            WriteToPort(txFifo);
            txFifo.clear();
        }
        return;
    }
    if (!txFifo.isEmpty()) {
        // One code point per tick: a surrogate pair goes as one character.
        const qsizetype length =
            txFifo.size() > 1 && txFifo[0].isHighSurrogate() && txFifo[1].isLowSurrogate() ? 2 : 1;
        // The view points into txFifo, so it must be written before the characters are removed.
        WriteToPort(QStringView(txFifo).left(length));
        txFifo.remove(0, length);
    }
    // Checked after sending, so the timer stops on the tick that sends the last character. For
    // "ab", the first tick sends a and the second sends b and stops.
    if (txFifo.isEmpty())
        timerPacing->setMode(platform::Timer::ModeOff);
}

// ---- Menus -----------------------------------------------------------------------------

QAction *KOVRINTerminal::OptionsMenu() const
{
    // Looked up anew at each call, like the items below; the window keeps no pointers to the
    // shared actions.
    return MenuItem(u"OptionsMenu");
}
QAction *KOVRINTerminal::OptionsAddCrOnSend() const
{
    return MenuItem(u"OptionsAddCrOnSend");
}
QAction *KOVRINTerminal::OptionsAdd5msDelay() const
{
    return MenuItem(u"OptionsAdd5msDelay");
}
QAction *KOVRINTerminal::RefreshMenu() const
{
    return MenuItem(u"RefreshMenu");
}
QAction *KOVRINTerminal::EditMenu() const
{
    return MenuItem(u"EditMenu");
}
QAction *KOVRINTerminal::EditCopyInputBuffer() const
{
    return MenuItem(u"EditCopyInputBuffer");
}
QAction *KOVRINTerminal::UntitledMenu0() const
{
    return MenuItem(u"UntitledMenu0");
}
QAction *KOVRINTerminal::EditClearInputBuffer() const
{
    return MenuItem(u"EditClearInputBuffer");
}
QAction *KOVRINTerminal::FileMenu() const
{
    return MenuItem(u"FileMenu");
}
QAction *KOVRINTerminal::FileClose() const
{
    return MenuItem(u"FileClose");
}

// Only Clear and Copy depend on the pane. The others are enabled outright, which overrides any
// state left on the shared items.
void KOVRINTerminal::Event_EnableMenuItems()
{
    FileClose()->setEnabled(true);
    EditClearInputBuffer()->setEnabled(!txtDisplay->document()->isEmpty());
    EditCopyInputBuffer()->setEnabled(!txtDisplay->document()->isEmpty());
    RefreshMenu()->setEnabled(true);
    OptionsAdd5msDelay()->setEnabled(true);
    OptionsAddCrOnSend()->setEnabled(true);
}

bool KOVRINTerminal::_FileClose_Action()
{
    close();
    return true;
}

bool KOVRINTerminal::_EditClearInputBuffer_Action()
{
    txtDisplay->clear();
    return true;
}

bool KOVRINTerminal::_EditCopyInputBuffer_Action()
{
    // Copies the whole pane, not just a selection.
    QGuiApplication::clipboard()->setText(DisplayText());
    CrossPlatform::Say(
        Foreign::Foreign(11471,
                         QStringLiteral("The Input Buffer has been copied to the clipboard")),
        64, Foreign::Foreign(11472, QStringLiteral("Input Buffer Copy")));
    return true;
}

bool KOVRINTerminal::_RefreshMenu_Action()
{
    // Closes before reopening at the stored rate, and closes the window if that fails. The queue
    // and the timer are left alone, so text still being paced can continue on the reopened port.
    CloseSerialPort();
    txtDisplay->clear();
    if (!OpenSerialPort(theApp().numTerminalBaudRate))
        close();
    return true;
}

bool KOVRINTerminal::_OptionsAdd5msDelay_Action()
{
    // The check mark has already changed when triggered arrives, so this is the new state.
    const bool delay = OptionsAdd5msDelay()->isChecked();
    theApp().flgTerminalAdd5msDelay = delay;
    // Switching the delay off sends the remainder now. The timer is still on, finds the queue
    // empty at its next tick and turns itself off.
    if (!txFifo.isEmpty() && !delay) {
        WriteToPort(txFifo);
        txFifo.clear();
    }
    return true;
}

bool KOVRINTerminal::_OptionsAddCrOnSend_Action()
{
    // Stores the choice for the next Event_Open; TextToSend reads the check mark itself.
    theApp().flgTerminalAddCrOnSend = OptionsAddCrOnSend()->isChecked();
    return true;
}
