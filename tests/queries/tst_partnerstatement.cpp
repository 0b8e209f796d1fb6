// The lists of the supplier and customer statements on a shop worked out by
// hand: which journal rows a name or a search shows, the sums per goods item
// with returns netted, and the accounts per partner.
#include "Money.h"
#include "PartnerStatement.h"
#include "Sql.h"
#include "SearchCriteria.h"
#include "StatementShop.h"
#include <QtTest>

using namespace StatementShop;
using J = PartnerStatement::Journal;
// Registers the journal enum with Qt's meta-type system so that QTest::addColumn<J> and QFETCH(J,
// …) can carry it in the data rows of detailRows.
Q_DECLARE_METATYPE(PartnerStatement::Journal)

namespace {
// Runs the statement with its bound parameters and returns one list per result row, with the cells
// in the order of `columns` rather than the order of the SELECT. The tests compare these lists
// whole, so row order counts too.
QList<QVariantList> rowsOf(const QueryStatement& s, const QStringList& columns)
{
    QList<QVariantList> out;
    QSqlQuery q = Sql::exec(s.sql, s.params);
    while (q.next()) {
        QVariantList r;
        // A NULL from the database can come back as a typed null QVariant. Replacing it with an
        // untyped QVariant() lets it equal the QVariant() written in the expected rows, such as
        // the empty stock of Film.
        for (const QString& c : columns)
            r << (q.value(c).isNull() ? QVariant() : q.value(c));
        out << r;
    }
    return out;
}

// Takes the document number column djh of each row as text and keeps the order the statement
// returns. detailRows therefore checks both which rows come back and their order.
QStringList numbers(const QueryStatement& s)
{
    QStringList out;
    for (const QVariantList& r : rowsOf(s, {"djh"}))
        out << r[0].toString();
    return out;
}

// A search as the statement dialogs build it: goods name, colour and partner,
// fuzzy or exact, and a date range when both ends are given. The sales search
// of a supplier compares colour and supplier exactly and applies the supplier
// together with the rest.
SearchFilter search(J j, const QString& goods, const QString& colour, const QString& partner, bool exact,
                    const QString& from = {}, const QString& to = {})
{
    // Only the goods-sold journal uses AlwaysExact, and only for the colour and partner texts.
    // Every other criterion follows the `exact` flag passed to BuildSearchCondition.
    const SearchCriteria::Match sold = j == J::SupplierGoodsSold ? SearchCriteria::AlwaysExact : SearchCriteria::ByMode;
    SearchCriteria c;
    c.text("spmc", goods);
    // xhgg always gets an empty text. Empty texts narrow nothing: the row "a search with nothing
    // filled in" expects the same five numbers as no search at all.
    c.text("xhgg", QString());
    c.text("ys", colour, sold);
    // The partner criterion is on kh for customer purchases and on ghs for both supplier journals.
    // With `sold` it is exact only in the goods-sold journal, so the customer search for "李" stays
    // fuzzy.
    c.text(j == J::CustomerPurchases ? "kh" : "ghs", partner, sold);
    // The date range is switched on only when `from` is non-empty; `to` is not checked. An empty
    // string parses to an invalid QDate, which is harmless here because the range is off.
    c.dates("kdrq", !from.isEmpty(), QDate::fromString(from, Qt::ISODate), QDate::fromString(to, Qt::ISODate));
    // The `exact` flag decides how every ByMode text is matched. AlwaysExact texts ignore it.
    return c.BuildSearchCondition(exact);
}
}

