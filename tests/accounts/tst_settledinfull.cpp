#include "DocumentMoney.h"
#include "DocumentNumbers.h"
#include "DocumentSettlement.h"
#include "RebateDocumentSave.h"
#include "RebateLines.h"
#include "SalesReturnSelection.h"
#include "ShopBuilder.h"
#include "Sql.h"
#include "TestSeeds.h"
#include "TestSupport.h"
#include "UnsavedLines.h"
#include "share.h"
#include <QtTest>

// Paying exactly the amount a window shows settles a document in full, with
// nothing left open on it, on the rows kept in step with it or on its partner's
// ledger: for every kind of document that leaves money open and every
// settlement that settles it (with the document at its save, or later in the
// settlement dialogs), over random prices of up to four decimals, quantities
// and discounts; for documents made now and for documents of older books,
// whose line amounts are the exact products. Each seed is a row (TestSeeds.h).
namespace {
const GoodsKey kCase{QStringLiteral("手机壳"), QStringLiteral("通用"), QStringLiteral("透明")};
const QString kSupplier = QStringLiteral("供A");
const QString kCustomer = QStringLiteral("客A");

enum class Doc { StockIn, PurchaseReturn, Sale, SalesReturn, SupplierProtection, SupplierRebate, CustomerProtection, CustomerRebate };

struct Pairing {
    const char* name;
    Doc doc;
    const SettlementKind& (*kind)();
};

// Every settlement kind, on every kind of document it settles.
const Pairing kPairings[] = {
    {"stock-in, supplier payment", Doc::StockIn, &SettlementKind::SupplierPayment},
    {"purchase return, its manager's refund", Doc::PurchaseReturn, &SettlementKind::SupplierRefundOnReturn},
    {"purchase return, refunds-due list", Doc::PurchaseReturn, &SettlementKind::SupplierRefundOnRefundDue},
    {"sale, customer receipt", Doc::Sale, &SettlementKind::CustomerReceipt},
    {"sales return, its manager's payment", Doc::SalesReturn, &SettlementKind::CustomerPaymentOnReturn},
    {"sales return, payables list", Doc::SalesReturn, &SettlementKind::CustomerPaymentOnPayable},
    {"supplier protection, its manager's refund", Doc::SupplierProtection, &SettlementKind::SupplierRefundOnProtection},
    {"supplier protection, refunds-due list", Doc::SupplierProtection, &SettlementKind::SupplierRefundOnRefundDue},
    {"supplier rebate, its manager's refund", Doc::SupplierRebate, &SettlementKind::SupplierRefundOnProtection},
    {"customer protection, its manager's payment", Doc::CustomerProtection, &SettlementKind::CustomerPaymentOnProtection},
    {"customer rebate, its manager's payment", Doc::CustomerRebate, &SettlementKind::CustomerPaymentOnProtection},
    {"customer rebate, payables list", Doc::CustomerRebate, &SettlementKind::CustomerPaymentOnPayable},
};

RebateDocumentKind rebateKind(Doc d)
{
    switch (d) {
    case Doc::SupplierProtection: return RebateDocumentKind::SupplierProtection;
    case Doc::SupplierRebate: return RebateDocumentKind::SupplierRebate;
    case Doc::CustomerProtection: return RebateDocumentKind::CustomerProtection;
    default: return RebateDocumentKind::CustomerRebate;
    }
}

// What the windows show of an amount, and what the clerk then types.
Money shown(Money m) { return MoneyValue(m.text2()); }

class Generator {
public:
    explicit Generator(quint32 seed) : r_(SeededRandom(seed)) {}
    qint64 between(qint64 low, qint64 high) { return low + qint64(r_.bounded(quint64(high - low + 1))); }
    // A price from 1 yuan up to maxUnits ten-thousandths, with 0 to 4 decimals.
    Money price(qint64 maxUnits)
    {
        static const qint64 steps[] = {10000, 1000, 100, 10, 1};
        const qint64 step = steps[between(0, 4)];
        return Money::fromUnits(between(10000, maxUnits) / step * step);
    }
    // A discount as a price is taken down by one: the discounted price, to four decimals.
    Money discounted(Money price)
    {
        static const char* const rates[] = {"1", "1", "0.95", "0.9", "0.855", "0.6666", "0.3333"};
        return price * MoneyValue(QLatin1String(rates[between(0, 6)]));
    }
    // A whole-fen amount above 0 and below `below` (which is above 0.01).
    Money part(Money below) { return Money::fromUnits(between(1, below.units() / 100 - 1) * 100); }

private:
    QRandomGenerator r_;
};

struct Line {
    Money price;
    qint64 qty;
    Money amount;
};

class Shop {
public:
    explicit Shop(Generator& g) : g_(g) {}

