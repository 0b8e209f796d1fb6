#pragma once
// A pseudo-terminal pair standing in for a serial cash drawer or receipt printer:
// the program opens the slave side as its COM port, the test reads back from the
// master side what reached the device.
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

class PseudoTerminal {
public:
    PseudoTerminal()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        slave_ = QString::fromLocal8Bit(ptsname(master_));
        // Raw on the master side too: the bytes arrive as they were sent.
        termios t{};
        if (tcgetattr(master_, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(master_, TCSANOW, &t);
        }
        // Held open here, so that the program releasing its port does not hang the
        // line up before the test has read what was sent.
        hold_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal()
    {
        if (hold_ >= 0)
            ::close(hold_);
        if (master_ >= 0)
            ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return master_ >= 0 && !slave_.isEmpty(); }
    QString device() const { return slave_; }

    // What reached the device: every byte until nothing more comes for quietMs.
    QByteArray read(int quietMs = 200)
    {
        QByteArray out;
        char buf[4096];
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            const int n = ::poll(&p, 1, quietMs);
            if (n <= 0 || !(p.revents & POLLIN))
                break;
            const ssize_t got = ::read(master_, buf, sizeof buf);
            if (got <= 0)
                break;
            out.append(buf, got);
        }
        return out;
    }

private:
    int master_ = -1;
    int hold_ = -1;
    QString slave_;
};
