#include "Money.h"
#include <algorithm>
#include <charconv>
#include <cmath>

MoneyOverflow::MoneyOverflow() : std::overflow_error(text().toStdString()) {}

QString MoneyOverflow::text()
{
    return QStringLiteral("金额超出了系统能记录的范围！请检查单价、数量和金额。");
}

namespace {
int64_t checkedUnits(__int128 v)
{
    if (!Money::fits(v))
        throw MoneyOverflow();
    return int64_t(v);
}

// a / b rounded to the nearest integer, halves to even (b != 0).
int64_t divRoundEven(__int128 a, __int128 b)
{
    if (b == 0)
        throw MoneyOverflow();
    if (b < 0) { a = -a; b = -b; }
    __int128 q = a / b, r = a % b;
    if (r < 0) { r += b; --q; }        // floor division
    __int128 twice = r * 2;
    if (twice > b || (twice == b && (q & 1)))
        ++q;
    return checkedUnits(q);
}
}

namespace {
// A plain decimal text ([sign]digits[.digits]) rounded once, from all its
// digits, to places decimals: to four halves to even, as the books keep
// amounts; to fewer halves away from zero, as a shop shows and pays them.
// Gives ten-thousandths; false for text that is no plain decimal, or beyond
// Money::max() once rounded.
template <typename Char>
bool roundedUnits(const Char* p, const Char* end, int places, int64_t* units)
{
    bool neg = false;
    if (p != end && (*p == Char('-') || *p == Char('+')))
        neg = *p++ == Char('-');
    int64_t whole = 0, kept = 0;     // kept: the fraction's first `places` digits
    int keptDigits = 0, digits = 0, next = -1;
    bool point = false, sticky = false;
    for (; p != end; ++p) {
        const Char c = *p;
        if (c == Char('.') && !point) {
            point = true;
            continue;
        }
        if (c < Char('0') || c > Char('9'))
            return false;
        const int d = int(c - Char('0'));
        ++digits;
        if (!point) {
            if (whole > Money::MaxUnits / Money::Scale)
                return false;
            whole = whole * 10 + d;
        } else if (keptDigits < places) {
            kept = kept * 10 + d;
            ++keptDigits;
        } else if (next < 0) {
            next = d;
        } else if (d != 0) {
            sticky = true;
        }
    }
    if (digits == 0)
        return false;
    int64_t step = Money::Scale;     // ten-thousandths per unit of the last place kept
    for (int i = 0; i < places; ++i)
        step /= 10;
    while (keptDigits < places) {
        kept *= 10;
        ++keptDigits;
    }
    int64_t n = whole * (Money::Scale / step) + kept;
    const bool up = places == Money::UnitPlaces ? next > 5 || (next == 5 && (sticky || (n & 1))) : next >= 5;
    if (up)
        ++n;
    if (n > Money::MaxUnits / step)
        return false;
    *units = neg ? -n * step : n * step;
    return true;
}
}

Money Money::fromDouble(double d, int places)
{
    if (!std::isfinite(d))
        return Money();
    const double scaled = d * Scale;
    if (!(std::fabs(scaled) <= double(MaxUnits)))
        throw MoneyOverflow();
    // Amounts read back from the books are whole ten-thousandths already: their
    // scaled value lies next to a whole number, far from any half, so rounding
    // their digits to four decimals gives that number. Lists sum and show
    // thousands of them, so they skip the digits. To fewer places that number
    // rounds as the digits do, unless it lies on a half of the last place
    // kept: there the digits decide (1.00499999999 is next to 1.0050 but
    // below half a fen, 1.005 on it).
    const double whole = std::nearbyint(scaled);
    if (std::fabs(scaled - whole) <= 1e-6 && places >= 0 && places <= UnitPlaces) {
        const int64_t units = int64_t(whole);
        if (places == UnitPlaces)
            return fromUnits(units);
        static constexpr int64_t kStep[] = {10000, 1000, 100, 10};   // ten-thousandths per last place kept
        const int64_t step = kStep[places];
        const int64_t kept = units / step, rest = units % step;     // rest carries the sign
        if (2 * rest != step && 2 * rest != -step)
            return fromUnits((2 * rest > step ? kept + 1 : 2 * rest < -step ? kept - 1 : kept) * step);
    }
    // Below a ten-thousandth of a fen nothing rounds away from 0 (and the
    // digits of such a value would be long).
    if (std::fabs(d) < 1e-6)
        return Money();
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    int64_t units = 0;
    if (r.ec != std::errc() || !roundedUnits(buf, static_cast<const char*>(r.ptr), places, &units))
        throw MoneyOverflow();
    return fromUnits(units);
}

