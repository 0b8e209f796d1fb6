// The sales window's 完成 on the five-year shop against the bare SQL writes of
// exactly the same rows.
//
// Each round enters one 20-line sale with 50 serials (10 phone lines of 5 phones,
// 10 accessory lines) on each side, out of stock rows of the main store that no
// other document of the run touches, to a customer with a ledger row, with the
// payment in full, in part and on account by turns; which side runs first
// alternates. The lines are entered beforehand, as the selection enters them.
//   program: everything the user waits for after clicking 完成 in Tfrmxsck: the
//            completion checks (the serials and stock looked up again), the
//            confirmation (answered at once), the save, the window made ready for
//            the next document, the success message.
//   bare:    the rows that save writes, with values worked out beforehand, by
//            plain prepared statements in one transaction.
// Both sides must change the same number of rows (SQLite's total_changes()); the
// medians and their ratio are printed. The program exits with 1 when the ratio is
// above 2.
//     ./build/bench/bench_sales_save [rounds] [scale]
#include "BenchSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "DocumentNumbers.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "SalesCommission.h"
#include "SalesSave.h"
#include "SalesSelection.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "Tfrmxsck.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
constexpr int kLines = 20, kPhoneLines = 10, kSerialsPerPhone = 5;
const QString kComputer = QStringLiteral("BENCHPC");

// A stock row of the warehouse: goods, supplier, unit, origin and retail price.
struct Row {
    GoodsKey goods;
    QString supplier, dw, cd;
    Money price;
};

struct Document {
    QString customer, warehouse, handler, mode;
    Money partial;
    QList<SalesLine> lines;
};

class Bench {
public:
    explicit Bench(const QString& warehouse) : warehouse_(warehouse)
    {
        // Phones with five serials or more in the warehouse under one supplier.
        for (const QVariantList& r :
             Sql::rows(QStringLiteral("select spmc, xhgg, ys, ghs from spch where ck = ? group by spmc, xhgg, ys, ghs "
                                      "having count(*) >= ? order by min(ID)"),
                       {warehouse, kSerialsPerPhone}))
            phones_ << row(r);
        // Accessory rows holding thirty or more, without serials.
        for (const QVariantList& r :
             Sql::rows(QStringLiteral("select r.spmc, r.xhgg, r.ys, r.ghs from sprkinfo r where r.ck = ? and r.rksl >= 30 "
                                      "and not exists (select 1 from spch c where c.spmc = r.spmc and c.xhgg = r.xhgg "
                                      "and c.ys = r.ys and c.ck = r.ck and c.ghs = r.ghs) order by r.rowid"),
                       {warehouse}))
            accessories_ << row(r);
        for (const QVariantList& r : Sql::rows(QStringLiteral("select kh from khysyf order by rowid limit 50")))
            customers_ << r[0].toString();
    }

    QString customer(int round) const { return customers_[round % customers_.size()]; }

    // A sale's lines on stock rows that no other sale of the run uses.
    QList<SalesLine> lines()
    {
        QList<SalesLine> out;
        for (int k = 0; k < kLines; ++k) {
            const bool phone = k < kPhoneLines;
            if ((phone ? nextPhone_ : nextAccessory_) >= (phone ? phones_ : accessories_).size())
                throw DbError(QStringLiteral("the warehouse has too few stock rows for the rounds asked"));
            const Row& r = phone ? phones_[nextPhone_++] : accessories_[nextAccessory_++];
            SalesLine l;
            l.goods = r.goods;
            l.dw = r.dw;
            l.cd = r.cd;
            l.jhj = r.price;
            l.supplier = r.supplier;
            if (phone) {
                const QStringList serials = StockTables::SerialsInStock(r.goods, warehouse_, r.supplier).mid(0, kSerialsPerPhone);
                l.ch = StockTables::JoinSerials(serials);
                l.sl = serials.size();
            } else {
                l.sl = 10 + k;
                l.ch = QStringLiteral("");
            }
            l.zje = l.jhj * l.sl;
            out << l;
        }
        return out;
    }

