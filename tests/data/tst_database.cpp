#include "DatabaseSetup.h"
#include "PasswordCipher.h"
#include "Sql.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QtTest>
#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Everything a database holds, as text: its layout and its rows.
QByteArray dump(const QString& connection)
{
    QByteArray out;
    QSqlQuery t(QSqlDatabase::database(connection));
    t.exec("select name, sql from sqlite_master order by name");
    QStringList tables;
    while (t.next()) {
        out += t.value(1).toString().toUtf8() + '\n';
        if (t.value(1).toString().startsWith("CREATE TABLE") && t.value(0).toString() != "sqlite_sequence")
            tables << t.value(0).toString();
    }
    for (const QString& name : tables) {
        QSqlQuery r(QSqlDatabase::database(connection));
        r.exec("select * from " + name);
        while (r.next())
            for (int i = 0; i < r.record().count(); ++i)
                out += r.value(i).toString().toUtf8() + '|';
    }
    return QCryptographicHash::hash(out, QCryptographicHash::Sha1);
}
}

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void newDataFolder()
    {
        qputenv("YLMOBILE_ADMIN_PASSWORD", "shop-2026");
        TestWorld w;
        qunsetenv("YLMOBILE_ADMIN_PASSWORD");
        QVERIFY(QFile::exists(w.folder() + "/ylmobile.db"));
        QVERIFY(QFile::exists(w.folder() + "/temp.db"));
        QCOMPARE(QFile::permissions(w.folder() + "/ylmobile.db") & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());

        QCOMPARE(TestWorld::count("sqlite_master", "type='table' and name<>'sqlite_sequence'"), 54);
        QCOMPARE(TestWorld::count("sqlite_master", "type='table' and name<>'sqlite_sequence'", {}, true), 3);
        QCOMPARE(TestWorld::count("sqlite_master", "type='index' and name like 'ux_%'"), 7);
        QCOMPARE(TestWorld::count("sqlite_master", "type='index' and name like 'ix_%'"), 48 + 29);
        QCOMPARE(TestWorld::scalar("pragma journal_mode").toString(), QStringLiteral("wal"));
        QVERIFY(DatabaseVersionIsCurrent());

        // The settings row and its first values.
        QCOMPARE(TestWorld::count("baseset"), 1);
        QCOMPARE(TestWorld::scalar("select ver from baseset").toString(), QStringLiteral("3.0"));
        QCOMPARE(TestWorld::scalar("select BackPath from baseset").toString(), QStringLiteral("123"));
        QCOMPARE(TestWorld::scalar("select btl from baseset").toInt(), 9600);
        QCOMPARE(TestWorld::scalar("select StartDate from baseset").toString(), QString());

        // The administrator with every right and the installation's first password, hashed.
        QCOMPARE(TestWorld::count("operator"), 1);
        QCOMPARE(RightColumns().size(), 93);
        QStringList sum;
        for (const QString& r : RightColumns()) sum << r;
        QCOMPARE(TestWorld::scalar("select " + sum.join('+') + " from operator where czy='系统管理员'").toInt(), 93);
        const QString pass = TestWorld::scalar("select pass from operator").toString();
        QVERIFY(IsPasswordHash(pass));
        QVERIFY(VerifyPassword(pass, "shop-2026", "53197426"));
        QVERIFY(!VerifyPassword(pass, "admin", "53197426"));

        QCOMPARE(TestWorld::count("splb"), 2);
        QCOMPARE(TestWorld::scalar("select lb_name from splb where id=2 and pid=1").toString(), QStringLiteral("配件类"));
        QCOMPARE(TestWorld::scalar("select pid from splb where id=1").toInt(), -1);
    }

    void defaultAdminPassword()
    {
        qunsetenv("YLMOBILE_ADMIN_PASSWORD");
        TestWorld w;
        QVERIFY(VerifyPassword(TestWorld::scalar("select pass from operator").toString(), "admin", "53197426"));
    }

    void textRules()
    {
        TestWorld w;
        // An append that leaves a text out stores '' (found by like '%%'), and case is ignored.
        TestWorld::exec("insert into kcxx (pp) values ('iPhone 15')");
        QCOMPARE(TestWorld::count("kcxx", "xh like '%%'"), 1);
        QCOMPARE(TestWorld::count("kcxx", "pp='IPHONE 15'"), 1);
        QCOMPARE(TestWorld::scalar("select bxsj from kcxx").toInt(), 12);
        // A serial is in stock only once, whatever its case.
        TestWorld::exec("insert into spch (ch) values ('abc123')");
        QVERIFY_THROWS_EXCEPTION(DbError, TestWorld::exec("insert into spch (ch) values ('ABC123')"));
        // Counters hold twelve digits.
        TestWorld::exec("update baseset set RK_Max=202601209999");
        QCOMPARE(TestWorld::scalar("select RK_Max from baseset").toLongLong(), 202601209999LL);
    }

    void secondStartChangesNothing()
    {
        TestWorld w;
        const QByteArray main1 = dump(Sql::Main), scratch1 = dump(Sql::Scratch);
        delete DM;
        CreateDataModule();
        QCOMPARE(dump(Sql::Main), main1);
        QCOMPARE(dump(Sql::Scratch), scratch1);
    }

    // A database made before the rename and delete-check indexes gets them at the
    // next start; a database of another version is left as it is.
    void missingIndexesAddedAtStart_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("added");
        QTest::newRow("current version") << "3.0" << true;
        QTest::newRow("another version") << "2.0" << false;
    }
    void missingIndexesAddedAtStart()
    {
        QFETCH(QString, version);
        QFETCH(bool, added);
        TestWorld w;
        TestWorld::exec("drop index ix_spzhd_jsr");
        TestWorld::exec("drop index ix_xsspinfo_goods");
        TestWorld::exec("update baseset set ver = ?", {version});
        delete DM;
        CreateDataModule();
        QCOMPARE(TestWorld::count("sqlite_master", "type='index' and name in ('ix_spzhd_jsr', 'ix_xsspinfo_goods')"),
                 added ? 2 : 0);
        QCOMPARE(TestWorld::count("sqlite_master", "type='index' and name like 'ix_%'"), added ? 77 : 75);
    }

    void otherVersionIsRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("version 2.0") << "update baseset set ver='2.0'";
        QTest::newRow("no settings row") << "delete from baseset";
        QTest::newRow("no settings table") << "drop table baseset";
    }
    void otherVersionIsRefused()
    {
        QFETCH(QString, statement);
        TestWorld w;
        TestWorld::exec(statement);
        QVERIFY(!DatabaseVersionIsCurrent());
    }

    void foreignFileIsNotReplaced()
    {
        QTemporaryDir dir;
        QFile f(dir.path() + "/ylmobile.db");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a database, but the shop's file all the same");
        f.close();
        qputenv("YLMOBILE_HOME", dir.path().toUtf8());
        bool opened = true;
        try {
            CreateDataModule();
        } catch (const DbError&) {
            opened = false;
        }
        if (opened) {
            QVERIFY(!DatabaseVersionIsCurrent());
            delete DM;
        }
        QFile g(dir.path() + "/ylmobile.db");
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), QByteArray("this is not a database, but the shop's file all the same"));
    }

    void transactionFrame()
    {
        TestWorld w;
        // A failing statement rolls back what ran before it and shows the error.
        const bool ok = DM->RunTransaction([] {
            Sql::exec("insert into ys (ys) values ('红')");
            Sql::exec("insert into ys (ys) values ('红')");
        });
        QVERIFY(!ok);
        QCOMPARE(TestWorld::count("ys"), 0);
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown.last().flags & 0xF0, 16);
        QVERIFY(DM->RunTransaction([] { Sql::exec("insert into ys (ys) values ('蓝')"); }));
        QCOMPARE(TestWorld::count("ys"), 1);
    }
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
