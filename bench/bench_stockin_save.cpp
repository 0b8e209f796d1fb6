// The stock-in save on a shop of realistic size against the bare writes of the
// same rows: 2,000 goods, 100,000 stock-in lines in 5,000 documents, 200,000
// serials in stock. Each round saves a 20-line document with 50 serials through
// StockInSave, then writes the rows of an equal document with plain prepared
// statements in one transaction; the medians and their ratio are printed.
#include "ComputerName.h"
#include "DocumentNumbers.h"
#include "Sql.h"
#include "StockInSave.h"
#include "share.h"
#include "yldata.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int kGoods = 2000, kSuppliers = 40, kWarehouses = 5, kStaff = 12;
constexpr int kDocs = 5000, kLinesPerDoc = 20, kSerialsInStock = 200000;
constexpr int kRounds = 20, kDocLines = 20, kDocSerialLines = 10, kSerialsPerLine = 5;
const QDate kDay(2026, 1, 20);
const QString kEmpty = QStringLiteral("");

QString joined(const QStringList& serials)
{
    const QString s = serials.join(QStringLiteral("\r\n"));
    return s.isNull() ? kEmpty : s;
}

QSqlDatabase mainDb() { return QSqlDatabase::database(Sql::Main, false); }

QSqlQuery prepare(const QString& sql)
{
    QSqlQuery q(mainDb());
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + " / " + sql);
    return q;
}
void run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw DbError(q.lastError().text());
}

QString goodsName(int g) { return QStringLiteral("商品%1").arg(g, 4, 10, QLatin1Char('0')); }
QString model(int g) { return QStringLiteral("M-%1").arg(g % 97); }
QString colour(int g) { return QStringList{"黑色", "白色", "金色", "蓝色"}[g % 4]; }
QString supplier(int s) { return QStringLiteral("供货商%1").arg(s); }
QString warehouse(int w) { return QStringLiteral("仓库%1").arg(w); }
QString staff(int s) { return QStringLiteral("员工%1").arg(s); }
QString day(int d) { return QDate(2025, 1, 1).addDays(d % 380).toString("yyyy-MM-dd"); }

