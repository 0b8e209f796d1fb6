#pragma once
// Opening the cash drawer: its control text sent to the drawer's port (PosDevices),
// with what each caller tells the cashier.
//
//   caller     serial port sent      serial port failed             printer port failed
//   Key (F9)   "开钱箱指令发送成功！"  "未能打开串口【…】，钱箱打开失败！" "未能打开" + port + "端口【…】，钱箱打开失败！"
//   Checkout   nothing               "未能打开串口【…】，钱箱打开失败！" the same
//   Test       "开钱箱指令发送成功！"  "未能打开" + port + "端口【…】，…"  the same
//
// Each failure names the port's device and where it is set (PosDevices::FailedText).
// Nothing is shown when a printer port took the text. The key and the checkout
// with no port chosen say so ("没有设置小票、钱箱端口！…").
#include <QString>

class CashDrawer {
public:
    enum class Caller { Key, Checkout, Test };
    // Sends the control text to the port of dk at the baud rate; shows the caller's
    // messages. portText names the port in the test's messages (the box's text).
    // True when the drawer got its command.
    static bool Open(int dk, int baud, const QString& controlText, Caller caller, const QString& portText = {});
    static QString NoPortText();
};
