#pragma once
// Money on exact ten-thousandths of a yuan, the way the shop's books have always
// been kept: sums and differences are exact, products and quotients round to the
// nearest ten-thousandth with halves to even, and a value read from floating
// point is rounded the same way. Stored as REAL rounded to 4 decimals.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <compare>

class Money {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t tenThousandths) { Money m; m.v_ = tenThousandths; return m; }
    static constexpr Money fromInt(int64_t yuan) { return fromUnits(yuan * Scale); }
    static Money fromDouble(double d);           // rounded to 4 decimals, halves to even
    static Money fromVariant(const QVariant& v); // a database value; null or text that is no number reads 0
    // Parses plain decimal text ("1999", "1999.5", "-0.25"); ok=false for anything else.
    static Money parse(const QString& text, bool* ok = nullptr);

    constexpr int64_t units() const { return v_; }
    double toDouble() const { return double(v_) / Scale; }
    QVariant toVariant() const { return QVariant(toDouble()); } // for binding into SQL
    bool isZero() const { return v_ == 0; }

    // Plain decimal text: no separators, no trailing zeros, no point for whole values.
    QString text() const;
    // Two decimals, as labels and printed memos show money.
    QString text2() const;
    Money round2() const;                        // to whole fen, halves to even

    constexpr Money operator+(Money o) const { return fromUnits(v_ + o.v_); }
    constexpr Money operator-(Money o) const { return fromUnits(v_ - o.v_); }
    constexpr Money operator-() const { return fromUnits(-v_); }
    Money& operator+=(Money o) { v_ += o.v_; return *this; }
    Money& operator-=(Money o) { v_ -= o.v_; return *this; }
    constexpr Money operator*(int64_t n) const { return fromUnits(v_ * n); }
    Money operator*(Money o) const;              // rounded, halves to even
    Money operator/(Money o) const;              // rounded, halves to even; o must not be zero
    Money operator/(int64_t n) const;            // rounded, halves to even; n must not be zero
    constexpr auto operator<=>(const Money&) const = default;

private:
    int64_t v_ = 0;
};

inline Money operator*(int64_t n, Money m) { return m * n; }

// The plain decimal text of a money value (1999 for 1999.00, 1999.5 for 1999.50).
inline QString MoneyText(Money m) { return m.text(); }
// Reads such a text back; text that is no number reads 0.
Money MoneyValue(const QString& text);
