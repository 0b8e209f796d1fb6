#include "StockInSave.h"
#include "DocumentSaveStep.h"
#include "ComputerName.h"
#include "DocumentNumbers.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include "share.h"
#include "yldata.h"
#include <QHash>
#include <algorithm>

namespace {
QString nn(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
QString computerOf(const StockInDocument& doc)
{
    return doc.computerName.isEmpty() ? ReadComputerName() : doc.computerName;
}
Money totalOf(const QList<StockInLine>& lines)
{
    Money t;
    for (const StockInLine& l : lines)
        t += l.zje;
    return t;
}
StockInProblem problem(const QString& text, const QString& title, int icon, const QString& focus = {})
{
    return StockInProblem{text, title, Mb::Ok | icon, focus, false};
}
const QString kTip = QStringLiteral("提示");

// Checks that need no look-up in stock: header fields, lines, partial amount.
std::optional<StockInProblem> checkHeader(const StockInDocument& doc, const QList<StockInLine>& lines)
{
    const QString supplier = nn(TrimBlanks(doc.supplier));
    if (supplier.isEmpty())
        return problem(QStringLiteral("请选择供货商！"), kTip, Mb::IconInformation, QStringLiteral("Cmbgys"));
    if (Sql::count(QStringLiteral("select count(*) from ghsxx where ghsmc = ?"), {supplier}) == 0)
        return problem(QStringLiteral("所填写的供货商不存在！"), QStringLiteral("错误"), Mb::IconWarning,
                       QStringLiteral("Cmbgys"));
    if (TrimBlanks(doc.warehouse).isEmpty())
        return problem(QStringLiteral("请选择收货仓库！"), kTip, Mb::IconInformation, QStringLiteral("Cmbshck"));
    if (TrimBlanks(doc.handler).isEmpty())
        return problem(QStringLiteral("请选择经手人！"), kTip, Mb::IconInformation, QStringLiteral("Cmbjsr"));
    if (lines.isEmpty())
        return problem(QStringLiteral("还没有选择入库明细商品！"), kTip, Mb::IconInformation,
                       QStringLiteral("BtnAddSP"));
    if (totalOf(lines) < doc.partial) {
        StockInProblem p = problem(QStringLiteral("部分付款金额不能大于总应付金额！"), QStringLiteral("错误"),
                                   Mb::IconWarning);
        p.reopenPartialPayment = true;
        return p;
    }
    return std::nullopt;
}
}

QList<StockInLine> StockInSave::Lines(const QString& number, const QString& computerName,
                                      const QList<qint64>& lineOrder)
{
    const QString key = UnsavedLines::Key(number, computerName.isEmpty() ? ReadComputerName() : computerName);
    QSqlQuery q = Sql::exec(QStringLiteral("select ID, spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch from rkinfo "
                                           "where rkid_bak = ? order by ID"),
                            {key});
    QList<StockInLine> lines;
    while (q.next()) {
        StockInLine l;
        l.id = q.value(0).toLongLong();
        l.goods = {q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
        l.dw = q.value(4).toString();
        l.cd = q.value(5).toString();
        l.jhj = Money::fromVariant(q.value(6));
        l.sl = q.value(7).toLongLong();
        l.zje = Money::fromVariant(q.value(8));
        l.ch = q.value(9).toString();
        lines << l;
    }
    if (!lineOrder.isEmpty()) {
        // The grid's order decides which line of the same goods sees the other's cost;
        // lines the grid did not list keep table order after the listed ones.
        QHash<qint64, int> pos;
        for (int i = 0; i < lineOrder.size(); ++i)
            pos.insert(lineOrder[i], i);
        std::stable_sort(lines.begin(), lines.end(), [&](const StockInLine& a, const StockInLine& b) {
            return pos.value(a.id, INT_MAX) < pos.value(b.id, INT_MAX);
        });
    }
    return lines;
}

qint64 StockInSave::AddUnsavedLine(const QString& number, const StockInLine& l, const QString& computerName)
{
    const QString key = UnsavedLines::Key(number, computerName.isEmpty() ? ReadComputerName() : computerName);
    QSqlQuery q = Sql::exec(QStringLiteral("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch) "
                                           "values (?,?,?,?,?,?,?,?,?,?,?)"),
                            {nn(number), key, nn(l.goods.spmc), nn(l.goods.xhgg), nn(l.goods.ys), nn(l.dw), nn(l.cd),
                             l.jhj.toVariant(), l.sl, l.zje.toVariant(), nn(l.ch)});
    return q.lastInsertId().toLongLong();
}

std::optional<StockInProblem> StockInSave::Check(const StockInDocument& doc)
{
    const QList<StockInLine> lines = Lines(doc.number, computerOf(doc), doc.lineOrder);
    if (auto p = checkHeader(doc, lines))
        return p;
    QStringList all;
    for (const StockInLine& l : lines)
        all << StockTables::SplitSerials(l.ch);
    // Serials compare without regard to case, as stock does.
    QHash<QString, int> seen;
    for (const QString& s : all) {
        const QString folded = s.toCaseFolded();
        if (seen.contains(folded))
            return problem(QStringLiteral("选择的入库商品中有重复串号：") + s + QStringLiteral("，请检查！"), kTip,
                           Mb::IconInformation);
        seen.insert(folded, 1);
    }
    for (const QString& s : all)
        if (StockTables::SerialInStock(s))
            return problem(QStringLiteral("串号：") + s + QStringLiteral("与数据库中已有串号重复！请检查。"), kTip,
                           Mb::IconInformation);
    return std::nullopt;
}

StockInResult StockInSave::saveInTransaction(const StockInDocument& doc)
{
    const QString computer = computerOf(doc);
    const QString supplier = nn(TrimBlanks(doc.supplier));
    const QString warehouse = nn(TrimBlanks(doc.warehouse));
    const QString handler = nn(TrimBlanks(doc.handler));
    const QString note = nn(TrimBlanks(doc.note));
    const QString date = nn(DateText(doc.date));
    const QString op = nn(CurrentOperator);

    const QList<StockInLine> lines = Lines(doc.number, computer, doc.lineOrder);
    if (auto p = checkHeader(doc, lines))
        throw DbError(p->text);

    StockInResult r;
    // A number stored meanwhile by another window: the document takes the next free one.
    r.number = FreeDocumentNumber(QStringLiteral("RK"), QStringLiteral("rkd"), QStringLiteral("rkid"), doc.number);
    const QString savedKey = UnsavedLines::Key(r.number, computer);

    Money total;
    for (const StockInLine& l : lines) {
        const QStringList serials = StockTables::SplitSerials(l.ch);
        for (const QString& s : serials)
            StockTables::AddSerial(l.goods, l.cd, s, date, warehouse, supplier);
        r.serials += int(serials.size());

        // Lines go one after the other: a second line of the same goods sees the
        // stock and cost the first one wrote.
        const GoodsStock before = StockTables::ReadGoodsStock(l.goods);
        const Money cost = StockTables::MovingAverageCost(before.cbj, before.kcsl, l.zje, l.sl, l.jhj);
        StockTables::BookStockIn(l.goods, l.sl, date, l.jhj, cost);
        StockTables::AddStock(l.goods, l.cd, l.dw, l.sl, warehouse, supplier);

        JournalRow j;
        j.bj = QStringLiteral("rk");
        j.djlx = QStringLiteral("采购入库");
        j.djh = r.number;
        j.kdrq = date;
        j.goods = l.goods;
        j.dw = l.dw;
        j.cd = l.cd;
        j.dj = l.jhj;
        j.sl = l.sl;
        j.zje = l.zje;
        j.jsr = handler;
        j.czy = op;
        j.ck = warehouse;
        j.ghs = supplier;
        j.ch = l.ch.trimmed();
        StockTables::AddJournalRow(j);

        Sql::exec(QStringLiteral("update rkinfo set rkid = ?, rkid_bak = ?, rkrq = ?, jsr = ?, czy = ?, ck = ?, "
                                 "ghs = ? where ID = ?"),
                  {r.number, savedKey, date, handler, op, warehouse, supplier, l.id});
        total += l.zje;
        ++r.lines;
    }

    r.payment = StockInPayment::Derive(nn(TrimBlanks(doc.mode)), doc.partial, total);
    Sql::exec(QStringLiteral("insert into rkd (rkid, ghs, shck, rkrq, fkfs, jsr, bz, czy, yfje, yf, wfje) "
                             "values (?,?,?,?,?,?,?,?,?,?,?)"),
              {r.number, supplier, warehouse, date, r.payment.mode, handler, note, op, r.payment.due.toVariant(),
               r.payment.paid.toVariant(), r.payment.outstanding.toVariant()});

    r.paymentNumber = FreeDocumentNumber(QStringLiteral("FK"), QStringLiteral("ghsyfkinfo"), QStringLiteral("fkid"),
                                         doc.paymentNumber);
    if (r.payment.hasRecord())
        SupplierLedger::AddPaymentRecord(
            {r.paymentNumber, date, supplier, r.payment.paid, handler, op, note, r.number});
    SupplierLedger::AddPayable(supplier, r.payment.due, r.payment.paid, r.payment.outstanding);

    CommitDocumentNumbers(QStringLiteral("RK"), r.number, QStringLiteral("FK"), r.paymentNumber);
    r.nextNumber = NextDocumentNumber(QStringLiteral("RK"), QStringLiteral("rkd"), QStringLiteral("rkid"), doc.date);
    r.nextPaymentNumber =
        NextDocumentNumber(QStringLiteral("FK"), QStringLiteral("ghsyfkinfo"), QStringLiteral("fkid"), doc.date);
    return r;
}

StockInResult StockInSave::Save(const StockInDocument& doc)
{
    return DocumentSaveStep::Save<StockInResult>([&] { return saveInTransaction(doc); });
}

bool StockInSave::SaveWithMessages(const StockInDocument& doc, StockInResult* result)
{
    return DocumentSaveStep::SaveWithMessages(
        [&] { return saveInTransaction(doc); }, result,
        QStringLiteral("保存成功！如要查询请通过采购入库单管理查询。"));
}
