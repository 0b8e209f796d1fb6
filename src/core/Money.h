#pragma once
// Money on exact ten-thousandths of a yuan, the way the shop's books have always
// been kept: sums and differences are exact, products and quotients round to the
// nearest ten-thousandth with halves to even, and a value read from floating
// point or typed is rounded the same way. Stored as REAL rounded to 4 decimals.
//
// A typed text or a double is rounded once, from its own exact digits, to what
// is kept or shown: to four decimals where the books keep four, to the fen
// where money changes hands. Rounding it to four decimals first and then to the
// fen would round twice (1.00495 would become 1.0050 and then 1.01).
//
// Money to the fen has one rule, for what is shown as for what changes hands:
// halves away from zero, as a shop rounds (fen, text2). An amount shown to the
// fen is the amount that is paid, so a difference of two amounts shown is the
// difference that is asked.
//
// The books store money as REAL; a value read back is taken to 15 significant
// digits, so amounts are exact below 10^11 yuan. Every operation whose result
// lies beyond Money::max() throws MoneyOverflow instead of wrapping, and so
// does a division by zero.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <compare>
#include <stdexcept>

class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow();
    // The message in the shop's words, for a message box.
    static QString text();
};

class Money {
public:
    static constexpr int64_t Scale = 10000;
    // The largest amount the books hold exactly, in ten-thousandths
    // (99,999,999,999.9999 yuan).
    static constexpr int64_t MaxUnits = INT64_C(999999999999999);
    static constexpr Money max() { Money m; m.v_ = MaxUnits; return m; }

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t tenThousandths) { return checked(tenThousandths); }
    static constexpr Money fromInt(int64_t yuan)
    {
        if (yuan > MaxUnits / Scale || yuan < -(MaxUnits / Scale))
            throw MoneyOverflow();
        return checked(yuan * Scale);
    }
    // Whether a product or sum would stay within Money::Max (no exception).
    static bool fits(__int128 units) { return units <= MaxUnits && units >= -MaxUnits; }
    // The decimals a value is rounded to: four as the books keep amounts, two
    // (whole fen) as money changes hands.
    static constexpr int UnitPlaces = 4;
    static constexpr int FenPlaces = 2;
    // A double by its own digits (the shortest decimal text that reads back as
    // the same double: 0.1 + 0.2 is 0.30000000000000004, 1.005 is 1.005),
    // rounded once to places decimals (0 to 4): to four halves to even, to fewer
    // halves away from zero as fen() rounds. Not finite reads 0; throws
    // MoneyOverflow beyond max().
    static Money fromDouble(double d, int places = UnitPlaces);
    static Money fromVariant(const QVariant& v); // a database value; null or text that is no number reads 0
    // Parses plain decimal text ("1999", "1999.5", "-0.25"), rounded once from
    // all its digits to places decimals as fromDouble rounds; ok=false for
    // anything else and for an amount beyond max() once rounded.
    static Money parse(const QString& text, bool* ok = nullptr, int places = UnitPlaces);

    constexpr int64_t units() const { return v_; }
    double toDouble() const { return double(v_) / Scale; }
    QVariant toVariant() const { return QVariant(toDouble()); } // for binding into SQL
    bool isZero() const { return v_ == 0; }

    // Plain decimal text: no separators, no trailing zeros, no point for whole values.
    QString text() const;
    // Two decimals, as labels, lists and printed memos show money: the amount
    // to the fen as fen() makes it (0.125 shows 0.13).
    QString text2() const;
    // The same written into out, which holds at least Text2Size units; returns
    // how many it wrote (a printed list writes a million without a QString each).
    static constexpr int Text2Size = 24;
    int text2(char16_t* out) const;
    // What changes hands (a line's amount, a due, a commission) is whole fen,
    // rounded as a shop rounds: halves away from zero. Throws MoneyOverflow
    // beyond max().
    Money fen() const;
    // The exact quotient numerator / denominator, in ten-thousandths, as whole
    // fen rounded the same way, once (a product of amounts and rates worked out
    // whole); denominator above 0. Throws MoneyOverflow beyond max().
    static Money fenOfQuotient(__int128 numerator, __int128 denominator);

    // Within Max, the sum or difference of two amounts cannot overflow int64.
    constexpr Money operator+(Money o) const { return checked(v_ + o.v_); }
    constexpr Money operator-(Money o) const { return checked(v_ - o.v_); }
    constexpr Money operator-() const { return checked(-v_); }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    Money operator*(int64_t n) const;            // e.g. a price times a quantity
    Money operator*(Money o) const;              // rounded, halves to even
    Money operator/(Money o) const;              // rounded, halves to even; o must not be zero
    Money operator/(int64_t n) const;            // rounded, halves to even; n must not be zero
    constexpr auto operator<=>(const Money&) const = default;

private:
    // The amount in whole fen, halves away from zero (no range check).
    static constexpr int64_t fenCount(int64_t units)
    {
        const int64_t whole = units / 100, rest = units % 100;   // rest carries the sign
        return rest >= 50 ? whole + 1 : rest <= -50 ? whole - 1 : whole;
    }
    static constexpr Money checked(int64_t units)
    {
        if (units > MaxUnits || units < -MaxUnits)
            throw MoneyOverflow();
        Money m;
        m.v_ = units;
        return m;
    }
    int64_t v_ = 0;
};

inline Money operator*(int64_t n, Money m) { return m * n; }

// The plain decimal text of a money value (1999 for 1999.00, 1999.5 for 1999.50).
inline QString MoneyText(Money m) { return m.text(); }
// Reads such a text back; text that is no number reads 0.
Money MoneyValue(const QString& text);
