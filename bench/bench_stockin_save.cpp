// The stock-in window's 完成 on the five-year shop against the bare SQL writes of
// exactly the same rows.
//
// Each round enters one 20-line document with 50 serials (10 phone lines of 5,
// 10 accessory lines) on each side, on separate goods of the shop, from the same
// supplier into the same warehouse with the same payment (in full, in part, on
// account by turns); which side runs first alternates. The lines are entered
// beforehand, as the user enters them.
//   program: everything the user waits for after clicking 完成 in Tfrmcgrk: the
//            completion checks, the confirmation (answered at once), the save,
//            the window made ready for the next document, the success message.
//   bare:    the rows that save writes, with values worked out beforehand, by
//            plain prepared statements in one transaction.
// Both sides must change the same number of rows (SQLite's total_changes());
// the medians and their ratio are printed. The program exits with 1 when the
// ratio is above 2.
//     ./build/bench/bench_stockin_save [rounds] [scale]
#include "BenchSupport.h"
#include "ComputerName.h"
#include "Clock.h"
#include "DocumentNumbers.h"
#include "FiveYearShop.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockInSave.h"
#include "StockTables.h"
#include "Tfrmcgrk.h"
#include "TextUtil.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
constexpr int kLines = 20, kPhoneLines = 10, kSerialsPerPhone = 5;
const QString kComputer = QStringLiteral("BENCHPC");

struct Goods {
    GoodsKey key;
    QString dw, cd;
    Money price;
};

struct Document {
    QString number, payment, supplier, warehouse, handler, mode;
    Money partial;
    QList<StockInLine> lines;
};


QList<Goods> readGoods(bool phones)
{
    QList<Goods> out;
    QSqlQuery q = Sql::exec(QStringLiteral("select pp, xh, ys, dw, cd, jj from kcxx order by ID"));
    int i = 0;
    while (q.next()) {
        if (FiveYearShop::IsPhone(i++) == phones)
            out << Goods{{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}, q.value(3).toString(),
                         q.value(4).toString(), Money::fromVariant(q.value(5))};
    }
    return out;
}

class Bench {
public:
    Bench() : phones_(readGoods(true)), accessories_(readGoods(false)) {}

    // A document's lines on goods that no other document of the run uses.
    QList<StockInLine> lines()
    {
        QList<StockInLine> out;
        for (int k = 0; k < kLines; ++k) {
            const bool phone = k < kPhoneLines;
            const Goods& g = phone ? phones_[nextPhone_++ % phones_.size()] : accessories_[nextAccessory_++ % accessories_.size()];
            StockInLine l;
            l.goods = g.key;
            l.dw = g.dw;
            l.cd = g.cd;
            l.jhj = g.price;
            l.sl = phone ? kSerialsPerPhone : 10 + k;
            QStringList serials;
            if (phone)
                for (int n = 0; n < kSerialsPerPhone; ++n)
                    serials << QStringLiteral("99%1").arg(++serial_, 13, 10, QLatin1Char('0'));
            l.ch = StockTables::JoinSerials(serials);
            if (l.ch.isNull())
                l.ch = QStringLiteral("");
            l.zje = l.jhj * l.sl;
            out << l;
        }
        return out;
    }

    // 完成 in the window, from the click to the success message.
    double program(Tfrmcgrk& w, ScriptedMessages& messages, const Document& d, qint64& changes)
    {
        w.FormShow();
        for (const StockInLine& l : d.lines)
            StockInSave::AddUnsavedLine(w.number(), l, kComputer);
        w.ReopenLines();
        w.Cmbgys->setEditText(d.supplier);
        w.Cmbshck->setCurrentIndex(w.Cmbshck->findText(d.warehouse));
        w.Cmbjsr->setCurrentIndex(w.Cmbjsr->findText(d.handler));
        w.Cmbfkfs->setCurrentText(d.mode);
        if (d.partial > Money())
            w.SetPartialPayment(d.partial, false);
        w.Edtbz->setText(QStringLiteral("补货"));
        return TimeCompletion(w, messages, QStringLiteral("保存成功！如要查询请通过采购入库单管理查询。"), changes);
    }

