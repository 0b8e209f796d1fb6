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
// Trims blanks and control characters at both ends: ASCII blanks and also the
// full-width blank "　" of a Chinese input method and the other Unicode spaces,
// so that a name typed as blanks only is empty.
QString TrimBlanks(const QString& s);
// A typed text as the tables store it: trimmed as above, and '' rather than
// NULL (every text column is NOT NULL, and a null text would bind NULL, which
// the columns refuse and no row matches).
QString StoredText(const QString& s);
// Whether the text holds a control character anywhere (a line break, a tab, a
// NUL pasted from elsewhere); names must not.
bool HasControlChars(const QString& s);
bool IsDigitsOnly(const QString& s);               // non-empty, ASCII digits only
// The full-width letters, digits and signs (U+FF01 to U+FF5E, what a Chinese input
// method types in its full-width mode, a scanner behind it too) in their ordinary
// forms; every other character stays as it is.
QString NarrowText(const QString& s);
// The ordinary letters, digits and signs in their full-width forms: how text typed
// in the full-width mode was kept before it was narrowed.
QString WideText(const QString& s);

// A file's or a folder's name (or a value naming one) as the shop's messages
// show it: 【/path/name】.
QString ShownPath(const QString& path);
// The detail line of a message about a failure the system gave the errno err for.
QString SystemDetail(int err);

// Which serials name the same phone: the one rule the books hold to wherever they
// compare serials (the dialogs' checks, the saves, every look-up in stock, every
// search by a serial or part of one, the books check, and the database's
// serial_key() that the serials' indexes are built on). Two serials are the same
// when their keys are equal: the serial without its invisible characters (the
// Unicode format characters, category Cf: U+200B and the other zero-width
// characters, U+FEFF, U+00AD, the direction marks, as a web page or a CSV file
// hands them over with a pasted serial), trimmed (TrimBlanks), its full-width
// forms narrowed (NarrowText), its accents composed as one (Unicode's canonical
// equivalence: é typed as e and U+0301 is é) and its case folded in full
// Unicode, each character to one character (Unicode's simple case folding). So
// É1 and é1, ΑΒ1 and αβ1, ЖК1 and жк1, ＡＢＣ１ and abc1 are each one serial;
// ß and SS are two.
QString SerialKey(const QString& serial);
// Which rule SerialKey follows, with the Unicode tables it reads: changes
// whenever a key it gives may change (a change of the rule, or a Qt whose
// Unicode is newer). The books record it beside the indexes built on the keys.
int SerialKeyVersion();
bool SameSerial(const QString& a, const QString& b);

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
