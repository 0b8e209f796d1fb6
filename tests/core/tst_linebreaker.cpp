// Where printed lists and the calendar break a line of text.
#include "LineBreaker.h"
#include <QtTest>

class TestLineBreaker : public QObject {
    Q_OBJECT
private slots:
    void lineBreaksKeepNumbersDatesAndCodesWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");
        QTest::addColumn<QStringList>("lines");
        // Widths in the test's own units: a Chinese character 2, anything else 1.
        QTest::newRow("date") << "2025-03-01" << 4.0 << QStringList{"2025-03-01"};
        // At 2 for "￥" and 7 for "3000.00" the amount is 9 wide, three times the width, yet it
        // stays one line: a number piece wider than the width is not cut.
        QTest::newRow("amount") << "￥3000.00" << 3.0 << QStringList{"￥3000.00"};
        QTest::newRow("negative amount") << "-￥2.00" << 2.0 << QStringList{"-￥2.00"};
        QTest::newRow("telephone") << "13800138000" << 5.0 << QStringList{"13800138000"};
        // The blanks between digit groups are not break points here: 21 wide at width 10, still
        // one line.
        QTest::newRow("grouped digits") << "6222 3879 9249 398801" << 10.0 << QStringList{"6222 3879 9249 398801"};
        QTest::newRow("between Chinese characters") << "国际声援巴勒斯坦人民日" << 8.0
                                                    << QStringList{"国际声援", "巴勒斯坦", "人民日"};
        QTest::newRow("at blanks") << "iPhone 15 Pro Max" << 9.0 << QStringList{"iPhone 15", "Pro Max"};
        QTest::newRow("Chinese and a code") << "深圳市 A3-018号" << 8.0 << QStringList{"深圳市", "A3-018号"};
        // "批发客户" would fill 8 exactly, but the full-width comma cannot open a line, so "户" moves
        // down with it: "户，月结" is 2+2+2+2 = 8.
        QTest::newRow("closing comma stays") << "批发客户，月结" << 8.0 << QStringList{"批发客", "户，月结"};
        // "(爸爸节" would be 1+6 = 7, over 6, so the break falls after "爸爸". The opening bracket goes
        // down with "爸爸", and the closing one stays with "节".
        QTest::newRow("brackets stay with their text") << "男子节(爸爸节)" << 6.0
                                                       << QStringList{"男子节", "(爸爸", "节)"};
        QTest::newRow("fits") << "白色" << 8.0 << QStringList{"白色"};
    }
    // The advance gives 2.0 to every code point at or above 0x2E80 and 1.0 to all others, so at
    // width 8 four Chinese characters fill a line: "国际声援巴勒斯坦人民日" comes back as widths 8, 8 and 6.
    void lineBreaksKeepNumbersDatesAndCodesWhole()
    {
        QFETCH(QString, text);
        QFETCH(double, width);
        QFETCH(QStringList, lines);
        const auto advance = [](QChar c) { return c.unicode() >= 0x2E80 ? 2.0 : 1.0; };
        QCOMPARE(LineBreaker::Break(text, width, advance), lines);
    }

    void widestPieceIsTheNarrowestColumn()
    {
        const auto advance = [](QChar c) { return c.unicode() >= 0x2E80 ? 2.0 : 1.0; };
        // The date (10) outweighs "深圳市" (6). Each Chinese character is a piece of its own, so
        // "国际声援" gives 2, and Width counts the blank: 2+2+1+1+1 = 7.
        QCOMPARE(LineBreaker::WidestPiece("深圳市 2025-03-01", advance), 10.0);
        QCOMPARE(LineBreaker::WidestPiece("国际声援", advance), 2.0);
        QCOMPARE(LineBreaker::Width("国际 ab", advance), 7.0);
    }
};

QTEST_MAIN(TestLineBreaker)
#include "tst_linebreaker.moc"
