#include "SalesReturnSave.h"
#include "ComputerName.h"
#include "MessageService.h"
#include "SalesCommission.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include <QHash>
#include <QSet>

namespace {
DocumentKind salesReturnKind()
{
    using F = DocumentField;
    DocumentKind k;
    k.prefix = QStringLiteral("TS");
    k.header = QStringLiteral("xsthd");
    k.key = QStringLiteral("tsid");
    k.headerColumns = DocumentKind::PartnerHeader(k.key, QStringLiteral("kh"), QStringLiteral("shck"),
                                                  QStringLiteral("tsrq"), QStringLiteral("fkfs"),
                                                  LedgerTriples::Payable);
    k.lines = QStringLiteral("xsthinfo");
    k.price = QStringLiteral("dj");
    // The return's staff member goes into thjsr: gmjsr keeps the salesperson of the sale.
    k.savedLineColumns = {{k.key, F::Number},
                          {QStringLiteral("tsid_bak"), F::SavedKey},
                          {QStringLiteral("tsrq"), F::Date},
                          {QStringLiteral("thjsr"), F::Handler},
                          {QStringLiteral("czy"), F::Operator},
                          {QStringLiteral("shck"), F::Warehouse},
                          {QStringLiteral("kh"), F::Partner}};
    k.lineSupplier = QStringLiteral("ghs");
    k.partner = &PartnerLedger::Customers();
    k.stock = StockDirection::In;
    k.serialsDatedToday = true;
    k.journalMark = QStringLiteral("ts");
    k.journalType = QStringLiteral("销售退货");
    k.journalSign = -1;
    k.records = &MoneyRecords::CustomerPayments();
    k.dueDocuments = &DueDocuments::CustomerPayables();
    k.dueType = QStringLiteral("退货单");
    k.ledger = LedgerTriples::Payable;
    return k;
}

// What the 销售退货 window says when a check refuses, and where it puts the focus.
DocumentTexts salesReturnTexts()
{
    DocumentTexts t;
    t.noPartner = QStringLiteral("请选择客户名称！");
    t.partnerBox = QStringLiteral("Cmbkhmc");
    t.noWarehouse = QStringLiteral("请选择收货仓库！");
    t.warehouseBox = QStringLiteral("Cmbshck");
    t.noLines = QStringLiteral("还没有选择销售退货明细商品！");
    t.noLinesToPrint = QStringLiteral("没有要打印的销售退货明细数据！");
    t.quantity = QStringLiteral("退售数量");
    t.serialCount = QStringLiteral("选取退售的手机串号数量与退售数量不相等！");
    t.partialAboveTotal = QStringLiteral("部分付款金额不能大于总应付金额！");
    t.duplicateSerial = QStringLiteral("选择的退售商品中有重复串号：");
    t.saved = QStringLiteral("保存成功！如要查询请通过销售退货单管理查询。");
    return t;
}

// The printed 销售退货 document.
DocumentForm salesReturnForm()
{
    DocumentForm f;
    f.reportTemplate = QStringLiteral("xsth");
    f.memos = DocumentForm::PartnerMemos(QStringLiteral("Kh"), QStringLiteral("Shck"), QStringLiteral("Tsdh"),
                                        QStringLiteral("fkfs"), LedgerTriples::Payable);
    return f;
}

DocumentProblem tip(const QString& text, const QString& focus = {})
{
    return DocumentProblem{text, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, focus, false};
}

bool same(const QString& a, const QString& b) { return TrimBlanks(a).compare(TrimBlanks(b), Qt::CaseInsensitive) == 0; }

QVariantList goodsOf(const DocumentLine& l)
{
    return {Sql::text(l.goods.spmc), Sql::text(l.goods.xhgg), Sql::text(l.goods.ys)};
}

// The serials of a list that are not among those taken, in the list's order.
QStringList without(const QStringList& serials, const QStringList& taken)
{
    QSet<QString> out;
    for (const QString& s : taken)
        out.insert(SerialKey(s));
    QStringList left;
    for (const QString& s : serials)
        if (!out.contains(SerialKey(s)))
            left << s;
    return left;
}

// A line and the sales record it names, as they stand now.
struct Origin {
    bool found = false;          // the sales record is there
    qint64 record = 0;
    QString number;              // the return's number on the line (tsid)
    QString salesperson;         // gmjsr of the line
    QString sale, saleDate, customer, saleWarehouse, seller, supplier;
    GoodsKey goods;
    qint64 returnable = 0;
    Money price;                 // the sale's unit price
    QStringList serials;         // the serials the record may still give back
};

Origin originOf(const DocumentLine& l)
{
    const QVariantList r = Sql::row(
        QStringLiteral("select t.xsjlid, t.tsid, t.gmjsr, x.ID, x.xsid, x.xsrq, x.kh, x.chck, x.jsr, x.ghs, x.spmc, "
                       "x.xhgg, x.ys, x.sl, x.dj, x.ch from xsthinfo t left join xsjl x on x.ID = t.xsjlid "
                       "where t.ID = ?"),
        {l.id});
    Origin o;
    if (r.isEmpty())
        return o;
    o.record = r[0].toLongLong();
    o.number = r[1].toString();
    o.salesperson = r[2].toString();
    o.found = !r[3].isNull();
    if (!o.found)
        return o;
    o.sale = r[4].toString();
    o.saleDate = r[5].toString();
    o.customer = r[6].toString();
    o.saleWarehouse = r[7].toString();
    o.seller = r[8].toString();
    o.supplier = r[9].toString();
    o.goods = {r[10].toString(), r[11].toString(), r[12].toString()};
    o.returnable = r[13].toLongLong();
    o.price = Money::fromVariant(r[14]);
    o.serials = StockTables::SplitSerials(r[15].toString());
    // A record of other goods is no record of this line.
    o.found = same(o.goods.spmc, l.goods.spmc) && same(o.goods.xhgg, l.goods.xhgg) && same(o.goods.ys, l.goods.ys);
    return o;
}

// The line may go back only as the sale it names still allows: the record is
// there and is the customer's, holds what every line of the document takes from
// it and the serials the line returns, and none of those is in stock.
std::optional<DocumentProblem> recordHoldsLine(const DocumentDraft& d, const DocumentLine& l)
{
    const Origin o = originOf(l);
    const QString goods = QStringLiteral("商品“") + l.goods.spmc + QStringLiteral("”");
    if (!o.found)
        return tip(goods + QStringLiteral("的销售记录已不存在，不能退货！请删除该明细。"));
    const QString customer = TrimBlanks(d.partner);
    if (!same(o.customer, customer))
        return tip(goods + QStringLiteral("不是客户“") + customer + QStringLiteral("”购买的（销售单号：") + o.sale +
                       QStringLiteral("），不能退货！请检查。"),
                   QStringLiteral("Cmbkhmc"));
    if (!same(o.supplier, l.supplier))
        return tip(goods + QStringLiteral("的销售记录已改变，请删除该明细后重新选取！"));
    const QString computer = d.computerName.isEmpty() ? ReadComputerName() : d.computerName;
    const qint64 taken = Sql::scalar(QStringLiteral("select coalesce(sum(sl), 0) from xsthinfo where xsjlid = ? and "
                                                    "tsid_bak = ?"),
                                     {o.record, UnsavedLines::Key(d.number, computer)})
                             .toLongLong();
    if (taken > o.returnable)
        return tip(goods + QStringLiteral("（销售单号：") + o.sale + QStringLiteral("）的退售数量不能大于销售数量！"));
    const QStringList serials = StockTables::SplitSerials(l.ch);
    const QStringList strangers = without(serials, o.serials);
    if (!strangers.isEmpty())
        return tip(QStringLiteral("串号：") + strangers.first() + QStringLiteral("不在销售单【") + o.sale +
                   QStringLiteral("】的可退货串号中！请检查。"));
    const QString inStock = StockTables::FirstSerialInStock(serials);
    if (!inStock.isEmpty())
        return tip(QStringLiteral("串号：") + inStock + QStringLiteral("已在库存中，不能再退货！请检查。"));
    // Phones come back with their serials, or stock would count phones it cannot name.
    if (serials.isEmpty() && !o.serials.isEmpty())
        return tip(SalesReturnSave::Frame().texts().serialCount);
    return std::nullopt;
}

// The phones come back spelled as their sale stored them, whatever the line says.
QStringList asSold(const DocumentLine& l, const QStringList& serials)
{
    QHash<QString, QString> sold;   // key -> serial as sold
    for (const QString& s : originOf(l).serials)
        sold.insert(SerialKey(s), s);
    QStringList out;
    for (const QString& s : serials)
        out << sold.value(SerialKey(s), s);
    return out;
}

// After the line's goods are back in stock: its phones leave the sold serials,
// the salesperson loses the commission, and the record gives up what came back.
// Gives the journal's profit (negative: the sale's profit on these goods undone).
Money bookReturnedLine(const DocumentLine& l, const DocumentValues& doc)
{
    const Origin o = originOf(l);
    if (!o.found)
        throw DbError(QStringLiteral("商品“") + l.goods.spmc + QStringLiteral("”的销售记录已不存在，不能退货！"));
    const QStringList returned = StockTables::SplitSerials(l.ch);
    for (const QString& s : returned)
        Sql::run(QStringLiteral("delete from xsspinfo where ch = ? and spmc = ? and xhgg = ? and ys = ? and xsid = ?"),
                 QVariantList{Sql::text(s)} + goodsOf(l) + QVariantList{o.sale});

    // The settings and cost as they stand now, the amounts of the sale's formula negated.
    const SalesCommission c = SalesCommission::Of(l.zje, l.sl, SalesCommission::Read(l.goods));
    Sql::run(QStringLiteral("insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, gdtcje, sjtcje, "
                            "lrtcje, ztcje, lr, dh) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             QVariantList{doc.date.left(7), doc.date, doc.warehouse, Sql::text(o.salesperson)} + goodsOf(l) +
                 QVariantList{-l.sl, l.jhj.toVariant(), l.zje.toVariant(), doc.partner, (-c.gdtcje).toVariant(),
                              (-c.sjtcje).toVariant(), (-c.lrtcje).toVariant(), (-c.ztcje).toVariant(),
                              (-c.lr).toVariant(), doc.number});

    // Exactly the record the line came from; the condition on the quantity makes
    // the check and the change one statement.
    if (Sql::run(QStringLiteral("update xsjl set sl = sl - ?, zje = round(zje - ?, 4), ch = ? where ID = ? and sl >= ?"),
                 {l.sl, l.zje.toVariant(), Sql::text(StockTables::JoinSerials(without(o.serials, returned))), o.record,
                  l.sl}) != 1)
        throw DbError(QStringLiteral("商品“") + l.goods.spmc + QStringLiteral("”（销售单号：") + o.sale +
                      QStringLiteral("）的退售数量不能大于销售数量！"));
    return -c.lr;
}

// Deleting the return: the record gets back what the line took, its phones are
// sold serials of that sale again, and the return's commission rows go.
void restoreSalesRecord(const DocumentValues&, const DocumentLine& l)
{
    const Origin o = originOf(l);
    if (!o.found)
        throw DbError(QStringLiteral("商品“") + l.goods.spmc +
                      QStringLiteral("”的销售记录已不存在，不能删除本销售退货单！"));
    const QStringList returned = StockTables::SplitSerials(l.ch);
    Sql::run(QStringLiteral("update xsjl set sl = sl + ?, zje = round(zje + ?, 4), ch = ? where ID = ?"),
             {l.sl, l.zje.toVariant(), Sql::text(StockTables::JoinSerials(returned + o.serials)), o.record});
    for (const QString& s : returned)
        Sql::run(QStringLiteral("insert into xsspinfo (xsid, spmc, xhgg, ys, ch, xsrq, kh, chck, jsr, dj) "
                                "values (?,?,?,?,?,?,?,?,?,?)"),
                 QVariantList{o.sale} + goodsOf(l) +
                     QVariantList{Sql::text(s), o.saleDate, o.customer, o.saleWarehouse, o.seller, o.price.toVariant()});
    // The return's own commission rows carry its number (a sale's carry the sale's).
    Sql::run(QStringLiteral("delete from ygz_tc_info where dh = ?"), {o.number});
}
}

const DocumentSave& SalesReturnSave::Frame()
{
    static const DocumentKind kind = salesReturnKind();
    static const DocumentSave s(kind, salesReturnTexts(), salesReturnForm(),
                                DocumentRules{.line = recordHoldsLine,
                                              .serialsKnown = asSold,
                                              .lineDeleted = restoreSalesRecord,
                                              .lineBooked = bookReturnedLine});
    return s;
}

DocumentDraft SalesReturnSave::Draft(const SalesReturnDocument& d)
{
    DocumentDraft draft{d.number, d.paymentNumber, d.date, d.customer, d.warehouse, d.handler, d.mode, d.partial,
                        d.note, {}, d.computerName};
    draft.operatorName = d.operatorName;
    return draft;
}

qint64 SalesReturnSave::RecordOf(qint64 lineId)
{
    return Sql::scalar(QStringLiteral("select xsjlid from xsthinfo where ID = ?"), {lineId}).toLongLong();
}

void SalesReturnSave::KeepOrigin(qint64 lineId, qint64 record, const QString& sale, const QString& salesperson,
                                 const QString& saleWarehouse, const QString& customer)
{
    Sql::run(QStringLiteral("update xsthinfo set xsjlid = ?, xsid = ?, gmjsr = ?, chck = ?, kh = ? where ID = ?"),
             {record, Sql::text(TrimBlanks(sale)), Sql::text(TrimBlanks(salesperson)),
              Sql::text(TrimBlanks(saleWarehouse)), Sql::text(TrimBlanks(customer)), lineId});
}
