#include "TypedDate.h"

namespace {
bool isTypedDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
}

bool TypedDate::isSeparator(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char(':')
        || c == QLatin1Char(' ');
}

TypedDate::TypedDate(QStringView format)
{
    QString between;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype n = 1;
        while (i + n < format.size() && format[i + n] == c)
            ++n;
        Field f{Part::Year, 2, Join::None};
        if (c == QLatin1Char('y') && n == 4)
            f = {Part::Year, 4, Join::None};
        else if (c == QLatin1Char('M') && n <= 2)
            f.part = Part::Month;
        else if (c == QLatin1Char('d') && n <= 2)
            f.part = Part::Day;
        else if ((c == QLatin1Char('H') || c == QLatin1Char('h')) && n <= 2)
            f.part = Part::Hour;
        else if (c == QLatin1Char('m') && n <= 2)
            f.part = Part::Minute;
        else if (c == QLatin1Char('s') && n <= 2)
            f.part = Part::Second;
        else if (c.isLetter() || c == QLatin1Char('\'') || !isSeparator(c)) {
            fields_.clear();   // a name, a two-digit year, AM/PM, quoted text: not ours to read
            return;
        } else {
            between += format.mid(i, n);
            i += n;
            continue;
        }
        if (fields_.isEmpty() && !between.isEmpty())
            return;
        if (between.contains(QLatin1Char(':')))
            f.join = Join::Time;
        else if (between.contains(QLatin1Char('-')) || between.contains(QLatin1Char('/'))
                 || between.contains(QLatin1Char('.')))
            f.join = Join::Date;
        else if (!between.isEmpty())
            f.join = Join::Blank;
        between.clear();
        fields_ << f;
        if (f.part == Part::Year || f.part == Part::Month || f.part == Part::Day)
            wholeDate_ = int(fields_.size());
        i += n;
    }
    if (!between.isEmpty())
        fields_.clear();
    if (wholeDate_ == 0)
        wholeDate_ = int(fields_.size());
}

TypedDate::Reading TypedDate::read(QStringView typed, int from, const QDateTime& was, const QDateTime& min,
                                   const QDateTime& max) const
{
    if (from < 0 || from >= fields_.size())
        from = 0;
    // From the first field a date may be typed in part ("2026" changes the
    // year); typed elsewhere, only a whole date is read from the first field.
    const Reading whole = readFields(typed, 0, from == 0 ? 1 : wholeDate_, was, min, max);
    if (from == 0 || whole.result == Result::Read)
        return whole;
    const Reading here = readFields(typed, from, from + 1, was, min, max);
    if (here.result == Result::Read)
        return here;
    Reading r;
    r.nextField = from;
    r.result = whole.result == Result::Incomplete || here.result == Result::Incomplete ? Result::Incomplete
                                                                                          : Result::Unreadable;
    return r;
}

TypedDate::Reading TypedDate::readFields(QStringView typed, int first, int required, const QDateTime& was,
                                         const QDateTime& min, const QDateTime& max) const
{
    int value[6] = {was.date().year(), was.date().month(), was.date().day(),
                    was.time().hour(),  was.time().minute(), was.time().second()};
    Reading r;
    r.nextField = first;
    const auto unreadable = [&] {
        r.result = Result::Unreadable;
        return r;
    };
    bool incomplete = false;   // a field typed in part that does not read yet
    bool open = false;         // the last field typed may still take digits
    bool dayTyped = false;
    int i = first;
    qsizetype pos = 0;
    while (pos < typed.size()) {
        if (i >= fields_.size())
            return unreadable();
        const Field& f = fields_[i];
        int v = 0, digits = 0;
        while (pos < typed.size() && digits < f.width && isTypedDigit(typed[pos])) {
            v = v * 10 + (typed[pos].unicode() - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0)
            return unreadable();   // a separator where a number belongs
        bool closed = digits == f.width;
        if (pos < typed.size() && !isTypedDigit(typed[pos])) {
            // The separator typed must be of the kind the form shows there.
            if (i + 1 >= fields_.size())
                return unreadable();
            const QChar c = typed[pos];
            const Join want = fields_[i + 1].join;
            const bool kind = (want == Join::Date && (c == '-' || c == '/' || c == '.'))
                || (want == Join::Time && c == ':') || (want == Join::Blank && c == ' ');
            if (!kind)
                return unreadable();
            ++pos;
            closed = true;
        }
        int low = 0, high = 59;
        switch (f.part) {
        case Part::Year: low = 1; high = 9999; break;
        case Part::Month: low = 1; high = 12; break;
        case Part::Day: low = 1; high = 31; dayTyped = true; break;
        case Part::Hour: high = 23; break;
        default: break;
        }
        const bool fits = v >= low && v <= high && (f.part != Part::Year || digits == 4);
        if (!fits) {
            if (closed)
                return unreadable();
            incomplete = true;
        }
        value[int(f.part)] = v;
        open = !closed;
        ++i;
    }
    r.nextField = open ? i - 1 : std::min(i, int(fields_.size()) - 1);
    if (incomplete || i < required) {
        r.result = Result::Incomplete;
        return r;
    }
    QDate date(value[0], value[1], value[2]);
    if (!date.isValid() && !dayTyped) {
        // A month or year typed over a day it lacks (04 over 2026-01-31, 2025
        // over 2024-02-29) is that month or year: the day goes back to its last.
        const QDate first(value[0], value[1], 1);
        if (first.isValid() && value[2] > first.daysInMonth())
            date = QDate(value[0], value[1], first.daysInMonth());
    }
    const QTime time(value[3], value[4], value[5]);
    QDateTime v = was;
    v.setDate(date);
    v.setTime(time);
    if (!date.isValid() || !v.isValid() || v < min || v > max) {
        // 2026-02-30 stays wrong whatever follows; a year or month outside the
        // edit's range may be mended by what comes next.
        r.result = open || !dayTyped ? Result::Incomplete : Result::Unreadable;
        return r;
    }
    r.result = Result::Read;
    r.value = v;
    return r;
}
