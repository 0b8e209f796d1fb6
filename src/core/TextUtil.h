#pragma once
// Text conversions the windows share: dates as "yyyy-MM-dd" whatever the
// computer's locale, trimming as the shop's names are stored, and the like.
#include <QDate>
#include <QString>
#include <functional>

QString DateText(const QDate& d);                  // "yyyy-MM-dd"
QDate DateFromText(const QString& s);              // invalid unless exactly a valid "yyyy-MM-dd"
QString MonthText(const QDate& d);                 // "yyyy-MM"
QString StampText(const QDateTime& t);             // "yyyy-MM-dd  HH:mm:ss" (two blanks)
QString Substring(const QString& s, int start, int count); // start is 1-based
QString TrimBlanks(const QString& s);              // trims blanks and control characters at both ends
bool IsDigitsOnly(const QString& s);               // non-empty, ASCII digits only

// The hourglass while a long operation runs; put back when the scope ends.
class WaitCursor {
public:
    // What shows and hides the hourglass (the windows register it at start).
    static void setIndicator(std::function<void(bool)> show);
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
private:
    bool set_ = false;
};