    // 完成 in the window, from the click to the success message.
    double program(Tfrmxsck& w, ScriptedMessages& messages, const Document& d, qint64& changes)
    {
        w.FormShow();
        for (const SalesLine& l : d.lines)
            SalesSelection::DocumentLines().keep(SalesSave::AddUnsavedLine(w.number(), l, kComputer),
                                                 {{QStringLiteral("chck"), d.warehouse}});
        w.ReopenLines();
        w.Cmbkhmc->setEditText(d.customer);
        w.Cmbchck->setCurrentIndex(w.Cmbchck->findText(d.warehouse));
        w.Cmbjsr->setCurrentIndex(w.Cmbjsr->findText(d.handler));
        w.Cmbfkfs->setCurrentText(d.mode);
        if (d.partial > Money())
            w.SetPartialReceipt(d.partial, false);
        w.Edtbz->setText(QStringLiteral("送钢化膜一张"));
        return TimeCompletion(w, messages, QStringLiteral("保存成功！如要查询请通过销售出库单管理查询。"), changes);
    }

    // The same rows by plain statements, every value worked out before the clock starts.
    double bare(const Document& d, qint64& changes)
    {
        const QDate today = FiveYearShop::Today();
        const QString number = NextDocumentNumber(QStringLiteral("XS"), QStringLiteral("xsd"), QStringLiteral("xsid"), today);
        const QString receipt =
            NextDocumentNumber(QStringLiteral("SK"), QStringLiteral("khyskinfo"), QStringLiteral("skid"), today);
        QList<qint64> ids;
        for (const SalesLine& l : d.lines) {
            const qint64 id = SalesSave::AddUnsavedLine(number, l, kComputer);
            SalesSelection::DocumentLines().keep(id, {{QStringLiteral("chck"), d.warehouse}});
            ids << id;
        }
        const QString date = DateText(today), month = date.left(7), op = CurrentOperator;
        const QString note = QStringLiteral("送钢化膜一张");
        QList<SalesCommission> commissions;
        QList<QStringList> serials;
        Money total;
        for (const SalesLine& l : d.lines) {
            commissions << SalesCommission::Of(l.zje, l.sl, SalesCommission::Read(l.goods));
            serials << StockTables::SplitSerials(l.ch);
            total += l.zje;
        }
        const DocumentMoney money = DocumentMoney::Derive(d.mode, d.partial, total);
        QSqlDatabase db = QSqlDatabase::database(Sql::Main, false);
        QSqlQuery serial = Prepare("delete from spch where ch = ? and spmc = ? and xhgg = ? and ys = ? and ck = ? and ghs = ?");
        QSqlQuery sold = Prepare("insert into xsspinfo (xsid, spmc, xhgg, ys, ch, xsrq, kh, chck, jsr, dj) "
                                 "values (?,?,?,?,?,?,?,?,?,?)");
        QSqlQuery stock = Prepare("update sprkinfo set rksl = rksl - ? where spmc = ? and xhgg = ? and ys = ? and ck = ? "
                                  "and ghs = ?");
        QSqlQuery goods = Prepare("update kcxx set kcsl = kcsl - ? where pp = ? and xh = ? and ys = ?");
        QSqlQuery commission = Prepare("insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, "
                                       "gdtcje, sjtcje, lrtcje, ztcje, lr, dh) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        QSqlQuery rest = Prepare("insert into xsjl (xsid, xsrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, jsr, czy, ch, chck, "
                                 "kh, ghs) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        QSqlQuery journal = Prepare("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, lr, jsr, "
                                    "czy, ck, ghs, kh, ch) values ('xs','销售出库',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        QSqlQuery line = Prepare("update xsinfo set xsid = ?, xsid_bak = ?, xsrq = ?, jsr = ?, czy = ?, chck = ?, kh = ? "
                                 "where ID = ?");
        QSqlQuery header = Prepare("insert into xsd (xsid, kh, chck, xsrq, fkfs, jsr, bz, czy, ysje, ys, wsje, xslx) "
                                   "values (?,?,?,?,?,?,?,?,?,?,?,?)");
        QSqlQuery record = Prepare("insert into khyskinfo (skid, skrq, kh, skje, jsr, czy, bz, xsid) values (?,?,?,?,?,?,?,?)");
        QSqlQuery ledger = Prepare("update khysyf set ysje = round(ysje + ?, 4), ys = round(ys + ?, 4), "
                                   "wsje = round(wsje + ?, 4) where kh = ?");
        QSqlQuery counters = Prepare("update baseset set XS_Max = ?, SK_Max = ?");

        const qint64 before = TotalChanges();
        QElapsedTimer t;
        t.start();
        if (!db.transaction())
            throw DbError(db.lastError().text());
        for (int i = 0; i < d.lines.size(); ++i) {
            const SalesLine& l = d.lines[i];
            const SalesCommission& c = commissions[i];
            for (const QString& s : serials[i]) {
                Run(serial, {s, l.goods.spmc, l.goods.xhgg, l.goods.ys, d.warehouse, l.supplier});
                Run(sold, {number, l.goods.spmc, l.goods.xhgg, l.goods.ys, s, date, d.customer, d.warehouse, d.handler,
                           l.jhj.toVariant()});
            }
            Run(stock, {l.sl, l.goods.spmc, l.goods.xhgg, l.goods.ys, d.warehouse, l.supplier});
            Run(goods, {l.sl, l.goods.spmc, l.goods.xhgg, l.goods.ys});
            Run(commission, {month, date, d.warehouse, d.handler, l.goods.spmc, l.goods.xhgg, l.goods.ys, l.sl,
                             l.jhj.toVariant(), l.zje.toVariant(), d.customer, c.gdtcje.toVariant(), c.sjtcje.toVariant(),
                             c.lrtcje.toVariant(), c.ztcje.toVariant(), c.lr.toVariant(), number});
            Run(rest, {number, date, l.goods.spmc, l.goods.xhgg, l.goods.ys, l.dw, l.cd, l.jhj.toVariant(), l.sl,
                       l.zje.toVariant(), d.handler, op, l.ch, d.warehouse, d.customer, l.supplier});
            Run(journal, {number, date, l.goods.spmc, l.goods.xhgg, l.goods.ys, l.dw, l.cd, l.jhj.toVariant(), l.sl,
                          l.zje.toVariant(), c.lr.toVariant(), d.handler, op, d.warehouse, l.supplier, d.customer, l.ch});
            Run(line, {number, number + kComputer, date, d.handler, op, d.warehouse, d.customer, ids[i]});
        }
        Run(header, {number, d.customer, d.warehouse, date, money.mode, d.handler, note, op, money.due.toVariant(),
                     money.paid.toVariant(), money.outstanding.toVariant(), SalesSave::Retail});
        if (money.hasRecord())
            Run(record, {receipt, date, d.customer, money.paid.toVariant(), d.handler, op, note, number});
        Run(ledger, {money.due.toVariant(), money.paid.toVariant(), money.outstanding.toVariant(), d.customer});
        Run(counters, {DocumentNumberDigits(QStringLiteral("XS"), number), DocumentNumberDigits(QStringLiteral("SK"), receipt)});
        if (!db.commit())
            throw DbError(db.lastError().text());
        const double ms = t.nsecsElapsed() / 1e6;
        changes = TotalChanges() - before;
        return ms;
    }

private:
    static Row row(const QVariantList& r)
    {
        const QVariantList g = Sql::row(QStringLiteral("select dw, cd, sj from kcxx where pp = ? and xh = ? and ys = ?"),
                                        {r[0], r[1], r[2]});
        return Row{{r[0].toString(), r[1].toString(), r[2].toString()}, r[3].toString(), g.value(0).toString(),
                   g.value(1).toString(), Money::fromVariant(g.value(2))};
    }

    QString warehouse_;
    QList<Row> phones_, accessories_;
    QStringList customers_;
    int nextPhone_ = 0, nextAccessory_ = 0;
};
}

