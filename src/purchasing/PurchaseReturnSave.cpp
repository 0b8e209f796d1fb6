#include "PurchaseReturnSave.h"
#include "DocumentSaveStep.h"
#include "ComputerName.h"
#include "DocumentNumbers.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockInSelection.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include "share.h"
#include "yldata.h"

namespace {
QString nn(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
QString computerOf(const QString& name) { return name.isEmpty() ? ReadComputerName() : name; }
const QString kTip = QStringLiteral("提示");
StockInProblem problem(const QString& text, const QString& title, int icon, const QString& focus = {})
{
    return StockInProblem{text, title, Mb::Ok | icon, focus, false};
}

std::optional<StockInProblem> checkHeader(const PurchaseReturnDocument& doc, const QList<PurchaseReturnLine>& lines,
                                          const QString& noLinesText = QStringLiteral("还没有选择要退货的明细商品！"))
{
    if (TrimBlanks(doc.supplier).isEmpty())
        return problem(QStringLiteral("请选择供货商！"), kTip, Mb::IconInformation, QStringLiteral("Cmbgys"));
    if (TrimBlanks(doc.warehouse).isEmpty())
        return problem(QStringLiteral("请选择退货仓库！"), kTip, Mb::IconInformation, QStringLiteral("Cmbthck"));
    if (TrimBlanks(doc.handler).isEmpty())
        return problem(QStringLiteral("请选择经手人！"), kTip, Mb::IconInformation, QStringLiteral("Cmbjsr"));
    if (lines.isEmpty())
        return problem(noLinesText, kTip, Mb::IconInformation, QStringLiteral("BtnAddSP"));
    if (PurchaseReturnSave::Total(lines) < doc.partial) {
        StockInProblem p =
            problem(QStringLiteral("部分退款金额不能大于总应退金额！"), QStringLiteral("错误"), Mb::IconWarning);
        p.reopenPartialPayment = true;
        return p;
    }
    return std::nullopt;
}
}

QList<PurchaseReturnLine> PurchaseReturnSave::Lines(const QString& number, const QString& computerName)
{
    QSqlQuery q = Sql::exec(QStringLiteral("select ID, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch from thinfo "
                                           "where thid_bak = ? order by ID"),
                            {UnsavedLines::Key(number, computerOf(computerName))});
    QList<PurchaseReturnLine> lines;
    while (q.next()) {
        PurchaseReturnLine l;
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
    return lines;
}

qint64 PurchaseReturnSave::AddUnsavedLine(const QString& number, const PurchaseReturnLine& l,
                                          const QString& computerName)
{
    QSqlQuery q = Sql::exec(QStringLiteral("insert into thinfo (thid, thid_bak, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch) "
                                           "values (?,?,?,?,?,?,?,?,?,?,?)"),
                            {nn(number), UnsavedLines::Key(number, computerOf(computerName)), nn(l.goods.spmc),
                             nn(l.goods.xhgg), nn(l.goods.ys), nn(l.dw), nn(l.cd), l.jhj.toVariant(), l.sl,
                             l.zje.toVariant(), nn(l.ch)});
    return q.lastInsertId().toLongLong();
}

Money PurchaseReturnSave::Total(const QList<PurchaseReturnLine>& lines)
{
    Money t;
    for (const PurchaseReturnLine& l : lines)
        t += l.zje;
    return t;
}

std::optional<StockInProblem> PurchaseReturnSave::CheckHeader(const PurchaseReturnDocument& doc,
                                                              const QString& noLinesText)
{
    return checkHeader(doc, Lines(doc.number, doc.computerName), noLinesText);
}

std::optional<StockInProblem> PurchaseReturnSave::Check(const PurchaseReturnDocument& doc)
{
    const QList<PurchaseReturnLine> lines = Lines(doc.number, doc.computerName);
    if (auto p = checkHeader(doc, lines))
        return p;
    QStringList all;
    for (const PurchaseReturnLine& l : lines)
        all << StockTables::SplitSerials(l.ch);
    const QString dup = StockInSelection::FirstDuplicate(all);
    if (!dup.isEmpty())
        return problem(QStringLiteral("选择的退货商品中有重复串号：") + dup + QStringLiteral("，请检查！"), kTip,
                       Mb::IconInformation);
    return std::nullopt;
}

PurchaseReturnResult PurchaseReturnSave::saveInTransaction(const PurchaseReturnDocument& doc)
{
    const QString computer = computerOf(doc.computerName);
    const QString supplier = nn(TrimBlanks(doc.supplier));
    const QString warehouse = nn(TrimBlanks(doc.warehouse));
    const QString handler = nn(TrimBlanks(doc.handler));
    const QString note = nn(TrimBlanks(doc.note));
    const QString date = nn(DateText(doc.date));
    const QString op = nn(CurrentOperator);

    const QList<PurchaseReturnLine> lines = Lines(doc.number, computer);
    if (auto p = checkHeader(doc, lines))
        throw DbError(p->text);

    PurchaseReturnResult r;
    r.number = FreeDocumentNumber(QStringLiteral("TH"), QStringLiteral("thd"), QStringLiteral("thid"), doc.number);
    const QString savedKey = UnsavedLines::Key(r.number, computer);

    Money total;
    for (const PurchaseReturnLine& l : lines) {
        const QStringList serials = StockTables::SplitSerials(l.ch);
        for (const QString& s : serials)
            StockTables::RemoveSerial(l.goods, s, warehouse, supplier);
        r.serials += int(serials.size());
        StockTables::TakeStock(l.goods, l.sl, warehouse, supplier);

        JournalRow j;
        j.bj = QStringLiteral("tk");
        j.djlx = QStringLiteral("采购退货");
        j.djh = r.number;
        j.kdrq = date;
        j.goods = l.goods;
        j.dw = l.dw;
        j.cd = l.cd;
        j.dj = l.jhj;
        j.sl = -l.sl;
        j.zje = -l.zje;
        j.jsr = handler;
        j.czy = op;
        j.ck = warehouse;
        j.ghs = supplier;
        j.ch = l.ch.trimmed();
        StockTables::AddJournalRow(j);

        Sql::exec(QStringLiteral("update thinfo set thid = ?, thid_bak = ?, thrq = ?, jsr = ?, czy = ?, ck = ?, "
                                 "ghs = ? where ID = ?"),
                  {r.number, savedKey, date, handler, op, warehouse, supplier, l.id});
        total += l.zje;
        ++r.lines;
    }

    // The refund settles against the final total, whatever the dialog saw.
    r.refund = StockInPayment::Derive(nn(TrimBlanks(doc.mode)), doc.partial, total);
    Sql::exec(QStringLiteral("insert into thd (thid, ghs, thck, thrq, tkfs, jsr, bz, czy, ytje, yt, wtje) "
                             "values (?,?,?,?,?,?,?,?,?,?,?)"),
              {r.number, supplier, warehouse, date, r.refund.mode, handler, note, op, r.refund.due.toVariant(),
               r.refund.paid.toVariant(), r.refund.outstanding.toVariant()});

    r.refundNumber = FreeDocumentNumber(QStringLiteral("TK"), QStringLiteral("ghsytkinfo"), QStringLiteral("tkid"),
                                        doc.refundNumber);
    if (r.refund.hasRecord())
        SupplierLedger::AddRefundRecord({r.refundNumber, date, supplier, r.refund.paid, handler, op, note, r.number});
    SupplierLedger::AddRefundDocument(
        {QStringLiteral("退货单"), r.number, date, supplier, r.refund, handler, note, op});
    SupplierLedger::AddRefundDue(supplier, r.refund.due, r.refund.paid, r.refund.outstanding);

    CommitDocumentNumbers(QStringLiteral("TH"), r.number, QStringLiteral("TK"), r.refundNumber);
    r.nextNumber = NextDocumentNumber(QStringLiteral("TH"), QStringLiteral("thd"), QStringLiteral("thid"), doc.date);
    r.nextRefundNumber =
        NextDocumentNumber(QStringLiteral("TK"), QStringLiteral("ghsytkinfo"), QStringLiteral("tkid"), doc.date);
    return r;
}

PurchaseReturnResult PurchaseReturnSave::Save(const PurchaseReturnDocument& doc)
{
    return DocumentSaveStep::Save<PurchaseReturnResult>([&] { return saveInTransaction(doc); });
}

bool PurchaseReturnSave::SaveWithMessages(const PurchaseReturnDocument& doc, PurchaseReturnResult* result)
{
    return DocumentSaveStep::SaveWithMessages(
        [&] { return saveInTransaction(doc); }, result,
        QStringLiteral("保存成功！如要查询请通过采购退货单管理查询。"));
}
