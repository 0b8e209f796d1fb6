#include "Money.h"
#include <algorithm>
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

Money Money::fromDouble(double d)
{
    if (!std::isfinite(d))
        return Money();
    // Scale, then round halves to even; nearbyint follows the default rounding mode (to nearest even).
    // A value such as 0.00005 held as 4.9999e-5 is first brought to 12 significant digits so
    // that what the user typed, not its binary neighbour, decides the rounding.
    const double scaled = d * Scale;
    if (!(std::fabs(scaled) <= double(MaxUnits)))
        throw MoneyOverflow();
    // Amounts read back from the books are whole ten-thousandths already: their
    // scaled value lies next to a whole number, which the cleaning below would
    // give as well. Lists sum thousands of them, so they skip the text round trip.
    const double whole = std::nearbyint(scaled);
    if (std::fabs(scaled - whole) <= 1e-6)
        return fromUnits(int64_t(whole));
    const double cleaned = QString::number(scaled, 'g', 15).toDouble();
    return fromUnits(int64_t(std::nearbyint(cleaned)));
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

Money Money::parse(const QString& text, bool* ok)
{
    if (ok) *ok = false;
    QString t = text;
    if (t.isEmpty())
        return Money();
    bool neg = false;
    int i = 0;
    if (t[0] == u'-' || t[0] == u'+') { neg = t[0] == u'-'; i = 1; }
    int64_t whole = 0, frac = 0;
    int fracDigits = 0, digits = 0;
    bool point = false, roundUpHalf = false, sticky = false;
    int roundDigit = -1;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && !point) { point = true; continue; }
        if (!c.isDigit() || c.unicode() > 127) return Money();
        const int d = c.unicode() - '0';
        ++digits;
        if (!point) {
            if (whole > MaxUnits / Scale) return Money();
            whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d; ++fracDigits;
        } else if (roundDigit < 0) {
            roundDigit = d;
        } else if (d != 0) {
            sticky = true;
        }
    }
    if (digits == 0) return Money();
    while (fracDigits < 4) { frac *= 10; ++fracDigits; }
    int64_t units = whole * Scale + frac;
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (units & 1))))
        roundUpHalf = true;
    if (roundUpHalf) ++units;
    if (units > MaxUnits) return Money();
    if (ok) *ok = true;
    return fromUnits(neg ? -units : units);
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
