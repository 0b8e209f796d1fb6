/*
 * Checks AmountToChineseCapitals on decimal strings and, where Money::parse accepts the same
 * string, on the parsed money value, requiring both to give the same text. The rows fix the rules:
 * rounding to the fen with halves away from zero, 整 when no fen remain, and 负 only for an amount
 * that is still nonzero after rounding, so -0.0049 shows as plain zero.
 */
#include "ChineseCapitals.h"
#include <QtTest>

class TestChineseCapitals : public QObject {
    Q_OBJECT
private slots:
    void capitals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << "0" << "零元整";
        QTest::newRow("0.5") << "0.5" << "伍角整";
        QTest::newRow("0.05") << "0.05" << "伍分";
        QTest::newRow("10") << "10" << "壹拾元整";
        QTest::newRow("1.05") << "1.05" << "壹元零伍分";
        QTest::newRow("12.3") << "12.3" << "壹拾贰元叁角整";
        QTest::newRow("1001") << "1001" << "壹仟零壹元整";
        QTest::newRow("100010") << "100010" << "壹拾万零壹拾元整";
        QTest::newRow("100001") << "100001" << "壹拾万零壹元整";
        QTest::newRow("10000100") << "10000100" << "壹仟万零壹佰元整";
        QTest::newRow("100000000") << "100000000" << "壹亿元整";
        QTest::newRow("100100000") << "100100000" << "壹亿零壹拾万元整";
        QTest::newRow("100001000") << "100001000" << "壹亿壹仟元整";
        // The largest unit is 亿: 10^12 is written as 壹万亿, 万 counting the 亿.
        QTest::newRow("1000000000000") << "1000000000000" << "壹万亿元整";
        // Edge cases
        QTest::newRow("rounds to nothing") << "0.001" << "零元整";
        QTest::newRow("just under half a fen") << "0.0049" << "零元整";
        QTest::newRow("1.50") << "1.50" << "壹元伍角整";
        QTest::newRow("0.55") << "0.55" << "伍角伍分";
        QTest::newRow("rounded to the fen") << "2.996" << "叁元整";
        QTest::newRow("half a fen, up") << "0.125" << "壹角叁分";
        QTest::newRow("largest with units") << "9999999999999.99"
                                            << "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分";
        QTest::newRow("negative") << "-12.3" << "负壹拾贰元叁角整";
        QTest::newRow("negative half a fen, away from zero") << "-0.005" << "负壹分";
        QTest::newRow("negative, shown as zero: no sign") << "-0.0049" << "零元整";
    }
    void capitals()
    {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QCOMPARE(AmountToChineseCapitals(amount), text);
        // Amounts the books can hold give the same text as a money value.
        bool ok = false;
        const Money m = Money::parse(amount, &ok);
        // Amounts Money::parse refuses are checked through the string path alone.
        if (ok)
            QCOMPARE(AmountToChineseCapitals(m), text);
    }
};

QTEST_APPLESS_MAIN(TestChineseCapitals)
#include "tst_chinesecapitals.moc"
