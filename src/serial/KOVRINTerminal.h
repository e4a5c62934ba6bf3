#pragma once
// The serial terminal: the text a running chip sends shows in the upper pane, the text typed
// into the lower pane goes to the chip on Send, and eight buttons choose the rate. Created
// per use by OpenTerminal (serial/TerminalOpener.h), which runs Event_Open and shows it
// modally; closing it closes its port.
//
// Received bytes are Windows-1252 text, one character per byte; LF is dropped and CR breaks
// the line. The pane keeps at most 10000 characters: after a reception that leaves more than
// 8000 the oldest 2000 go, and the port hands over at most 2000 bytes per reception, the rest
// waiting in the port (which slows the peer) instead of piling up in the pane.
//
// Sent text goes out in Windows-1252 too, each line break as one CR, so what the chip echoes
// reads as typed; with the 5 ms option one character per tick of the pacing timer. Send on a
// closed port keeps the text in the box, beeps and says the port is closed.

#include "app/SerialPortAccess.h"
#include "platform/Timer.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class KOVRINTerminal : public QDialog
{
    Q_OBJECT
public:
    explicit KOVRINTerminal(QWidget *parent = nullptr);
    ~KOVRINTerminal() override;

    // Run by the opener once, right after construction and before the window shows: captions,
    // check marks, the stored rate's button and the port opened at that rate.
    void Event_Open();
    void App_Foreign();

    // The rate buttons' rates, in button order.
    static constexpr std::array<int, 8> kRates = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400};

    // Controls, named as in the window's design.
    QPushButton *btnClose = nullptr;
    QPlainTextEdit *txtDisplay = nullptr;
    // Repeats while characters wait to go out; a test's ManualTimeline can drive it.
    std::unique_ptr<platform::Timer> timerPacing;
    QGroupBox *frameBaudRate = nullptr;
    std::array<QRadioButton *, 8> optBaudRate{};
    QButtonGroup *optBaudRateGroup = nullptr;
    CrossPlatform::SerialPortPtr sp;
    QPlainTextEdit *txtToSend = nullptr;
    QPushButton *btnSend = nullptr;
    // 2 is "Input Buffer...", 1 "Output Buffer..."; 0 is not used.
    std::array<QLabel *, 3> lblgeneric{};

    // Characters still to be sent, one per pacing tick, oldest first; line breaks already CR.
    QString txFifo;

    // Menu items of the shared menu bar, found by name.
    QAction *OptionsMenu() const;
    QAction *OptionsAddCrOnSend() const;
    QAction *OptionsAdd5msDelay() const;
    QAction *RefreshMenu() const;
    QAction *EditMenu() const;
    QAction *EditCopyInputBuffer() const;
    QAction *UntitledMenu0() const;
    QAction *EditClearInputBuffer() const;
    QAction *FileMenu() const;
    QAction *FileClose() const;

    // Control handlers.
    void btnClose_Action();
    void timerPacing_Action();
    void optBaudRate_Action(QAbstractButton *button);
    void sp_DataAvailable();
    void btnSend_Action();

    // Shows one reception: the transformed text appended at the end, the pane trimmed, the
    // insertion point at the end. A reception of LF alone changes nothing.
    void Receive(const QByteArray &bytes);
    // The text a reception shows: each byte its Windows-1252 character, LF dropped, CR a line
    // break ("\n").
    static QString ReceivedText(const QByteArray &bytes);
    // The pane's length in characters, a line break counting one.
    int DisplayLength() const;
    // The pane's whole text with LF line breaks and every character as received (no-break
    // spaces stay).
    QString DisplayText() const;

    // Menu handlers; each reports the command handled. The two option handlers run after the
    // item's check mark has turned over, as choosing the item does.
    void Event_EnableMenuItems();
    bool _EditClearInputBuffer_Action();
    bool _EditCopyInputBuffer_Action();
    bool _FileClose_Action();
    bool _OptionsAdd5msDelay_Action();
    bool _OptionsAddCrOnSend_Action();
    bool _RefreshMenu_Action();

    // The most characters the pane holds after a reception before it is trimmed, how many a
    // trim removes, and the most bytes one reception takes from the port.
    static constexpr int kKeepAtMost = 8000;
    static constexpr int kTrimCount = 2000;
    static constexpr int kReadAtMost = 2000;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Esc and every other way a dialog ends come here, not always through closeEvent.
    void done(int result) override;
    void Event_Close();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();

    bool OpenSerialPort(int rate);
    void CloseSerialPort();
    void PollSerial();
    // The port's device has failed: the port is closed, the title and the pane say so; a rate
    // choice or Refresh tries again.
    void sp_LineLost();
    // The device the window opens: the settings' prefix and port name.
    QString PortDevice() const;
    // Shows a line of the window's own in the pane, apart from the received text.
    void ShowNotice(const QString &line);

    // The send box's text as it goes out, the CR of the option included.
    QString TextToSend() const;
    // Hands characters to the port; nothing happens while it is closed.
    void WriteToPort(QStringView chars);

    QMenuBar *menuBar = nullptr;
};
