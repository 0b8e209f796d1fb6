#include "Money.h"
#include <QtTest>

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("units");
        QTest::newRow("exact") << 1999.5 << qint64(19995000);
        QTest::newRow("binary neighbour of 0.1+0.2") << (0.1 + 0.2) << qint64(3000);
        QTest::newRow("half to even down") << 0.00005 << qint64(0);
        QTest::newRow("half to even up") << 0.00015 << qint64(2);
        QTest::newRow("negative half") << -0.00025 << qint64(-2);
        QTest::newRow("large") << 12345678901.2345 << qint64(123456789012345);
        QTest::newRow("four decimals as stored") << 1234.5678 << qint64(12345678);
        QTest::newRow("smallest negative") << -0.0001 << qint64(-1);
        QTest::newRow("near a ten-thousandth, not on it") << 0.000149999 << qint64(1);
        // Its own digits, not its binary expansion: 1.00015 is held as 1.000149999999999...
        QTest::newRow("half a unit held below it in binary") << 1.00015 << qint64(10002);
    }
    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(qint64, units);
        QCOMPARE(Money::fromDouble(value).units(), units);
    }

    void textAndParse_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("text2");
        QTest::newRow("whole") << "1999.00" << true << "1999" << "1999.00";
        QTest::newRow("half") << "1999.50" << true << "1999.5" << "1999.50";
        QTest::newRow("four decimals") << "0.1234" << true << "0.1234" << "0.12";
        QTest::newRow("fifth decimal rounds even") << "0.12345" << true << "0.1234" << "0.12";
        QTest::newRow("fifth decimal rounds up") << "0.12355" << true << "0.1236" << "0.12";
        QTest::newRow("negative") << "-2.5" << true << "-2.5" << "-2.50";
        QTest::newRow("half a fen above an even fen, up") << "0.125" << true << "0.125" << "0.13";
        QTest::newRow("half a fen above an odd fen, up") << "0.135" << true << "0.135" << "0.14";
        QTest::newRow("negative half a fen, away from zero") << "-0.125" << true << "-0.125" << "-0.13";
        QTest::newRow("letters") << "12a" << false << "0" << "0.00";
        QTest::newRow("two points") << "1.2.3" << false << "0" << "0.00";
        QTest::newRow("empty") << "" << false << "0" << "0.00";
        QTest::newRow("full-width digits") << "１２" << false << "0" << "0.00";
    }
    void textAndParse()
    {
        QFETCH(QString, in);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(QString, text2);
        bool parsed = false;
        const Money m = Money::parse(in, &parsed);
        QCOMPARE(parsed, ok);
        QCOMPARE(m.text(), text);
        QCOMPARE(m.text2(), text2);
        QCOMPARE(MoneyValue(in).text(), text);
    }

    // A typed text, and a double by its own digits, are rounded once to the
    // places kept or shown: 1.00495 to the fen is 1.00, never 1.0050 and then
    // 1.01. To four decimals halves go to even, as the books keep amounts; to
    // fewer halves go away from zero, as a shop pays.
    void roundedOnceToThePlaces_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("out");   // empty: beyond the books
        QTest::newRow("half a fen and less, to the fen") << "1.00495" << 2 << "1";
        QTest::newRow("half a fen and less, sticky digit") << "1.004951" << 2 << "1";
        QTest::newRow("just under a half fen") << "2.67499999" << 2 << "2.67";
        QTest::newRow("ten yuan just under a half fen") << "10.00499" << 2 << "10";
        QTest::newRow("cash at the counter") << "3207.47495" << 2 << "3207.47";
        QTest::newRow("a computed rate to two decimals") << "0.12495" << 2 << "0.12";
        QTest::newRow("half a fen, away from zero") << "1.005" << 2 << "1.01";
        QTest::newRow("negative half a fen, away from zero") << "-2.675" << 2 << "-2.68";
        QTest::newRow("negative under half a fen: no sign left") << "-0.0049" << 2 << "0";
        QTest::newRow("to one decimal") << "0.04999" << 1 << "0";
        QTest::newRow("to whole yuan") << "2.5" << 0 << "3";
        QTest::newRow("to four, half to even down") << "0.12345" << 4 << "0.1234";
        QTest::newRow("to four, half to even up") << "0.12355" << 4 << "0.1236";
        QTest::newRow("to four, above half") << "0.123450001" << 4 << "0.1235";
        QTest::newRow("the largest amount, to four") << "99999999999.9999" << 4 << "99999999999.9999";
        QTest::newRow("rounded to the fen beyond the books") << "99999999999.995" << 2 << "";
        // Values the books hold, whole ten-thousandths, take a short way to
        // fewer places; those next to one whose digits lie on a half of the
        // last place, or off it by less than the books keep, are rounded by
        // their digits all the same.
        QTest::newRow("held, to the fen, up") << "3207.4751" << 2 << "3207.48";
        QTest::newRow("held, to the fen, down") << "3207.4749" << 2 << "3207.47";
        QTest::newRow("held, negative, to the fen") << "-1.2351" << 2 << "-1.24";
        QTest::newRow("held, under half a fen") << "0.0049" << 2 << "0";
        QTest::newRow("held, half a fen") << "1.235" << 2 << "1.24";
        QTest::newRow("held, negative half a fen") << "-1.235" << 2 << "-1.24";
        QTest::newRow("held, to one decimal") << "7.0501" << 1 << "7.1";
        QTest::newRow("held, to whole yuan") << "-7.4999" << 0 << "-7";
        QTest::newRow("held, to three decimals, half") << "0.1235" << 3 << "0.124";
        QTest::newRow("held, the largest to the fen") << "99999999999.9949" << 2 << "99999999999.99";
        QTest::newRow("held, to the fen beyond the books") << "99999999999.9951" << 2 << "";
        QTest::newRow("next to half a fen, below it") << "1.00499999999" << 2 << "1";
        QTest::newRow("next to half a fen, above it") << "1.00500000001" << 2 << "1.01";
        QTest::newRow("negative, next to half a fen") << "-1.00499999999" << 2 << "-1";
        QTest::newRow("next to a half, to one decimal") << "0.0499999999" << 1 << "0";
        QTest::newRow("next to a half, to whole yuan") << "2.49999999999" << 0 << "2";
        QTest::newRow("next to a half, to three decimals") << "0.12349999999" << 3 << "0.123";
        QTest::newRow("next to a whole fen, off a half") << "1.00999999999" << 2 << "1.01";
    }
    void roundedOnceToThePlaces()
    {
        QFETCH(QString, in);
        QFETCH(int, places);
        QFETCH(QString, out);
        bool ok = false;
        const Money typed = Money::parse(in, &ok, places);
        QCOMPARE(ok, !out.isEmpty());
        if (ok)
            QCOMPARE(typed.text(), out);
        // The double of the same text has the same digits (at most 15
        // significant ones read back as written), so it rounds alike.
        const double d = in.toDouble();
        if (ok)
            QCOMPARE(Money::fromDouble(d, places).text(), out);
        else
            QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::fromDouble(d, places));
    }

    void arithmetic()
    {
        const Money price = MoneyValue(QStringLiteral("1999.99"));
        QCOMPARE((price * 3).text(), QStringLiteral("5999.97"));
        // A rate in percent times an amount rounds halves to even at the fourth decimal.
        QCOMPARE((MoneyValue("0.0001") * MoneyValue("0.5")).units(), 0);
        QCOMPARE((MoneyValue("0.0003") * MoneyValue("0.5")).units(), 2);
        // Moving average: (old stock value + new value) / new quantity.
        const Money avg = (MoneyValue("100") * 3 + MoneyValue("130") * 2) / 5;
        QCOMPARE(avg.text(), QStringLiteral("112"));
        QCOMPARE((MoneyValue("10") / 3).text(), QStringLiteral("3.3333"));
        QCOMPARE((MoneyValue("20") / MoneyValue("3")).text(), QStringLiteral("6.6667"));
        QVERIFY(MoneyValue("0.1") + MoneyValue("0.2") == MoneyValue("0.3"));
        QVERIFY(MoneyValue("-1") < Money());
    }

    // What changes hands rounds to whole fen as a shop does, halves away from
    // zero, and the two-decimal text shows just that.
    void fen_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("fen");
        QTest::newRow("whole fen") << "3207.47" << "3207.47";
        QTest::newRow("half fen up") << "3207.465" << "3207.47";
        QTest::newRow("under half down") << "3047.0918" << "3047.09";
        QTest::newRow("over half up") << "0.9999" << "1";
        QTest::newRow("negative half away from zero") << "-0.005" << "-0.01";
        QTest::newRow("negative under half") << "-0.0049" << "0";
        QTest::newRow("half above an even fen") << "0.125" << "0.13";
        QTest::newRow("half above an even fen, negative") << "-12.345" << "-12.35";
    }
    void fen()
    {
        QFETCH(QString, in);
        QFETCH(QString, fen);
        QCOMPARE(MoneyValue(in).fen().text(), fen);
        QCOMPARE(MoneyValue(in).text2(), MoneyValue(fen).text2());
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::max().fen());
    }

    void fromVariant()
    {
        QCOMPARE(Money::fromVariant(QVariant()).units(), 0);
        QCOMPARE(Money::fromVariant(QVariant(qlonglong(5))).text(), QStringLiteral("5"));
        QCOMPARE(Money::fromVariant(QVariant(12.30000000001)).text(), QStringLiteral("12.3"));
        QCOMPARE(Money::fromVariant(QVariant(QStringLiteral("abc"))).units(), 0);
    }

    // Every operation refuses a result the books cannot hold exactly instead of wrapping.
    void overflow_data()
    {
        QTest::addColumn<int>("op");
        QTest::newRow("price times quantity") << 0;
        QTest::newRow("sum beyond the limit") << 1;
        QTest::newRow("difference beyond the limit") << 2;
        QTest::newRow("amount times amount") << 3;
        QTest::newRow("division by zero") << 4;
        QTest::newRow("stored value too large") << 5;
        QTest::newRow("whole yuan too large") << 6;
    }
    void overflow()
    {
        QFETCH(int, op);
        const Money big = MoneyValue(QStringLiteral("99999999999"));
        QCOMPARE(big.text(), QStringLiteral("99999999999"));
        auto run = [&] {
            switch (op) {
            case 0: return big * 100000;
            case 1: return Money::max() + Money::fromUnits(1);
            case 2: return -Money::max() - Money::fromUnits(1);
            case 3: return big * big;
            case 4: return big / Money();
            case 5: return Money::fromVariant(QVariant(9.3e14));
            default: return Money::fromInt(INT64_C(1) << 50);
            }
        };
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, run());
        // The largest amount itself is held and read back exactly.
        QCOMPARE(Money::fromDouble(Money::max().toDouble()), Money::max());
        // Text beyond the limit is no amount.
        bool ok = true;
        Money::parse(QStringLiteral("100000000000"), &ok);
        QVERIFY(!ok);
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
