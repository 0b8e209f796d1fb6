#include "Guarded.h"
#include "Money.h"
#include "TestSupport.h"
#include <QtTest>

class TestGuarded : public QObject {
    Q_OBJECT
private slots:
    // The work runs up to the failing statement: what ran before it stays
    // done, what follows it does not run, and the user sees the database's
    // reason in the program's error box once.
    void failureStopsTheWorkAndIsShown_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("finishes") << false;
        QTest::newRow("statement fails") << true;
    }
    void failureStopsTheWorkAndIsShown()
    {
        QFETCH(bool, fail);
        TestWorld w;
        QStringList steps;
        const bool done = Guarded([&] {
            Sql::run("insert into ckxx (ckmc) values (?)", {QStringLiteral("总店")});
            steps << QStringLiteral("before");
            Sql::run(fail ? "insert into no_such_table values (1)" : "select 1");
            steps << QStringLiteral("after");
        });
        QCOMPARE(done, !fail);
        const QStringList expected = fail ? QStringList{"before"} : QStringList{"before", "after"};
        QCOMPARE(steps, expected);
        QCOMPARE(Sql::count("select count(*) from ckxx"), qint64(1));
        QCOMPARE(w.messages.shown.size(), fail ? 1 : 0);
        if (fail) {
            QVERIFY(w.messages.lastText().contains(QStringLiteral("no_such_table")));
            QCOMPARE(w.messages.shown.last().title, QStringLiteral("错误"));
            QCOMPARE(w.messages.shown.last().icon(), Mb::IconError);
        }
    }

    // The value form hands back what the work read, or nothing after showing why.
    void valueOrNothing()
    {
        TestWorld w;
        Sql::run("insert into ckxx (ckmc) values (?)", {QStringLiteral("总店")});
        const std::optional<qint64> n = GuardedValue([] { return Sql::count("select count(*) from ckxx"); });
        QCOMPARE(n, std::optional<qint64>(1));
        QVERIFY(w.messages.shown.isEmpty());
        const std::optional<qint64> none = GuardedValue([] { return Sql::count("select count(*) from no_such_table"); });
        QVERIFY(!none);
        QCOMPARE(w.messages.shown.size(), 1);
    }

    // Only the data layer's failures are caught: anything else reaches the
    // caller's own handler unshown.
    void otherFailuresPassThrough()
    {
        ScriptedMessages messages;
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Guarded([] { throw MoneyOverflow(); }));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, GuardedValue([]() -> int { throw std::runtime_error("x"); }));
        QVERIFY(messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestGuarded)
#include "tst_guarded.moc"