    // The same rows by plain statements, every value worked out before the clock starts.
    double bare(const Document& d, qint64& changes)
    {
        const QString number = NextDocumentNumber(QStringLiteral("RK"), QStringLiteral("rkd"), QStringLiteral("rkid"),
                                                  FiveYearShop::Today());
        const QString payment = NextDocumentNumber(QStringLiteral("FK"), QStringLiteral("ghsyfkinfo"),
                                                   QStringLiteral("fkid"), FiveYearShop::Today());
        QList<qint64> ids;
        for (const StockInLine& l : d.lines)
            ids << StockInSave::AddUnsavedLine(number, l, kComputer);
        const QString date = DateText(FiveYearShop::Today());
        const QString op = CurrentOperator;
        struct Planned {
            Money cost;
            QStringList serials;
        };
        QList<Planned> planned;
        Money total;
        for (const StockInLine& l : d.lines) {
            const GoodsStock s = StockTables::ReadGoodsStock(l.goods);
            planned << Planned{StockTables::MovingAverageCost(s.cbj, s.kcsl, l.zje, l.sl, l.jhj),
                               StockTables::SplitSerials(l.ch)};
            total += l.zje;
        }
        const StockInPayment pay = StockInPayment::Derive(d.mode, d.partial, total);
        QSqlDatabase db = QSqlDatabase::database(Sql::Main, false);
        QSqlQuery serial = Prepare("insert into spch (spmc, xhgg, ys, cd, sl, rq, ch, ck, ghs) values (?,?,?,?,1,?,?,?,?)");
        QSqlQuery goods = Prepare("update kcxx set kcsl = kcsl + ?, zjjhrq = ?, zjjj = ?, cbj = ? where pp = ? and xh = ? and ys = ?");
        QSqlQuery stock = Prepare("insert into sprkinfo (spmc, xhgg, ys, cd, dw, rksl, ck, ghs) values (?,?,?,?,?,?,?,?) "
                                  "on conflict (spmc, xhgg, ys, ck, ghs) do update set rksl = rksl + excluded.rksl");
        QSqlQuery journal = Prepare("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, jsr, czy, "
                                    "ck, ghs, ch) values ('rk',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        QSqlQuery line = Prepare("update rkinfo set rkrq = ?, jsr = ?, czy = ?, ck = ?, ghs = ? where ID = ?");
        QSqlQuery header = Prepare("insert into rkd (rkid, ghs, shck, rkrq, fkfs, jsr, bz, czy, yfje, yf, wfje) "
                                   "values (?,?,?,?,?,?,?,?,?,?,?)");
        QSqlQuery record = Prepare("insert into ghsyfkinfo (fkid, fkrq, ghs, fkje, jsr, czy, bz, rkid) values (?,?,?,?,?,?,?,?)");
        QSqlQuery ledger = Prepare("update ghsyfyt set yfje = round(yfje + ?, 4), yf = round(yf + ?, 4), "
                                   "wfje = round(wfje + ?, 4) where ghs = ?");
        QSqlQuery counters = Prepare("update baseset set RK_Max = ?, FK_Max = ?");
        const QString journalKind = QStringLiteral("采购入库"), note = QStringLiteral("补货");

        const qint64 before = TotalChanges();
        QElapsedTimer t;
        t.start();
        if (!db.transaction())
            throw DbError(db.lastError().text());
        for (int i = 0; i < d.lines.size(); ++i) {
            const StockInLine& l = d.lines[i];
            for (const QString& s : planned[i].serials)
                Run(serial, {l.goods.spmc, l.goods.xhgg, l.goods.ys, l.cd, date, s, d.warehouse, d.supplier});
            Run(goods, {l.sl, date, l.jhj.toVariant(), planned[i].cost.toVariant(), l.goods.spmc, l.goods.xhgg, l.goods.ys});
            Run(stock, {l.goods.spmc, l.goods.xhgg, l.goods.ys, l.cd, l.dw, l.sl, d.warehouse, d.supplier});
            Run(journal, {journalKind, number, date, l.goods.spmc, l.goods.xhgg, l.goods.ys, l.dw, l.cd, l.jhj.toVariant(),
                          l.sl, l.zje.toVariant(), d.handler, op, d.warehouse, d.supplier, l.ch});
            Run(line, {date, d.handler, op, d.warehouse, d.supplier, ids[i]});
        }
        Run(header, {number, d.supplier, d.warehouse, date, pay.mode, d.handler, note, op, pay.due.toVariant(),
                     pay.paid.toVariant(), pay.outstanding.toVariant()});
        if (pay.hasRecord())
            Run(record, {payment, date, d.supplier, pay.paid.toVariant(), d.handler, op, note, number});
        Run(ledger, {pay.due.toVariant(), pay.paid.toVariant(), pay.outstanding.toVariant(), d.supplier});
        Run(counters, {DocumentNumberDigits(QStringLiteral("RK"), number), DocumentNumberDigits(QStringLiteral("FK"), payment)});
        if (!db.commit())
            throw DbError(db.lastError().text());
        const double ms = t.nsecsElapsed() / 1e6;
        changes = TotalChanges() - before;
        return ms;
    }

private:
    QList<Goods> phones_, accessories_;
    int nextPhone_ = 0, nextAccessory_ = 0;
    qint64 serial_ = 0;
};

}

int main(int argc, char** argv)
{
    return RunSaveBench(argc, argv, kComputer, 2.0, [](int rounds, ScriptedMessages& messages) {
        Bench bench;
        auto window = std::make_unique<Tfrmcgrk>();
        Tfrmcgrk& w = *window;
        static const char* const modes[] = {"现付", "挂帐", "挂帐"};
        // Both sides of a round enter the same document on goods of their own.
        auto document = [&](int r) {
            Document d;
            d.supplier = FiveYearShop::Supplier(r % 40);
            d.warehouse = FiveYearShop::Warehouse(r % 3);
            d.handler = FiveYearShop::Staff(r % 10);
            d.mode = QString::fromUtf8(modes[r % 3]);
            d.partial = r % 3 == 1 ? Money::fromInt(5000) : Money();
            d.lines = bench.lines();
            return d;
        };
        const double ratio = CompareSides(
            rounds, QStringLiteral("%1 lines / %2 serials per document").arg(kLines).arg(kPhoneLines * kSerialsPerPhone),
            "stock-in 完成 (check + save + ready):",
            [&](int r, qint64& rows) { return bench.program(w, messages, document(r), rows); },
            [&](int r, qint64& rows) { return bench.bare(document(r), rows); }, 2.0);
        w.FormClose();
        return ratio;
    });
}
