#pragma once
// The ports of the receipt printer and the cash drawer. The settings offer eight
// ports, and `baseset`.`dk` keeps the position of the one chosen, which the
// receipt, the drawer key and the drawer test all read the same way:
//
//   dk   0     1     2     3     4     5     6     7     other
//        LPT1  LPT2  LPT3  LPT4  COM1  COM2  COM3  COM4  none chosen
//
// Each port is a device of this computer, kept in ylmobile.ini under "pos/<port>"
// so that the shop can point it at its own printer or adapter; a port without an
// entry takes its first value:
//
//   LPT1 /dev/usb/lp0   LPT2 /dev/lp0   LPT3 /dev/usb/lp1   LPT4 /dev/lp1
//   COM1 /dev/ttyS0     COM2 /dev/ttyS1 COM3 /dev/ttyUSB0   COM4 /dev/ttyUSB1
//
// A printer port is written as a file (appended to, so a plain file collects
// what was printed, but only one that already exists: a printer that is not
// there must not become a new file beside the devices); a serial port through
// com_init and com_send at the baud rate.
#include <QByteArray>
#include <QString>
#include <QStringList>

class PosDevices {
public:
    // The ports as the settings list them; a port's position is its dk.
    static const QStringList& Ports();
    static QString PortName(int dk);            // "" when none is chosen
    static bool IsSerial(int dk);               // COM1 to COM4
    static int ComNumber(int dk);               // 1 to 4 for COM1 to COM4, 0 otherwise
    static QString ComPortName(int number);     // "COM1" for 1; "" outside 1 to 4

    // The device of a port ("LPT1"), as ylmobile.ini keeps it; "" for no port.
    static QString DevicePath(const QString& port);
    static QString DefaultDevicePath(const QString& port);

    // Writes bytes to the port of dk; false when the device cannot be opened or
    // does not take them all. A serial port is released again afterwards.
    static bool Write(int dk, int baud, const QByteArray& bytes);

    // What the cashier is told when the port of dk failed: opening + "【device】，"
    // + failure, and a line on where the devices are set, as a printer port that
    // is missing, or a plain file that was never made, is the usual cause.
    // "未能打开LPT1端口【/dev/usb/lp0】，小票打印失败！…"
    static QString FailedText(const QString& opening, int dk, const QString& failure);

    // The bytes a drawer's control text stands for. The texts the settings offer
    // are written as the drawer's command, Chr(27)+'p'+Chr(0)+Chr(60)+Chr(255): a
    // text in that notation (Chr(n) with n up to 255 and quoted characters joined
    // by +) gives the bytes it denotes; any other text is sent character for
    // character (in the code page of the receipt).
    static QByteArray ControlBytes(const QString& text);
};