int main(int argc, char** argv)
{
    return RunSaveBench(argc, argv, kComputer, 2.0, [](int rounds, ScriptedMessages& messages) {
        const QString warehouse = FiveYearShop::Warehouse(0);
        Bench bench(warehouse);
        auto window = std::make_unique<Tfrmxsck>();
        Tfrmxsck& w = *window;
        static const char* const modes[] = {"现付", "挂帐", "挂帐"};
        // Both sides of a round enter the same sale out of stock rows of their own.
        auto document = [&](int r) {
            Document d;
            d.customer = bench.customer(r);
            d.warehouse = warehouse;
            d.handler = FiveYearShop::Staff(r % 10);
            d.mode = QString::fromUtf8(modes[r % 3]);
            d.partial = r % 3 == 1 ? Money::fromInt(5000) : Money();
            d.lines = bench.lines();
            return d;
        };
        const double ratio = CompareSides(
            rounds, QStringLiteral("%1 lines / %2 serials per document").arg(kLines).arg(kPhoneLines * kSerialsPerPhone),
            "sales 完成 (check + save + ready):",
            [&](int r, qint64& rows) { return bench.program(w, messages, document(r), rows); },
            [&](int r, qint64& rows) { return bench.bare(document(r), rows); }, 2.0);
        w.FormClose();
        return ratio;
    });
}
