#pragma once
// The total of a printed money document in Chinese capital figures (大写金额),
// the form that cannot be altered by adding a stroke: 1001 → "壹仟零壹元整".
#include "Money.h"
#include <QString>

// The amount is rounded to whole fen first (halves away from zero, as every amount
// shown with two decimals). An amount that rounds to 0.00 (0, or less than half
// a fen) gives "零元整"; below 1 there is no 元 ("伍角整", "伍分").
// Thirteen integer digits carry a unit (up to 万亿); further digits have none.
// A negative amount is written as "负" followed by the text of its size; one
// that rounds to 0.00 carries no sign, as every figure shown as zero.
QString AmountToChineseCapitals(Money amount);
// The same for an amount given as plain decimal text ("1999.5"), also beyond
// the range of Money; empty for text that is no plain decimal.
QString AmountToChineseCapitals(const QString& amountText);

// The first text when the flag is set, else the second.
inline QString ChooseText(bool flag, const QString& whenTrue, const QString& whenFalse)
{
    return flag ? whenTrue : whenFalse;
}
