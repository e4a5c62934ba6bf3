#pragma once
// The framework-level serial port: a system device attached by its path, the speed chosen by
// a speed index, raw 8 data bits, no parity, one stop bit and no flow control. The speed is
// applied when the port opens and again by Reset, so an open port changes its rate in place
// without the close and reopen that would toggle the modem lines.

#include <QSerialPort>
#include <QString>

// Where this platform's USB-serial adapters appear: the folder, the device-name stem and the
// kind, so the first adapter is /dev/ttyUSB0. The settings' port prefix is folder + "/" +
// stem ("/dev/tty"), a port name is kind + number ("USB0"), and the cable search lists
// stem + kind + "*" in the folder.
struct UsbSerialDevices {
    static constexpr const char *folder = "/dev";
    static constexpr const char *stem = "tty";
    static constexpr const char *kind = "USB";
};

class SerialDevice : public QSerialPort
{
    Q_OBJECT
public:
    enum class OpenResult { Opened, Failed, RateRefused };

    explicit SerialDevice(QObject *parent = nullptr);

    // The system port of a device path: an absolute path naming a character device. A
    // pseudo-terminal counts though the port listing leaves it out.
    static bool SystemPortExists(const QString &device);
    // The bit rate of a speed index: 0 300, 1 600, 2 1200, 3 1800, 4 2400, 5 3600, 6 4800,
    // 7 7200, 8 9600, 9 14400, 10 19200, 11 28800, 12 38400, 13 57600, 14 115200,
    // 15 230400; 0 for any other index.
    static int SpeedOfIndex(int index);

    // Attaches the port to a device path (taken whole; no lookup in the port listing).
    void AttachDevice(const QString &device);
    QString Device() const { return device; }

    int Baud() const { return baudIndex; }
    void setBaud(int index) { baudIndex = index; }

    // Opens the attached device and applies the speed; RateRefused leaves it closed.
    OpenResult Open();
    void Close();
    void ClearBreak();
    // Applies the current speed and framing to the open port; false when the device
    // refuses the rate (the port then stays open at its previous rate).
    bool Reset();
    // Hands buffered output to the device.
    void Flush();

protected:
    // Sets the bit rate of the port; false when the device refuses it. Rates outside the
    // POSIX set take the driver's custom-rate path.
    virtual bool setSpeed(int bitsPerSecond) { return setBaudRate(bitsPerSecond); }

private:
    bool ApplySettings();

    QString device;
    int baudIndex = 8;
};
