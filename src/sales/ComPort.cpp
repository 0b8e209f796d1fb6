#include "ComPort.h"
#include "PosDevices.h"
#include <QElapsedTimer>
#include <QSerialPort>
#include <memory>

namespace {
// The bytes are small (a drawer command, a receipt); a device that takes none of
// them within this time counts as not there.
constexpr int kWriteTimeoutMs = 3000;

struct Port {
    std::unique_ptr<QSerialPort> serial;
    QString device;
};
Port& port()
{
    static Port p;
    return p;
}
}

void com_init(int number, int baud)
{
    com_rest();
    Port& p = port();
    p.device = PosDevices::DevicePath(PosDevices::ComPortName(number));
    if (p.device.isEmpty() || baud <= 0)
        return;
    auto serial = std::make_unique<QSerialPort>();
    serial->setPortName(p.device);
    if (!serial->open(QIODevice::WriteOnly))
        return;
    if (!serial->setBaudRate(baud) || !serial->setDataBits(QSerialPort::Data8) ||
        !serial->setParity(QSerialPort::NoParity) || !serial->setStopBits(QSerialPort::OneStop) ||
        !serial->setFlowControl(QSerialPort::NoFlowControl)) {
        serial->close();
        return;
    }
    p.serial = std::move(serial);
}

bool com_send(const char* text, int length)
{
    QSerialPort* serial = port().serial.get();
    if (!serial || !serial->isOpen() || length < 0 || (length > 0 && !text))
        return false;
    if (length == 0)
        return true;
    if (serial->write(text, length) != length)
        return false;
    QElapsedTimer t;
    t.start();
    while (serial->bytesToWrite() > 0) {
        const qint64 left = kWriteTimeoutMs - t.elapsed();
        if (left <= 0 || !serial->waitForBytesWritten(int(left)))
            return false;
    }
    return true;
}

void com_rest()
{
    Port& p = port();
    if (p.serial) {
        p.serial->close();
        p.serial.reset();
    }
}

bool ComPort::IsOpen() { return port().serial && port().serial->isOpen(); }
QString ComPort::Device() { return port().device; }
