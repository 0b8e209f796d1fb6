// The unsaved lines of a document window: what it shows again, sums, counts and
// deletes on No is only the lines entered under its number on this computer,
// never a saved line that carries the same key.
#include "Sql.h"
#include "TestSupport.h"
#include "UnsavedLines.h"
#include "yldata.h"
#include <QtTest>

namespace {
const QString kNumber = QStringLiteral("XS202601200001");
}

class TestUnsavedLines : public QObject {
    Q_OBJECT
private slots:
    // A document stored under the number on this computer (a counter sale, a
    // save from another window) and a line entered under it and left behind.
    void savedLinesAreNeverDrafts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("stamp");   // the date the save writes on its lines
        QTest::addColumn<bool>("amounts");
        const struct {
            const char *table, *stamp;
            bool amounts;
        } tables[] = {{"rkinfo", "rkrq", true},    {"thinfo", "thrq", true},    {"xsinfo", "xsrq", true},
                      {"xsthinfo", "tsrq", true},  {"ghsjbinfo", "kdrq", true}, {"ghsflinfo", "kdrq", true},
                      {"khjbinfo", "kdrq", true},  {"khflinfo", "kdrq", true},  {"dbinfo", "dbrq", false},
                      {"pddinfo", "pdrq", false}};
        for (const auto& t : tables)
            QTest::newRow(t.table) << QString::fromLatin1(t.table) << QString::fromLatin1(t.stamp) << t.amounts;
    }
    void savedLinesAreNeverDrafts()
    {
        QFETCH(QString, table);
        QFETCH(QString, stamp);
        QFETCH(bool, amounts);
        TestWorld world;
        const UnsavedLines lines(table);
        const QString columns = lines.keyColumn() + ", " + lines.bakColumn() + ", spmc" + (amounts ? ", zje" : "");
        const QString values = amounts ? "?, ?, ?, ?" : "?, ?, ?";
        QVariantList saved{kNumber, UnsavedLines::Key(kNumber), "saved"};
        QVariantList draft{kNumber, UnsavedLines::Key(kNumber), "draft"};
        if (amounts) {
            saved << 300;
            draft << 100;
        }
        TestWorld::exec("insert into " + table + " (" + columns + ", " + stamp + ") values (" + values +
                            ", '2026-01-20')",
                        saved);
        TestWorld::exec("insert into " + table + " (" + columns + ") values (" + values + ")", draft);

        QCOMPARE(lines.count(kNumber), qint64(1));
        QCOMPARE(lines.total(kNumber), amounts ? MoneyValue("100") : Money());
        lines.open(DM->AQR1, kNumber);
        QCOMPARE(DM->AQR1->RecordCount(), 1);
        QCOMPARE(DM->AQR1->FieldByName("spmc").toString(), QStringLiteral("draft"));

        world.messages.answers << Mb::IdNo;
        QVERIFY(ConfirmDraftOnClose(lines, kNumber, DM->AQR1->RecordCount(), {}));
        QCOMPARE(world.messages.lastText(), lines.closeQuestion());
        QCOMPARE(TestWorld::scalar("select group_concat(spmc) from " + table).toString(), QStringLiteral("saved"));
    }
};

QTEST_GUILESS_MAIN(TestUnsavedLines)
#include "tst_unsavedlines.moc"
