#pragma once
// The debug window: the variables a running chip reports through its debug output, one row
// per variable with its value in decimal, hexadecimal and binary, refreshed as packets
// arrive, and the number of packets received in the title.
//
// Openers: construct, Open(), set the title and varNameList, SetVarNames(), exec(). The
// window opens its own port on App.usePortName and closes it on every way out (the Close
// button, the close box, Esc).

#include "app/SerialPortAccess.h"
#include "app/VarNameList.h"
#include "serial/DebugPacketDecoder.h"
#include "serial/DebugVariableTable.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

class KOVRINDebug : public QDialog
{
    Q_OBJECT
public:
    explicit KOVRINDebug(QWidget *parent = nullptr);
    ~KOVRINDebug() override;
    Q_DISABLE_COPY(KOVRINDebug)

    // Runs the window's open handler: texts, header, clock choice, Words box, port.
    void Open();

    // Builds the variable table for App.useKovrinType with the names of varNameList and
    // lists it; packets are decoded from then on.
    void SetVarNames();

    void App_Foreign();

    // The clock in MHz that a text such as "8MHz" names: 4, 8, 16, 32 or 64, else 4. A
    // fractional clock is truncated.
    static int GetMHz(const QString &text);

    // The user's variable names; may be null.
    VarNameListPtr varNameList;

    QTableWidget *lstVariables = nullptr;
    QPushButton *btnClose = nullptr;
    QComboBox *popMHz = nullptr;
    QCheckBox *chkDebugShowWords = nullptr;

    // The window's port; exposed for the tests of the serial line.
    const CrossPlatform::SerialPortPtr &port() const { return sp; }
    int sampleCount() const { return decoder.sampleCount(); }
    qsizetype bufferedBytes() const { return decoder.buffered(); }
    int GetBaudRate() const;

protected:
    virtual void Event_Open();
    virtual void Event_Close();
    void done(int result) override;

private:
    void lstVariables_SortColumn(int column);
    void sp_DataAvailable();
    void sp_Error(int error);
    void btnClose_Action();
    void popMHz_Change(int index);
    void chkDebugShowWords_Action(bool checked);

    bool OpenSerialPort(int baud);
    void CloseSerialPort();
    void PollSerial();

    void ShowVarNames();
    void ShowVarValue(int row, int size, int value);
    void ShowVarValues();
    void ApplyColumnWidths();
    void SetCountedTitle();

    const std::vector<DebugRow> &ShownRows() const;

    CrossPlatform::SerialPortPtr sp;
    DebugVariableTable table;
    DebugPacketDecoder decoder{table};
    QByteArray header;
    QString originalTitle;
    int baseBaudRate = 0;
    bool closed = false;
};