    void open()
    {
        ShopBuilder::Goods(kCase, "个", "东莞");
        ShopBuilder::Suppliers({kSupplier});
        ShopBuilder::Customers({kCustomer});
        ShopBuilder::Warehouses({"总店"});
        ShopBuilder::Staff({"李四"});
        CurrentOperator = QStringLiteral("系统管理员");
        // Stock enough for every return, sale and protection, at a cost no protection takes below 0.
        ShopBuilder::StockIn({ShopBuilder::Line(kCase, "10000", 100000, {}, {}, "个", "东莞")}, {.partner = kSupplier});
    }

    // The document's lines: made now (whole fen) or as older books kept them (the exact product).
    QList<Line> lines(Doc d, bool older)
    {
        const bool protection = d == Doc::SupplierProtection || d == Doc::CustomerProtection;
        QList<Line> out;
        for (qint64 i = 0, n = g_.between(1, 3); i < n; ++i) {
            const Money p = g_.discounted(g_.price(protection ? 999999 : 99999999));
            const qint64 q = g_.between(1, 9);
            out << Line{p, q, older ? p * q : LineAmount(p, q)};
        }
        return out;
    }

    // Readies the document's lines where they are kept before the save and
    // returns its total as the document has it: a sales return's lines are
    // taken from sales records, its amounts made as the program makes them now
    // or, for older books, as they stored them (the exact products); the other
    // kinds are saved with their lines as given.
    Money prepare(Doc d, const QList<Line>& lines, bool older)
    {
        Money total;
        if (d != Doc::SalesReturn) {
            for (const Line& l : lines)
                total += l.amount;
            return total;
        }
        // Each line goes back from a cash sale of its own.
        number_ = NextDocumentNumber("TS", "xsthd", "tsid", ShopBuilder::kDay);
        for (const Line& l : lines) {
            const QString sale =
                ShopBuilder::Sale({ShopBuilder::Line(kCase, "20", l.qty + g_.between(0, 3), {}, kSupplier, "个", "东莞")},
                                  {.partner = kCustomer})
                    .number;
            const auto record = SalesReturnSelection::Record(ShopBuilder::SalesRecords(sale).value(0));
            if (!record)
                throw DbError(QStringLiteral("no sales record of ") + sale);
            if (older)
                Sql::run(QStringLiteral("insert into xsthinfo (tsid, tsid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, "
                                        "xsjlid, xsid, gmjsr, chck, kh, ghs) "
                                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {number_, UnsavedLines::Key(number_), kCase.spmc, kCase.xhgg, kCase.ys, QStringLiteral("个"),
                          QStringLiteral("东莞"), l.price.toVariant(), l.qty, l.amount.toVariant(), record->id,
                          record->xsid, record->jsr, record->chck, kCustomer, kSupplier});
            else
                SalesReturnSelection::AddCandidate(*record, line(l), number_);
        }
        if (!older)
            SalesReturnSelection::CopySelectedLines(number_, kCustomer);
        for (const DocumentLine& l : SalesReturnSave::Lines(number_))
            total += l.zje;
        return total;
    }

    // Saves the document readied by prepare() on account, the partial amount
    // confirmed at its save (0: none); returns its number.
    QString save(Doc d, const QList<Line>& lines, Money partial)
    {
        const QString p = MoneyText(partial);
        QList<DocumentLine> dl;
        switch (d) {
        case Doc::StockIn:
        case Doc::PurchaseReturn:
            for (const Line& l : lines)
                dl << line(l);
            if (d == Doc::StockIn)
                return ShopBuilder::StockIn(dl, {.partner = kSupplier, .mode = PayOnAccount, .partial = p}).number;
            return ShopBuilder::PurchaseReturn(dl, {.partner = kSupplier, .mode = PayOnAccount, .partial = p}).number;
        case Doc::Sale:
            for (const Line& l : lines)
                dl << line(l, kSupplier);
            return ShopBuilder::Sale(dl, {.partner = kCustomer, .mode = PayOnAccount, .partial = p}).number;
        case Doc::SalesReturn: {
            SalesReturnDocument s;
            s.number = number_;
            s.paymentNumber = NextDocumentNumber("FK", "khyfkinfo", "fkid", ShopBuilder::kDay);
            s.date = ShopBuilder::kDay;
            s.customer = kCustomer;
            s.warehouse = QStringLiteral("总店");
            s.handler = QStringLiteral("李四");
            s.mode = PayOnAccount;
            s.partial = partial;
            return SalesReturnSave::Save(s).number;
        }
        default: {
            const RebateDocumentKind k = rebateKind(d);
            const DocumentKind& kind = RebateDocumentSave::Frame(k).kind();
            RebateDocument r;
            r.operatorName = CurrentOperator;
            r.kind = k;
            r.number = NextDocumentNumber(kind.prefix, kind.header, kind.key, ShopBuilder::kDay);
            r.settlementNumber =
                NextDocumentNumber(kind.records->prefix(), kind.records->table(), kind.records->key(), ShopBuilder::kDay);
            r.date = ShopBuilder::kDay;
            r.partner = RebateDocumentSave::IsSupplierSide(k) ? kSupplier : kCustomer;
            r.handler = QStringLiteral("李四");
            r.mode = PayOnAccount;
            r.partial = partial;
            for (const Line& l : lines) {
                RebateLine rl;
                rl.goods = kCase;
                rl.dw = QStringLiteral("个");
                rl.sl = l.qty;
                rl.unitAmount = l.price;
                rl.amount = l.amount;
                rl.before = MoneyValue("10000");
                RebateLines::AddLine(k, r.number, r.partner, rl);
            }
            RebateDocumentSave::Save(r);
            return r.number;
        }
        }
    }

private:
    static DocumentLine line(const Line& l, const QString& supplier = {})
    {
        DocumentLine dl = ShopBuilder::Line(kCase, MoneyText(l.price), l.qty, {}, supplier, "个", "东莞");
        dl.zje = l.amount;
        return dl;
    }

    QString number_; // of the sales return readied
    Generator& g_;
};

// The document's rows the kind settles or keeps in step that are there: each
// "outstanding/mode".
QStringList rows(const SettlementKind& kind, const QString& number)
{
    QStringList out;
    for (const SettledRow& r : QList<SettledRow>{kind.document} + kind.twins)
        for (const QVariantList& v : Sql::rows(QStringLiteral("select %1, %2 from %3 where %4 = ?")
                                                   .arg(QLatin1String(r.triple.outstanding), r.mode, r.table, r.key),
                                               {number}))
            out << Money::fromVariant(v[0]).text() + u'/' + v[1].toString();
    return out;
}

// The lines as a text: "price × quantity = amount, …".
QString linesText(const QList<Line>& lines)
{
    QStringList out;
    for (const Line& l : lines)
        out << QStringLiteral("%1 × %2 = %3").arg(l.price.text()).arg(l.qty).arg(l.amount.text());
    return out.join(QStringLiteral(", "));
}
}

class TestSettledInFull : public QObject {
    Q_OBJECT
private slots:
    // Six rounds of every pairing on each seed.
    void payingWhatIsShownSettlesInFull_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 s : TestSeeds({2783885394u, 2345986836u, 1833106628u, 841865254u, 157768931u, 494191599u,
                                    172307069u, 20260120u}))
            QTest::newRow(qPrintable(SeedName(s))) << s;
    }
    void payingWhatIsShownSettlesInFull()
    {
        QFETCH(quint32, seed);
        Generator g(seed);
        TestWorld world;
        Shop shop(g);
        shop.open();
        constexpr int kRounds = 6;
        for (int round = 0; round < kRounds; ++round)
            for (const Pairing& p : kPairings) {
                const SettlementKind& kind = p.kind();
                const bool older = g.between(0, 1) == 1;
                const QList<Line> lines = shop.lines(p.doc, older);
                QString what = QStringLiteral("seed %1, round %2, %3%4 (%5)")
                                   .arg(seed)
                                   .arg(round)
                                   .arg(QLatin1String(p.name), older ? QStringLiteral(" of older books") : QString(),
                                        linesText(lines));
                // A refusal or any other exception fails the case, naming it.
                try {
                    const Money total = shop.prepare(p.doc, lines, older);
                    what += QStringLiteral(", total ") + total.text();
                    // At the save: nothing, a part, or all of the total as the partial dialog shows it.
                    const qint64 atSave = g.between(0, 2);
                    const Money partial = atSave == 2 || shown(total) < MoneyValue("0.02") ? shown(total)
                                          : atSave == 1                                      ? g.part(shown(total))
                                                                                             : Money();
                    what += QStringLiteral(", %1 at the save").arg(partial.text());
                    const QString number = shop.save(p.doc, lines, partial);
                    what += QStringLiteral(", document ") + number;
                    const DocumentSettlement settlement(kind);
                    // Later: a payment or two of a part, then the open amount as the dialog shows it.
                    for (int later = int(g.between(0, 2)); later >= 0; --later) {
                        const Money open = settlement.Read(number).money.outstanding;
                        if (open.isZero())
                            break;
                        const Money pay =
                            later == 0 || shown(open) < MoneyValue("0.02") ? shown(open) : g.part(shown(open));
                        const Settlement s{number, settlement.ProposeNumber(), pay, QStringLiteral("李四"), {},
                                           CurrentOperator};
                        const auto refused = settlement.Check(s);
                        QVERIFY2(!refused, qPrintable(what + QStringLiteral(": paying %1 of %2 refused: %3")
                                                               .arg(pay.text(), open.text(),
                                                                    refused ? refused->text : QString())));
                        settlement.Settle(s);
                    }
                    for (const QString& r : rows(kind, number))
                        QVERIFY2(r == QStringLiteral("0/") + PayInFull,
                                 qPrintable(what + QStringLiteral(": a row left at %1").arg(r)));
                } catch (const DbError& e) {
                    QFAIL(qPrintable(what + QStringLiteral(": refused: ") + e.message()));
                } catch (const std::exception& e) {
                    QFAIL(qPrintable(what + QStringLiteral(": ") + QString::fromLocal8Bit(e.what())));
                }
            }
        for (const char* ledger : {"select ghs, wfje, wtje from ghsyfyt", "select kh, wsje, wfje from khysyf"})
            for (const QVariantList& v : Sql::rows(QLatin1String(ledger)))
                QVERIFY2(Money::fromVariant(v[1]).isZero() && Money::fromVariant(v[2]).isZero(),
                         qPrintable(QStringLiteral("seed %1: the ledger of %2 keeps %3 / %4 open")
                                        .arg(seed)
                                        .arg(v[0].toString(), v[1].toString(), v[2].toString())));
        const QStringList broken = CheckBooks();
        QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("seed %1: books out of balance:\n").arg(seed) +
                                              broken.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestSettledInFull)
#include "tst_settledinfull.moc"
