#include "CashDrawer.h"
#include "ComPort.h"
#include "MessageService.h"
#include "PosDevices.h"

namespace {
const QString kRemind = QStringLiteral("提醒");
}

QString CashDrawer::NoPortText()
{
    return QStringLiteral("没有设置小票、钱箱端口！请在“钱箱、小票POS设置”中选择端口。");
}

bool CashDrawer::Open(int dk, int baud, const QString& controlText, Caller caller, const QString& portText)
{
    const QString port = caller == Caller::Test ? portText : PosDevices::PortName(dk);
    const QString failure = QStringLiteral("钱箱打开失败！");
    const QString failed = PosDevices::FailedText(QStringLiteral("未能打开") + port + QStringLiteral("端口"), dk, failure);
    const QByteArray bytes = PosDevices::ControlBytes(controlText);
    if (PosDevices::IsSerial(dk)) {
        com_init(PosDevices::ComNumber(dk), baud);
        const bool sent = com_send(bytes.constData(), int(bytes.size()));
        if (sent && caller != Caller::Checkout)
            MessageBox(QStringLiteral("开钱箱指令发送成功！"), kRemind, Mb::Ok | Mb::IconInformation);
        else if (!sent)
            MessageBox(caller == Caller::Test ? failed
                                              : PosDevices::FailedText(QStringLiteral("未能打开串口"), dk, failure),
                       kRemind, Mb::Ok | Mb::IconWarning);
        return sent;
    }
    if (PosDevices::PortName(dk).isEmpty() && caller != Caller::Test) {
        MessageBox(NoPortText(), kRemind, Mb::Ok | Mb::IconWarning);
        return false;
    }
    // The test writes only to the device kept for the chosen port, never to a
    // text typed into the box.
    const bool written = PosDevices::Write(dk, baud, bytes);
    if (!written)
        MessageBox(failed, kRemind, Mb::Ok | Mb::IconWarning);
    return written;
}
