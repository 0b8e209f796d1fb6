/*
 * Turns a port position (dk) into a port name, and that name into a device path taken from the
 * settings with a built-in default. It then writes bytes to the port. A serial port goes through
 * com_init, com_send and com_rest in that order; any other port is written as an existing file
 * opened for appending. The same path is used to build the cashier's failure message, and a
 * drawer's control text is turned into the bytes it denotes.
 */
#include "PosDevices.h"
#include "ComPort.h"
#include "DataFolder.h"
#include "PosReceipt.h"
#include <QFile>
#include <QRegularExpression>

namespace {
// A row's position is its dk, so the four LPT rows must stay ahead of the four COM rows for
// kFirstCom to hold.
const char* const kDefaults[][2] = {
    {"LPT1", "/dev/usb/lp0"}, {"LPT2", "/dev/lp0"}, {"LPT3", "/dev/usb/lp1"}, {"LPT4", "/dev/lp1"},
    {"COM1", "/dev/ttyS0"},   {"COM2", "/dev/ttyS1"}, {"COM3", "/dev/ttyUSB0"}, {"COM4", "/dev/ttyUSB1"},
};
// Position of COM1 in kDefaults; IsSerial, ComNumber and ComPortName all count from it.
constexpr int kFirstCom = 4;
}

const QStringList& PosDevices::Ports()
{
    static const QStringList ports = [] {
        QStringList l;
        for (const auto& d : kDefaults)
            l << QLatin1String(d[0]);
        return l;
    }();
    return ports;
}

QString PosDevices::PortName(int dk) { return dk >= 0 && dk < Ports().size() ? Ports()[dk] : QString(); }
bool PosDevices::IsSerial(int dk) { return dk >= kFirstCom && dk < Ports().size(); }
// dk 6 gives 6 - 4 + 1 = 3, that is COM3; any dk that is not serial gives 0.
int PosDevices::ComNumber(int dk) { return IsSerial(dk) ? dk - kFirstCom + 1 : 0; }
QString PosDevices::ComPortName(int number)
{
    // With eight ports the range is 1 to 4: number 2 gives PortName(5), which is "COM2".
    return number >= 1 && number <= Ports().size() - kFirstCom ? PortName(kFirstCom + number - 1) : QString();
}

QString PosDevices::DefaultDevicePath(const QString& port)
{
    // Matched without regard to case, so "com1" finds /dev/ttyS0; an unknown name gives an empty
    // path.
    for (const auto& d : kDefaults)
        if (port.compare(QLatin1String(d[0]), Qt::CaseInsensitive) == 0)
            return QLatin1String(d[1]);
    return {};
}

QString PosDevices::DevicePath(const QString& port)
{
    // An unknown port returns before the settings are read. The key is upper-cased, so "lpt1"
    // reads pos/LPT1. An entry of only blanks trims to empty, which Write treats as no device.
    const QString def = DefaultDevicePath(port);
    if (def.isEmpty())
        return {};
    return AppSettings::value(QStringLiteral("pos/") + port.toUpper(), def).toString().trimmed();
}

bool PosDevices::Write(int dk, int baud, const QByteArray& bytes)
{
    // com_rest runs whether or not the send succeeded, so the port is released after a failure
    // too.
    if (IsSerial(dk)) {
        com_init(ComNumber(dk), baud);
        const bool sent = com_send(bytes.constData(), int(bytes.size()));
        com_rest();
        return sent;
    }
    // A dk out of range gives no port name, hence no path, and the write returns false.
    const QString device = DevicePath(PortName(dk));
    if (device.isEmpty())
        return false;
    QFile f(device);
    // A printer that is not there is an error, not a new file beside the devices.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    // A short write counts as a failure, and so does a failed flush.
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    // close() writes out whatever is left, so the error state is checked after it.
    return written && f.error() == QFileDevice::NoError;
}

QString PosDevices::FailedText(const QString& opening, int dk, const QString& failure)
{
    const QString device = DevicePath(PortName(dk));
    return opening + (device.isEmpty() ? QString() : QStringLiteral("【") + device + QStringLiteral("】")) +
           QStringLiteral("，") + failure +
           QStringLiteral("\n请检查该设备是否存在、是否允许写入（打印到文件时，文件必须已经存在）。"
                          "各端口对应的设备在数据文件夹的 ylmobile.ini 中 [pos] 一节设置，例如 LPT1=/dev/usb/lp0。");
}

QByteArray PosDevices::ControlBytes(const QString& text)
{
    // Chr(27)+'p'+Chr(0)+Chr(60)+Chr(255), blanks allowed around the parts.
    static const QRegularExpression part(QStringLiteral(R"(^\s*(?:[Cc][Hh][Rr]\s*\(\s*(\d{1,3})\s*\)|'([^']*)')\s*)"));
    QByteArray out;
    qsizetype at = 0;
    // A blank text skips parsing and goes out as its own characters.
    bool notation = !text.trimmed().isEmpty();
    while (notation && at < text.size()) {
        const QRegularExpressionMatch m = part.match(QStringView(text).mid(at));
        if (!m.hasMatch()) {
            notation = false;
            break;
        }
        if (m.capturedLength(1) > 0) {
            const int code = m.captured(1).toInt();
            // The pattern admits up to three digits, so Chr(256) to Chr(999) end the notation
            // here.
            if (code > 255) {
                notation = false;
                break;
            }
            out.append(char(code));
        } else {
            // An empty quote '' matches but adds no bytes.
            out.append(PosReceipt::Gbk(m.captured(2)));
        }
        at += m.capturedLength(0);
        if (at < text.size()) {
            if (text[at] != QLatin1Char('+')) {
                notation = false;
                break;
            }
            ++at;
            if (at >= text.size())
                notation = false;   // a trailing +
        }
    }
    // A failure anywhere discards the bytes gathered so far: "Chr(27)+x" is sent as its nine
    // characters, not as byte 27 followed by anything.
    return notation ? out : PosReceipt::Gbk(text);
}
