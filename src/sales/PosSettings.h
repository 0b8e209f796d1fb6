#pragma once
// The receipt and cash-drawer settings of the counter, kept in the settings row
// `baseset`: the port (dk, numbered as PosDevices lists the ports), the baud rate
// of a serial drawer (btl), the drawer's control text (kzf), whether the drawer
// opens after each printed receipt (ismoneybox), and the receipt's title and two
// closing lines.
#include "DocumentProblem.h"
#include <QString>
#include <optional>

struct PosSettings {
    int dk = -1;
    int btl = 9600;
    QString kzf;
    bool ismoneybox = false;
    QString printtitle, printend1, printend2;

    static PosSettings Read();
    // Stores every field, texts trimmed.
    void Write() const;

    // The baud rate as typed; nullopt when it is no whole number above 0.
    static std::optional<int> BaudRate(const QString& text);
    // "波特率必须是大于0的整数！": a baud rate that is no whole number is refused.
    static DocumentProblem BadBaudRate();
};