// Each slot creates its own TestWorld and fills it, either through Build() or with its own
// inserts, before it queries anything.
class TestPartnerStatement : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the journal, the text of the name box, whether a search is passed, the search
    // fields, and the document numbers expected in the order Detail returns them.
    void detailRows_data()
    {
        QTest::addColumn<J>("journal");
        QTest::addColumn<QString>("name");          // the name box
        QTest::addColumn<bool>("searched");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");

        // The whole supplier journal, unfiltered. Rows that narrow nothing expect exactly this
        // list.
        const QStringList all{"RK202512010001", "RK202601050001", "RK202601100001", "TH202601120001",
                              "RK202601150001"};
        QTest::newRow("every delivery and return") << J::SupplierDeliveries << "" << false << "" << "" << "" << false
                                                   << "" << "" << all;
        // A's list keeps the return TH202601120001 alongside its deliveries, so returns are not
        // dropped when a name is given.
        QTest::newRow("one supplier's, return included")
            << J::SupplierDeliveries << A << false << "" << "" << "" << false << "" << ""
            << QStringList{"RK202512010001", "RK202601050001", "RK202601100001", "TH202601120001"};
        QTest::newRow("a supplier with none") << J::SupplierDeliveries << C << false << "" << "" << "" << false << ""
                                              << "" << QStringList{};
        // Name B and a search for Charger are passed together. Only B's single number is expected.
        QTest::newRow("the name box wins over the search")
            << J::SupplierDeliveries << B << true << Charger << "" << "" << false << "" << ""
            << QStringList{"RK202601150001"};
        // A search is passed but every field is empty, so the result is the unfiltered `all`.
        QTest::newRow("a search with nothing filled in") << J::SupplierDeliveries << "" << true << "" << "" << ""
                                                         << false << "" << "" << all;
        // The bounds 2026-01-10 and 2026-01-15 keep documents on both end days, so the range is
        // inclusive at each end.
        QTest::newRow("dates, both ends included")
            << J::SupplierDeliveries << "" << true << "" << "" << "" << false << "2026-01-10" << "2026-01-15"
            << QStringList{"RK202601100001", "TH202601120001", "RK202601150001"};
        // Compared with the row for A alone, the January range drops RK202512010001. The exact
        // match on A leaves its three January documents.
        QTest::newRow("a supplier and a period")
            << J::SupplierDeliveries << "" << true << "" << "" << A << true << "2026-01-01" << "2026-01-31"
            << QStringList{"RK202601050001", "RK202601100001", "TH202601120001"};
        // If the typed % acted as a LIKE wildcard, a fuzzy goods search would match all five rows.
        // Only RK202601050001 is expected.
        QTest::newRow("a typed % is a plain character")
            << J::SupplierDeliveries << "" << true << "%" << "" << "" << false << "" << ""
            << QStringList{"RK202601050001"};
        // The exact colour 黑 keeps three of the five rows.
        QTest::newRow("exact colour") << J::SupplierDeliveries << "" << true << "" << "黑" << "" << true << "" << ""
                                      << QStringList{"RK202512010001", "TH202601120001", "RK202601150001"};
        // Given a supplier name, the goods-sold journal lists sales and sales returns (XS and TS
        // numbers) rather than deliveries.
        QTest::newRow("a supplier's goods sold") << J::SupplierGoodsSold << A << false << "" << "" << "" << false
                                                 << "" << ""
                                                 << QStringList{"XS202601160001", "TS202601170001", "XS202601180001"};
        // The supplier narrows the goods searched for; the other criteria stay.
        QTest::newRow("goods sold: a supplier with a goods name")
            << J::SupplierGoodsSold << "" << true << "N73" << "" << A << false << "" << ""
            << QStringList{"XS202601160001", "TS202601170001"};
        // B with the period 2026-01-16 to 2026-01-18 yields nothing, although the same period
        // holds A's three sold documents.
        QTest::newRow("goods sold: a supplier and a period")
            << J::SupplierGoodsSold << "" << true << "" << "" << B << false << "2026-01-16" << "2026-01-18"
            << QStringList{};
        // exact is false, yet 黑色 finds nothing, because the colour in this journal is compared
        // with AlwaysExact.
        QTest::newRow("goods sold: the colour is always exact")
            << J::SupplierGoodsSold << "" << true << "" << "黑色" << "" << false << "" << "" << QStringList{};
        // The customer journal filters on kh, so name X gives that customer's sale and sales
        // return.
        QTest::newRow("a customer's purchases") << J::CustomerPurchases << X << false << "" << "" << "" << false
                                                << "" << "" << QStringList{"XS202601160001", "TS202601170001"};
        // exact is false and the partner goes to kh by mode, so "李" matches every customer name
        // containing it.
        QTest::newRow("customer searched fuzzily")
            << J::CustomerPurchases << "" << true << "" << "" << "李" << false << "" << ""
            << QStringList{"XS202601180001", "XS202601190001"};
    }
    // Detail receives the filter only when `searched` is set; otherwise it gets nullptr and only
    // the name applies. `f` is built in every case and lives until `numbers` has read the
    // statement.
    void detailRows()
    {
        QFETCH(J, journal);
        QFETCH(QString, name);
        QFETCH(bool, searched);
        QFETCH(QString, goods);
        QFETCH(QString, colour);
        QFETCH(QString, partner);
        QFETCH(bool, exact);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        TestWorld w;
        Build();
        const SearchFilter f = search(journal, goods, colour, partner, exact, from, to);
        QCOMPARE(numbers(PartnerStatement::Detail(journal, name, searched ? &f : nullptr)), expected);
    }

    // Returns net against purchases and sales; the stock is the goods item's
    // present total, empty where the goods have no stock record.
    void summaryPerGoods()
    {
        TestWorld w;
        Build();
        // Goods name, quantity, amount and stock, in the order they are compared.
        const QStringList cols{"spmc", "sl", "zje", "kcsl"};
        // With no name and no filter, every goods item of the supplier journal is summed. Phone's
        // 6 and 5800.0 are deliveries with its return netted, and Film's stock is QVariant()
        // because it has no stock record.
        QCOMPARE(rowsOf(PartnerStatement::Summary(J::SupplierDeliveries, QString(), nullptr), cols),
                 (QList<QVariantList>{{Film, 10, 50.0, QVariant()},
                                      {Charger, 20, 200.0, 20},
                                      {Phone, 6, 5800.0, 5}}));
        // The goods-sold summary adds the profit column lr before the stock.
        const QStringList sold{"spmc", "sl", "zje", "lr", "kcsl"};
        // For A, Phone's sale and return cancel to 0 quantity, 0.0 amount and 0.0 profit. The
        // goods item is still listed.
        QCOMPARE(rowsOf(PartnerStatement::Summary(J::SupplierGoodsSold, A, nullptr), sold),
                 (QList<QVariantList>{{Charger, 4, 100.0, 60.0, 20}, {Phone, 0, 0.0, 0.0, 5}}));
        // A search switched to the summary keeps its condition.
        const SearchFilter f = search(J::CustomerPurchases, QString(), QString(), Y, true);
        // The filter built for customer Y with exact matching is passed with an empty name, and
        // the summary keeps it: only Y's Charger and Phone figures are summed.
        QCOMPARE(rowsOf(PartnerStatement::Summary(J::CustomerPurchases, QString(), &f), sold),
                 (QList<QVariantList>{{Charger, 4, 100.0, 60.0, 20}, {Phone, 1, 1250.0, 300.0, 5}}));
    }

    // A line of older books given back in full and settled: the journal keeps
    // the older amounts with a fraction of a fen (and the profit on them), each
    // shown and paid to the fen. The customer's statement counts each as it
    // was paid, so every sum a clerk sees is 0.00, as the rows shown add up.
    void olderBooksSumAsPaid_data()
    {
        QTest::addColumn<QString>("sale");      // amount and profit of the sale
        // One "amount profit" entry per return line. Each return line is stored with quantity −1.
        QTest::addColumn<QStringList>("returns");
        QTest::addColumn<QString>("paid");      // the sale as paid
        // The raw amounts sum to 3.71 − 1.235 − 2.47 = 0.005, and the profits to −20.29 + 6.765 +
        // 13.53 = 0.005. Zero is expected only from the amounts as paid, to the fen.
        QTest::newRow("3.71, an older return of 1.235")
            << "3.71 -20.29" << QStringList{"-1.235 6.765", "-2.47 13.53"} << "3.71";
        // Raw sums: 9.94 − 3 × 2.485 − 2.47 = 0.015, and −22.06 + 3 × 5.515 + 5.53 = 0.015.
        QTest::newRow("9.94, three older returns of 2.485")
            << "9.94 -22.06" << QStringList{"-2.485 5.515", "-2.485 5.515", "-2.485 5.515", "-2.47 5.53"} << "9.94";
        // Here the raw amounts already sum to zero (3.705 − 1.235 − 2.47). Yet the account is
        // expected to show the sale as 3.71, the amount paid, not 3.705.
        QTest::newRow("older 3.705, an older return of 1.235")
            << "3.705 -20.295" << QStringList{"-1.235 6.765", "-2.47 13.53"} << "3.71";
    }
    void olderBooksSumAsPaid()
    {
        QFETCH(QString, sale);
        QFETCH(QStringList, returns);
        QFETCH(QString, paid);
        TestWorld w;
        const QString k = QStringLiteral("赵六");
        // The customer row is inserted here rather than taken from Build(), so CustomerAccounts(k)
        // has exactly one customer to report.
        TestWorld::exec("insert into khxx (khmc) values (?)", {k});
        // A stock row for Charger, the goods item of every journal line inserted below.
        TestWorld::exec("insert into kcxx (pp, xh, ys, dw, kcsl, cbj) values (?, 'C1', '白', '个', 20, 8)",
                        {Charger});
        // `n` is 0 for the sale and then counts the returns. It also serves as the suffix of the
        // numbers D0, D1, …, and at the end it equals the number of journal lines.
        int n = 0;
        for (const QString& row : QStringList{sale} + returns) {
            const QStringList v = row.split(u' ');
            // The first line is an xs sale whose quantity is returns.size(). Each later line is a
            // ts return of −1, so the quantities cancel: the books are given back in full. All
            // lines share the date, goods item, supplier A and customer k.
            TestWorld::exec("insert into spzhd (bj, djh, kdrq, spmc, xhgg, ys, dw, dj, sl, zje, lr, jsr, ghs, kh) "
                            "values (?, ?, '2026-01-20', ?, 'C1', '白', '个', 1, ?, ?, ?, '小王', ?, ?)",
                            {n == 0 ? "xs" : "ts", QStringLiteral("D%1").arg(n), Charger, n == 0 ? returns.size() : -1,
                             MoneyValue(v[0]).toVariant(), MoneyValue(v[1]).toVariant(), A, k});
            ++n;
        }
        // Adds one column over all rows as Money and gives its text2() form, which is what is
        // compared with "0.00".
        auto sum = [](const QList<QVariantList>& rows, int column) {
            Money m;
            for (const QVariantList& r : rows)
                m += Money::fromVariant(r[column]);
            return m.text2();
        };
        const QStringList figures{"zje", "lr"};
        const J j = J::CustomerPurchases;
        // Detail must list every inserted line, the sale plus each return, for the customer.
        const QList<QVariantList> detail = rowsOf(PartnerStatement::Detail(j, k, nullptr), figures);
        QCOMPARE(detail.size(), n);
        QCOMPARE(sum(detail, 0), QStringLiteral("0.00"));
        QCOMPARE(sum(detail, 1), QStringLiteral("0.00"));
        // All lines are the same goods item, so the summary collapses them into one row.
        const QList<QVariantList> summary = rowsOf(PartnerStatement::Summary(j, k, nullptr), figures);
        QCOMPARE(summary.size(), 1);
        QCOMPARE(sum(summary, 0), QStringLiteral("0.00"));
        QCOMPARE(sum(summary, 1), QStringLiteral("0.00"));
        // The sales total must read as paid and the returns total as its negative, leaving a net
        // of 0.00. In the third row the sale is stored as 3.705, yet the account shows 3.71.
        const QList<QVariantList> account =
            rowsOf(PartnerStatement::CustomerAccounts(k), {"xszje", "tszje", "xs_ts_zje"});
        QCOMPARE(account.size(), 1);
        QCOMPARE(QStringList({sum(account, 0), sum(account, 1), sum(account, 2)}),
                 QStringList({MoneyValue(paid).text2(), (-MoneyValue(paid)).text2(), QStringLiteral("0.00")}));
    }

    void accountsPerPartner()
    {
        TestWorld w;
        Build();
        // The supplier name comes first so that `find` can match on column 0. The figures are
        // compared in this order.
        const QStringList sup{"ghsmc", "xszje", "tszje", "xs_ts_zje", "jhzje", "yfzje", "wfzje", "thzje", "ytzje", "wtzje"};
        const QList<QVariantList> all = rowsOf(PartnerStatement::SupplierAccounts(QString()), sup);
        // Three supplier rows are expected when no name is given, including one whose figures are
        // all zero.
        QCOMPARE(all.size(), 3);
        // Returns the first row whose column 0 equals `name`, or an empty list. A missing partner
        // then fails the QCOMPARE instead of indexing past the end.
        auto find = [](const QList<QVariantList>& rows, const QString& name) {
            for (const QVariantList& r : rows)
                if (r[0].toString() == name)
                    return r;
            return QVariantList();
        };
        // In these rows xs_ts_zje = xszje + tszje (2700 − 2600 = 100), wfzje = jhzje − yfzje (3250
        // − 2000 = 1250), and wtzje = thzje − ytzje (1000 − 1000 = 0).
        QCOMPARE(find(all, A), (QVariantList{A, 2700.0, -2600.0, 100.0, 3250.0, 2000.0, 1250.0, 1000.0, 1000.0, 0.0}));
        QCOMPARE(find(all, B), (QVariantList{B, 1250.0, 0, 1250.0, 3800.0, 3800.0, 0.0, 0.0, 0.0, 0.0}));
        QCOMPARE(find(all, C), (QVariantList{C, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // The name is given with a space on each side and still finds C's single row, so the
        // spaces are not part of the match.
        QCOMPARE(rowsOf(PartnerStatement::SupplierAccounts(" " + C + " "), sup),
                 (QList<QVariantList>{{C, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
        // An unknown supplier name yields no rows at all, not a row of zeros.
        QVERIFY(rowsOf(PartnerStatement::SupplierAccounts("没有这家"), sup).isEmpty());

        const QStringList cus{"khmc", "xszje", "tszje", "xs_ts_zje", "yszje", "ys", "wszje", "yfzje", "yf", "wfzje"};
        const QList<QVariantList> customers = rowsOf(PartnerStatement::CustomerAccounts(QString()), cus);
        QCOMPARE(customers.size(), 3);
        // X nets to 0.0: 2600 − 2600 for xs_ts_zje, 2600 − 2600 for wszje = yszje − ys, and wfzje
        // = yfzje − yf = 2600 − 0.
        QCOMPARE(find(customers, X), (QVariantList{X, 2600.0, -2600.0, 0.0, 2600.0, 2600.0, 0.0, 2600.0, 0.0, 2600.0}));
        QCOMPARE(find(customers, Z), (QVariantList{Z, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // Y alone, selected by name: wszje = 1350 − 1000 = 350.
        QCOMPARE(rowsOf(PartnerStatement::CustomerAccounts(Y), cus),
                 (QList<QVariantList>{{Y, 1350.0, 0, 1350.0, 1350.0, 1000.0, 350.0, 0.0, 0.0, 0.0}}));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPartnerStatement)
#include "tst_partnerstatement.moc"
