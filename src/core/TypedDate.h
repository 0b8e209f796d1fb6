#pragma once
// A date, or a date and time, typed into a date edit, read in the form the edit
// shows it ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss"): with its separators, where a
// month, day or time field may have one digit or two ("2026-3-1"), or without
// them, every field at its full width ("20260301"). The year is always given
// whole. What is typed is read from the first field of the form, or from the
// field the cursor was in when the typing began ("15" on the day, "3-15" from
// the month): so a whole date enters that date wherever the cursor was, and
// typing into one field changes that field; a month or year typed over a day
// it lacks (04 over 2026-01-31, 2025 over 2024-02-29) brings the day to that
// month's last. What cannot be read gives no value at all, never a date made
// of the typing and the fields it missed.
#include <QDateTime>
#include <QList>
#include <QStringView>

class TypedDate {
public:
    // The fields of a display format made only of numbers and separators;
    // none for any other format (names of months or days, two-digit years,
    // AM/PM), which the edit keeps reading its own way.
    explicit TypedDate(QStringView displayFormat);
    bool readable() const { return !fields_.isEmpty(); }

    // A separator a date or time can be typed with ("-", "/", ".", ":", blank).
    static bool isSeparator(QChar c);

    enum class Result {
        Read,        // value holds the typed date
        Incomplete,  // more typing may make it a date: nothing entered yet
        Unreadable   // no more typing makes it a date
    };
    struct Reading {
        Result result = Result::Incomplete;
        QDateTime value;
        int nextField = 0;   // where the cursor goes on: the field after the last typed, or that field while it may take more digits
    };
    // typed: everything typed since the typing began; from: the field the
    // cursor was in then; was: the value before it; the value read lies
    // within [min, max]. A field not typed keeps its value from was.
    Reading read(QStringView typed, int from, const QDateTime& was, const QDateTime& min,
                 const QDateTime& max) const;

private:
    enum class Part { Year, Month, Day, Hour, Minute, Second };
    enum class Join { None, Date, Time, Blank };   // the kind of separator in front of a field
    struct Field {
        Part part;
        int width;
        Join join;
    };
    Reading readFields(QStringView typed, int first, int required, const QDateTime& was, const QDateTime& min,
                       const QDateTime& max) const;
    QList<Field> fields_;
    int wholeDate_ = 0;   // fields a whole date takes from the first: up to the last field of the date
};
