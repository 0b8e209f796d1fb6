#pragma once
// The cash drawer on a serial port, driven by the three calls the counter has
// always made: open the port, send the drawer's command, release the port.
//
//   com_init(port, baud)   opens COM<port> (1 to 4) at the baud rate, eight data
//                          bits, no parity, one stop bit, no flow control; a port
//                          opened before is released first. Whether it opened
//                          shows only in com_send.
//   com_send(text, length) sends length bytes of text (NULs included) on the
//                          port com_init opened; true when all of them went out.
//   com_rest()             releases the port; nothing happens when none is open.
//
// The device of COM1 to COM4 is the one kept for it in ylmobile.ini (PosDevices).
#include <QString>

void com_init(int port, int baud);
bool com_send(const char* text, int length);
void com_rest();

class ComPort {
public:
    // Whether com_init opened a port that com_rest has not released yet.
    static bool IsOpen();
    // The device com_init opened or tried to open last ("/dev/ttyS0").
    static QString Device();
};
