#include "ChineseCapitals.h"
#include <QRegularExpression>

namespace {
const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kUnits = QStringLiteral("元拾佰仟万拾佰仟亿拾佰仟万");

QString digitText(int d) { return QString(kDigits[d]); }
QString unitText(int position) // 1 = ones
{
    return position >= 1 && position <= kUnits.size() ? QString(kUnits[position - 1]) : QString();
}
int digitAt(const QString& s, int index) // 0-based; anything but a digit counts as 0
{
    if (index < 0 || index >= s.size())
        return 0;
    const QChar c = s[index];
    return c >= u'0' && c <= u'9' ? c.unicode() - '0' : 0;
}
}

namespace {
// s: the amount in the "0.00" form (at least one integer digit, two decimals),
// not negative and not exactly zero.
QString capitalsOfText(const QString& s, bool below1)
{
    const int len = int(s.size());

    QString integerText;
    bool previousZero = below1;
    for (int i = 1; i <= len - 3; ++i) {
        const int d = digitAt(s, len - 3 - i);
        const bool dropZero = d == 0 && (previousZero || i == 1 || i == 5 || i == 9);
        QString unit;
        if (d != 0)
            unit = unitText(i);
        else if (i == 5)
            unit = QStringLiteral("万");
        else if (i == 9)
            unit = QStringLiteral("亿");
        else if (i == 1)
            unit = ChooseText(below1, QString(), QStringLiteral("元"));
        integerText = ChooseText(dropZero, QString(), digitText(d)) + unit + integerText;
        previousZero = d == 0;
    }
    // A group of ten-thousands that is all zeros under a 亿 leaves no 万.
    integerText.replace(QStringLiteral("亿万"), QStringLiteral("亿"));

    const int fen = digitAt(s, len - 1);
    const int jiao = digitAt(s, len - 2);
    const QString fenPart = ChooseText(fen != 0, digitText(fen) + QStringLiteral("分"), QStringLiteral("整"));
    QString jiaoPart;
    if (jiao != 0)
        jiaoPart = digitText(jiao) + QStringLiteral("角");
    else
        jiaoPart = ChooseText(fen != 0 && !below1, QStringLiteral("零"), QString());
    return integerText + jiaoPart + fenPart;
}

// A plain decimal text rounded to two decimals as money is to the fen, halves
// away from zero: "2.996" → "3.00", "0.125" → "0.13".
// Empty when the text is no plain decimal.
QString twoDecimals(QString t)
{
    const int point = t.indexOf(u'.');
    QString whole = point < 0 ? t : t.left(point);
    QString frac = point < 0 ? QString() : t.mid(point + 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    for (const QString& part : {whole, frac})
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return {};
    const QString rest = frac.mid(2);
    frac = frac.left(2).leftJustified(2, u'0');
    QString digits = whole + frac;
    bool up = false;
    if (!rest.isEmpty())
        up = rest[0] >= u'5';
    for (int i = int(digits.size()) - 1; up && i >= 0; --i) {
        if (digits[i] == u'9') {
            digits[i] = u'0';
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            up = false;
        }
    }
    if (up)
        digits.prepend(u'1');
    while (digits.size() > 3 && digits[0] == u'0')
        digits.remove(0, 1);
    return digits.left(digits.size() - 2) + u'.' + digits.right(2);
}
}

QString AmountToChineseCapitals(Money amount)
{
    return AmountToChineseCapitals(amount.text());
}

QString AmountToChineseCapitals(const QString& amountText)
{
    QString t = amountText.trimmed();
    if (t.startsWith(u'-')) {
        // A figure written as no fen at all carries no sign.
        const QString size = t.mid(1);
        const QString s = twoDecimals(size);
        if (s.isEmpty())
            return {};
        return s == QStringLiteral("0.00") ? AmountToChineseCapitals(size)
                                           : QStringLiteral("负") + AmountToChineseCapitals(size);
    }
    const QString s = twoDecimals(t);
    if (s.isEmpty())
        return {};
    // No fen at all, exactly zero or less than half a fen.
    if (s == QStringLiteral("0.00"))
        return QStringLiteral("零元整");
    const bool below1 = !t.left(t.indexOf(u'.') < 0 ? t.size() : t.indexOf(u'.')).contains(QRegularExpression(QStringLiteral("[1-9]")));
    return capitalsOfText(s, below1);
}
