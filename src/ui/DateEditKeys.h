#pragma once
// The keys of every date and time edit of the program, watched once at start.
//
// Tab and Shift+Tab go to the next or previous field of the window, as in
// every other edit: Qt's own date edit steps through year, month and day on
// Tab instead, and a clerk who tabs on from 入职日期 types the base pay into
// the date. Enter leaves the field as in other edits already (the date edit
// passes it on to the form).
//
// What is typed into the edit is read as a whole (TypedDate): 2026-03-01,
// 2026-3-1 or 20260301 enters that date wherever the cursor stood, however the
// focus came in; digits typed into one field change that field. Qt reads each
// key into the field under the cursor and moves on by its own rules, so the
// same keys gave 2026-12-03 or 2026-12-20, saved without a word. A month or
// year typed over a day it lacks brings the day to that month's last. While
// the typing does not read as a date the edit shows its date from before; a
// key that no more typing could make a date of (a letter among them) is
// refused with a beep and dropped, and the keys after it are read as if it had
// not been typed. The
// arrow keys and the calendar work as before; any of them, a click or leaving
// the edit begins the next typing afresh, and Backspace takes back the last key
// taken.
#include "TypedDate.h"
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

class QDateTimeEdit;
class QKeyEvent;
class QWidget;

class DateEditKeys : public QObject {
    Q_OBJECT
public:
    // Watches every date and time edit of the program (installed once, at start).
    static void install();
    // The widget Tab (next) or Shift+Tab leaves from for, skipping what cannot
    // take the focus; nullptr when there is none.
    static QWidget* NextField(QWidget* from, bool next);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using QObject::QObject;
    bool typed(QDateTimeEdit* edit, QKeyEvent* k);
    // What the typing so far reads as in the edit.
    TypedDate::Reading reading(const QDateTimeEdit* edit) const;
    // Shows the date typed, or the date from before while there is none.
    void show(QDateTimeEdit* edit);

    // The typing under way, in the one edit that has the focus.
    QPointer<QDateTimeEdit> edit_;
    QString typed_;
    QDateTime was_;      // the edit's value before it
    int from_ = 0;       // the field the cursor was in when it began
    QDateTime shown_;    // the value the edit was left with after the last key
};