Money Money::fromVariant(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Money();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return fromInt(v.toLongLong());
    case QMetaType::QString: {
        bool ok = false;
        Money m = parse(v.toString().trimmed(), &ok);
        return ok ? m : Money();
    }
    default:
        return fromDouble(v.toDouble());
    }
}

Money Money::parse(const QString& text, bool* ok, int places)
{
    if (ok)
        *ok = false;
    int64_t units = 0;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    if (!roundedUnits(p, p + text.size(), places, &units))
        return Money();
    if (ok)
        *ok = true;
    return fromUnits(units);
}

QString Money::text() const
{
    const int64_t a = v_ < 0 ? -v_ : v_;
    QString s = QString::number(a / Scale);
    int64_t f = a % Scale;
    if (f) {
        QString fs = QStringLiteral("%1").arg(f, 4, 10, QLatin1Char('0'));
        while (fs.endsWith(u'0')) fs.chop(1);
        s += u'.' + fs;
    }
    return v_ < 0 ? u'-' + s : s;
}

Money Money::fen() const { return fromUnits(fenCount(v_) * 100); }

Money Money::fenOfQuotient(__int128 numerator, __int128 denominator)
{
    const __int128 perFen = denominator * (Scale / 100);
    __int128 fen = numerator / perFen;
    const __int128 rest = numerator % perFen;   // carries the sign of numerator
    if (2 * (rest < 0 ? -rest : rest) >= perFen)
        fen += rest < 0 ? -1 : 1;
    if (!fits(fen * (Scale / 100)))
        throw MoneyOverflow();
    return fromUnits(int64_t(fen * (Scale / 100)));
}

QString Money::text2() const
{
    char16_t buf[Text2Size];
    return QString(reinterpret_cast<const QChar*>(buf), text2(buf));
}

int Money::text2(char16_t* out) const
{
    // Written digit by digit: a printed list of a million lines asks for
    // this twice a line.
    const int64_t c = fenCount(v_);
    uint64_t a = c < 0 ? uint64_t(0) - uint64_t(c) : uint64_t(c);
    char16_t buf[Text2Size];
    char16_t* const end = buf + Text2Size;
    char16_t* p = end;
    *--p = char16_t(u'0' + a % 10);
    a /= 10;
    *--p = char16_t(u'0' + a % 10);
    a /= 10;
    *--p = u'.';
    do {
        *--p = char16_t(u'0' + a % 10);
        a /= 10;
    } while (a);
    if (c < 0)
        *--p = u'-';
    const int n = int(end - p);
    std::copy(p, end, out);
    return n;
}

Money Money::operator*(int64_t n) const
{
    return fromUnits(checkedUnits(__int128(v_) * n));
}

Money Money::operator*(Money o) const
{
    return fromUnits(divRoundEven(__int128(v_) * o.v_, Scale));
}

Money Money::operator/(Money o) const
{
    return fromUnits(divRoundEven(__int128(v_) * Scale, o.v_));
}

Money Money::operator/(int64_t n) const
{
    return fromUnits(divRoundEven(v_, n));
}

Money MoneyValue(const QString& text)
{
    bool ok = false;
    Money m = Money::parse(text.trimmed(), &ok);
    return ok ? m : Money();
}