void buildShop()
{
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = mainDb();
    db.transaction();
    QSqlQuery g = prepare("insert into kcxx (pp, xh, ys, dw, cd, jj, sj, kcsl, cbj, zjjj, zjjhrq) "
                          "values (?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < kGoods; ++i)
        run(g, {goodsName(i), model(i), colour(i), "台", "深圳", 1000.0 + i, 1300.0 + i, 100, 1000.0 + i,
                1000.0 + i, day(i)});
    QSqlQuery s = prepare("insert into ghsxx (ghsmc, lxr, dh, yhzh) values (?,?,?,?)");
    for (int i = 0; i < kSuppliers; ++i)
        run(s, {supplier(i), "联系人", "0755-000", "6222-000"});
    QSqlQuery c = prepare("insert into ckxx (ckmc) values (?)");
    for (int i = 0; i < kWarehouses; ++i)
        run(c, {warehouse(i)});
    QSqlQuery y = prepare("insert into ygxx (gh, xm) values (?,?)");
    for (int i = 0; i < kStaff; ++i)
        run(y, {QString::number(i), staff(i)});

    QSqlQuery h = prepare("insert into rkd (rkid, ghs, shck, rkrq, fkfs, jsr, bz, czy, yfje, yf, wfje) "
                          "values (?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery l = prepare("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch, rkrq, jsr, "
                          "czy, ck, ghs) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery j = prepare("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, jsr, czy, "
                          "ck, ghs, ch) values ('rk','采购入库',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery p = prepare("insert into ghsyfkinfo (fkid, fkrq, ghs, fkje, jsr, czy, bz, rkid) values (?,?,?,?,?,?,?,?)");
    QSqlQuery sp = prepare("insert into spch (spmc, xhgg, ys, cd, sl, rq, ch, ck, ghs) values (?,?,?,?,1,?,?,?,?)");
    int serial = 0;
    const int serialsPerLine = kSerialsInStock / (kDocs * kLinesPerDoc);   // 2
    for (int d = 0; d < kDocs; ++d) {
        const QDate date = QDate(2025, 1, 1).addDays(d / 14);
        const QString rk = "RK" + date.toString("yyyyMMdd") + QStringLiteral("%1").arg(d % 14 + 1, 4, 10, QLatin1Char('0'));
        const QString fk = "FK" + rk.mid(2);
        const QString sup = supplier(d % kSuppliers), ck = warehouse(d % kWarehouses), jsr = staff(d % kStaff);
        const QString rq = date.toString("yyyy-MM-dd");
        double total = 0;
        for (int k = 0; k < kLinesPerDoc; ++k) {
            const int gi = (d * 7 + k * 101) % kGoods;
            QStringList chs;
            for (int n = 0; n < serialsPerLine; ++n) {
                const QString ch = QStringLiteral("SN%1").arg(serial++, 10, 10, QLatin1Char('0'));
                chs << ch;
                run(sp, {goodsName(gi), model(gi), colour(gi), "深圳", rq, ch, ck, sup});
            }
            const double price = 1000.0 + gi;
            const QString chText = chs.join("\r\n");
            run(l, {rk, rk + "BENCHPC", goodsName(gi), model(gi), colour(gi), "台", "深圳", price, serialsPerLine,
                    price * serialsPerLine, chText, rq, jsr, "管理员", ck, sup});
            run(j, {rk, rq, goodsName(gi), model(gi), colour(gi), "台", "深圳", price, serialsPerLine,
                    price * serialsPerLine, jsr, "管理员", ck, sup, chText});
            total += price * serialsPerLine;
        }
        run(h, {rk, sup, ck, rq, "现付", jsr, kEmpty, "管理员", total, total, 0.0});
        run(p, {fk, rq, sup, total, jsr, "管理员", kEmpty, rk});
    }
    // stock rows of every goods item in every warehouse from a supplier
    QSqlQuery r = prepare("insert into sprkinfo (spmc, xhgg, ys, cd, dw, rksl, ck, ghs) values (?,?,?,?,?,?,?,?)");
    for (int gi = 0; gi < kGoods; ++gi)
        for (int w = 0; w < kWarehouses; ++w)
            run(r, {goodsName(gi), model(gi), colour(gi), "深圳", "台", 20, warehouse(w), supplier((gi + w) % kSuppliers)});
    QSqlQuery led = prepare("insert into ghsyfyt (ghs, lxr, dh, yhzh, yfje, yf) values (?,?,?,?,?,?)");
    for (int i = 0; i < kSuppliers; ++i)
        run(led, {supplier(i), "联系人", "0755-000", "6222-000", 1.0e6, 1.0e6});
    Sql::exec("update baseset set RK_Max=?, FK_Max=?", {qint64(202601190001), qint64(202601190001)});
    db.commit();
    QSqlQuery(db).exec("ANALYZE");
    std::printf("shop built in %.1f s: %d goods, %d stock-in lines, %d serials in stock\n", t.elapsed() / 1000.0,
                kGoods, kDocs * kLinesPerDoc, serial);
}

struct DocLine {
    int goods;
    int qty;
    QStringList serials;
};

// A 20-line document with 50 serials: 10 phone lines of 5 serials and 10 accessory lines.
QList<DocLine> documentLines(int round, int& serial)
{
    QList<DocLine> lines;
    for (int k = 0; k < kDocLines; ++k) {
        DocLine l{(round * 37 + k * 89) % kGoods, 3, {}};
        if (k < kDocSerialLines) {
            for (int n = 0; n < kSerialsPerLine; ++n)
                l.serials << QStringLiteral("NEW%1").arg(serial++, 9, 10, QLatin1Char('0'));
            l.qty = kSerialsPerLine;
        }
        lines << l;
    }
    return lines;
}

double timeSave(int round, int& serial)
{
    const QList<DocLine> lines = documentLines(round, serial);
    StockInDocument d;
    d.number = NextDocumentNumber("RK", "rkd", "rkid", kDay);
    d.paymentNumber = NextDocumentNumber("FK", "ghsyfkinfo", "fkid", kDay);
    d.date = kDay;
    d.supplier = supplier(round % kSuppliers);
    d.warehouse = warehouse(round % kWarehouses);
    d.handler = staff(round % kStaff);
    d.mode = round % 2 ? PayInFull : PayOnAccount;
    d.partial = round % 3 == 0 ? Money::fromInt(500) : Money();
    for (const DocLine& dl : lines) {
        StockInLine l;
        l.goods = {goodsName(dl.goods), model(dl.goods), colour(dl.goods)};
        l.dw = "台";
        l.cd = "深圳";
        l.jhj = Money::fromInt(1100 + dl.goods);
        l.sl = dl.qty;
        l.zje = l.jhj * dl.qty;
        l.ch = joined(dl.serials);
        StockInSave::AddUnsavedLine(d.number, l);
    }
    QElapsedTimer t;
    t.start();
    StockInSave::Save(d);
    return t.nsecsElapsed() / 1e6;
}

// The same rows written with plain prepared statements, values worked out beforehand.
double timeBare(int round, int& serial)
{
    const QList<DocLine> lines = documentLines(round, serial);
    const QString rk = NextDocumentNumber("RK", "rkd", "rkid", kDay);
    const QString fk = NextDocumentNumber("FK", "ghsyfkinfo", "fkid", kDay);
    const QString rq = "2026-01-20", sup = supplier(round % kSuppliers), ck = warehouse(round % kWarehouses),
                  jsr = staff(round % kStaff);
    QList<qint64> ids;
    for (const DocLine& dl : lines) {
        QSqlQuery q = Sql::exec("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch) "
                                "values (?,?,?,?,?,'台','深圳',?,?,?,?)",
                                {rk, rk + "BARE", goodsName(dl.goods), model(dl.goods), colour(dl.goods),
                                 1100.0 + dl.goods, dl.qty, (1100.0 + dl.goods) * dl.qty, joined(dl.serials)});
        ids << q.lastInsertId().toLongLong();
    }
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = mainDb();
    db.transaction();
    QSqlQuery sp = prepare("insert into spch (spmc, xhgg, ys, cd, sl, rq, ch, ck, ghs) values (?,?,?,?,1,?,?,?,?)");
    QSqlQuery g = prepare("update kcxx set kcsl = kcsl + ?, zjjhrq = ?, zjjj = ?, cbj = ? where pp = ? and xh = ? and ys = ?");
    QSqlQuery st = prepare("update sprkinfo set rksl = rksl + ? where spmc = ? and xhgg = ? and ys = ? and ck = ? and ghs = ?");
    QSqlQuery j = prepare("insert into spzhd (bj, djlx, djh, kdrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, jsr, czy, ck, "
                          "ghs, ch) values ('rk','采购入库',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    QSqlQuery l = prepare("update rkinfo set rkid = ?, rkid_bak = ?, rkrq = ?, jsr = ?, czy = ?, ck = ?, ghs = ? where ID = ?");
    double total = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const DocLine& dl = lines[i];
        const double price = 1100.0 + dl.goods;
        for (const QString& ch : dl.serials)
            run(sp, {goodsName(dl.goods), model(dl.goods), colour(dl.goods), "深圳", rq, ch, ck, sup});
        run(g, {dl.qty, rq, price, price, goodsName(dl.goods), model(dl.goods), colour(dl.goods)});
        run(st, {dl.qty, goodsName(dl.goods), model(dl.goods), colour(dl.goods), ck, sup});
        run(j, {rk, rq, goodsName(dl.goods), model(dl.goods), colour(dl.goods), "台", "深圳", price, dl.qty,
                price * dl.qty, jsr, "管理员", ck, sup, joined(dl.serials)});
        run(l, {rk, rk + "BARE", rq, jsr, "管理员", ck, sup, ids[i]});
        total += price * dl.qty;
    }
    QSqlQuery h = prepare("insert into rkd (rkid, ghs, shck, rkrq, fkfs, jsr, bz, czy, yfje, yf, wfje) values (?,?,?,?,?,?,?,?,?,?,?)");
    run(h, {rk, sup, ck, rq, "现付", jsr, kEmpty, "管理员", total, total, 0.0});
    QSqlQuery p = prepare("insert into ghsyfkinfo (fkid, fkrq, ghs, fkje, jsr, czy, bz, rkid) values (?,?,?,?,?,?,?,?)");
    run(p, {fk, rq, sup, total, jsr, "管理员", kEmpty, rk});
    QSqlQuery led = prepare("update ghsyfyt set yfje = round(yfje + ?, 4), yf = round(yf + ?, 4), wfje = round(wfje + ?, 4) where ghs = ?");
    run(led, {total, total, 0.0, sup});
    QSqlQuery b = prepare("update baseset set RK_Max = ?, FK_Max = ?");
    run(b, {rk.mid(2).toLongLong(), fk.mid(2).toLongLong()});
    db.commit();
    return t.nsecsElapsed() / 1e6;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("YLMOBILE_HOME", dir.path().toUtf8());
    SetComputerNameForTests(QStringLiteral("BENCHPC"));
    CurrentOperator = QStringLiteral("管理员");
    try {
        CreateDataModule();
        buildShop();
        int serial = 0, bareSerial = 500000;
        QList<double> save, bare;
        for (int r = 0; r < kRounds; ++r) {
            save << timeSave(r, serial);
            bare << timeBare(r, bareSerial);
        }
        const double s = median(save), b = median(bare);
        std::printf("stock-in save, 20 lines / 50 serials: median %.2f ms over %d rounds (min %.2f, max %.2f)\n", s,
                    kRounds, *std::min_element(save.begin(), save.end()), *std::max_element(save.begin(), save.end()));
        std::printf("bare writes of the same rows:         median %.2f ms (min %.2f, max %.2f)\n", b,
                    *std::min_element(bare.begin(), bare.end()), *std::max_element(bare.begin(), bare.end()));
        std::printf("ratio save / bare: %.2f (target: within 3)\n", s / b);
        delete DM;
        return s / b <= 3.0 ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
