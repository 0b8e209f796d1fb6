#include "ChineseCapitals.h"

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

QString AmountToChineseCapitals(Money amount)
{
    if (amount < Money())
        return QStringLiteral("负") + AmountToChineseCapitals(-amount);
    if (amount.isZero())
        return QStringLiteral("零元整");

    const QString s = amount.round2().text2();   // "0.00" form: at least one integer digit, two decimals
    const int len = int(s.size());
    const bool below1 = amount < Money::fromInt(1);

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
