/*
 * Builds the sales document's kind, window texts, printed form and rules, and hands them to the
 * shared document save frame through Frame. Frame builds them once and keeps them in
 * function-local statics. While the frame saves, it calls RecordSoldLine for each line, and it
 * runs stockStillThere as the last completion check. When a sale is deleted, TakeBackSoldLines
 * first refuses or clears the rows those lines left, before the frame brings the stock back. Draft
 * copies what the window hands over into the frame's draft.
 */
#include "SalesSave.h"
#include "BaseSet.h"
#include "MessageService.h"
#include "SalesCommission.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"

const QString SalesSave::Retail = QStringLiteral("零售");
const QString SalesSave::Wholesale = QStringLiteral("批发");

namespace {
// Table and column names the frame reads and writes for a sale: header xsd keyed by xsid, lines
// xsinfo priced in dj, stock moving out, and customer receipts on the receivable ledger.
DocumentKind salesKind()
{
    DocumentKind k;
    k.prefix = QStringLiteral("XS");
    k.header = QStringLiteral("xsd");
    k.key = QStringLiteral("xsid");
    k.headerColumns = DocumentKind::PartnerHeader(k.key, QStringLiteral("kh"), QStringLiteral("chck"),
                                                  QStringLiteral("xsrq"), QStringLiteral("fkfs"),
                                                  LedgerTriples::Receivable);
    // The sale's type (Retail or Wholesale text) is stored in xslx alongside the partner header
    // columns.
    k.headerColumns << DocumentColumn{QStringLiteral("xslx"), DocumentField::Type};
    k.lines = QStringLiteral("xsinfo");
    k.price = QStringLiteral("dj");
    k.savedLineColumns =
        DocumentKind::SavedLine(k.key, QStringLiteral("xsrq"), QStringLiteral("chck"), QStringLiteral("kh"));
    // Each line's supplier column, which selects the stock row the line's goods and serials are
    // taken from.
    k.lineSupplier = QStringLiteral("ghs");
    k.partner = &PartnerLedger::Customers();
    k.stock = StockDirection::Out;
    k.journalMark = QStringLiteral("xs");
    k.journalType = QStringLiteral("销售出库");
    k.records = &MoneyRecords::CustomerReceipts();
    k.ledger = LedgerTriples::Receivable;
    return k;
}

// What the 销售出库 window says when a check refuses, and where it puts the focus.
DocumentTexts salesTexts()
{
    DocumentTexts t;
    t.noPartner = QStringLiteral("请选择或填写客户名称！");
    t.partnerBox = QStringLiteral("Cmbkhmc");
    t.unknownPartner = QStringLiteral("所填写的客户名称未登记，请在下拉列表中选取或点击“新增”按钮录入！");
    t.unknownPartnerTitle = QStringLiteral("提醒");
    t.unknownPartnerFlags = Mb::Ok | Mb::IconInformation;
    t.noWarehouse = QStringLiteral("请选择出货仓库！");
    t.warehouseBox = QStringLiteral("Cmbchck");
    t.noLines = QStringLiteral("还没有选择销售明细商品！");
    t.noLinesToPrint = QStringLiteral("没有要打印的销售明细数据！");
    t.quantity = QStringLiteral("销售数量");
    t.serialCount = QStringLiteral("选取销售的手机串号数量与销售手机数量不相等！");
    t.partialAboveTotal = QStringLiteral("部分收款金额不能大于总应收金额！");
    t.duplicateSerial = QStringLiteral("选择的销售商品中有重复串号：");
    t.saved = QStringLiteral("保存成功！如要查询请通过销售出库单管理查询。");
    return t;
}

// The printed 销售出库 document.
DocumentForm salesForm()
{
    DocumentForm f;
    f.reportTemplate = QStringLiteral("xsck");
    f.memos = DocumentForm::PartnerMemos(QStringLiteral("khmc"), QStringLiteral("chck"), QStringLiteral("xsdh"),
                                        QStringLiteral("fkfs"), LedgerTriples::Receivable);
    f.memos << DocumentColumn{QStringLiteral("Meo_xslx"), DocumentField::Type};
    return f;
}

// The stock the lines were picked from may have changed since (a phone sold at the
// counter, returned to its supplier, moved): each serial must still be in its
// line's stock, and each stock row must hold what all lines take from it.
std::optional<DocumentProblem> stockStillThere(const DocumentDraft& d, const QList<DocumentLine>& lines)
{
    // One stock row's demand: the lines sharing its goods and supplier, with their summed quantity
    // and all their serials.
    struct Take {
        GoodsKey goods;
        QString supplier;
        qint64 quantity = 0;
        QStringList serials;
    };
    QList<Take> takes;
    for (const DocumentLine& l : lines) {
        const QString supplier = TrimBlanks(l.supplier);
        // Lines are grouped case-insensitively on name, model, colour and trimmed supplier, so
        // lines of 2 and 3 pieces from the same row give one check for 5.
        auto same = std::find_if(takes.begin(), takes.end(), [&](const Take& t) {
            return t.goods.spmc.compare(l.goods.spmc, Qt::CaseInsensitive) == 0 &&
                   t.goods.xhgg.compare(l.goods.xhgg, Qt::CaseInsensitive) == 0 &&
                   t.goods.ys.compare(l.goods.ys, Qt::CaseInsensitive) == 0 &&
                   t.supplier.compare(supplier, Qt::CaseInsensitive) == 0;
        });
        // Groups are kept in first-seen line order, so the refusal reported is the one for the
        // earliest line's group.
        if (same == takes.end())
            same = takes.insert(takes.end(), Take{l.goods, supplier, 0, {}});
        same->quantity += l.sl;
        same->serials << StockTables::SplitSerials(l.ch);
    }
    const QString warehouse = TrimBlanks(d.warehouse);
    // Stops at the first refusing group; the later groups are not checked.
    for (const Take& t : takes) {
        const QString refusal = StockTables::TakeRefusal(t.goods, t.serials, t.quantity, warehouse, t.supplier);
        if (!refusal.isEmpty())
            return DocumentProblem{refusal, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, {}, false};
    }
    return std::nullopt;
}
}

const DocumentSave& SalesSave::Frame()
{
    // Built on the first call and shared by every later call; the rules bind this file's check and
    // the two SalesSave booking hooks.
    static const DocumentKind kind = salesKind();
    // completion adds the stock check after the frame's own checks; lineBooked writes each saved
    // line's extra rows; linesUnbooked clears them when a sale is deleted.
    static const DocumentSave s(kind, salesTexts(), salesForm(),
                                DocumentRules{.completion = stockStillThere,
                                              .lineBooked = RecordSoldLine,
                                              .linesUnbooked = TakeBackSoldLines});
    return s;
}

DocumentDraft SalesSave::Draft(const SalesDocument& d)
{
    // Positional initialisation, so the values must follow DocumentDraft's member order;
    // operatorName is set on its own afterwards.
    DocumentDraft draft{d.number, d.receiptNumber, d.date, d.customer, d.warehouse, d.handler, d.mode, d.partial,
                        d.note, {}, d.computerName, d.type};
    draft.operatorName = d.operatorName;
    return draft;
}

Money SalesSave::RecordSoldLine(const SalesLine& l, const DocumentValues& doc)
{
    // Goods values shared by all three inserts, in the spmc, xhgg, ys column order each one uses.
    const QVariantList goods{Sql::text(l.goods.spmc), Sql::text(l.goods.xhgg), Sql::text(l.goods.ys)};
    // One xsspinfo row per serial the line lists, carrying the sale's header values and the unit
    // sales price.
    for (const QString& s : StockTables::SplitSerials(l.ch))
        Sql::run(QStringLiteral("insert into xsspinfo (xsid, spmc, xhgg, ys, ch, xsrq, kh, chck, jsr, dj) "
                                "values (?,?,?,?,?,?,?,?,?,?)"),
                 QVariantList{doc.number} + goods +
                     QVariantList{Sql::text(s), doc.date, doc.partner, doc.warehouse, doc.handler, l.jhj.toVariant()});

    // The settings as they stand now; selling leaves the cost price as it was.
    const SalesCommission c = SalesCommission::Of(l.zje, l.sl, SalesCommission::Read(l.goods));
    Sql::run(QStringLiteral("insert into ygz_tc_info (yf, rq, chck, jsr, spmc, xhgg, ys, sl, dj, zje, kh, gdtcje, sjtcje, "
                            "lrtcje, ztcje, lr, dh) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             QVariantList{doc.date.left(7), doc.date, doc.warehouse, doc.handler} + goods +
                 QVariantList{l.sl, l.jhj.toVariant(), l.zje.toVariant(), doc.partner, c.gdtcje.toVariant(),
                              c.sjtcje.toVariant(), c.lrtcje.toVariant(), c.ztcje.toVariant(), c.lr.toVariant(),
                              doc.number});

    // The returnable rest read by sales returns: the price is the line's jhj, and the serials and
    // supplier are stored trimmed.
    Sql::run(QStringLiteral("insert into xsjl (xsid, xsrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, jsr, czy, ch, chck, kh, ghs) "
                            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             QVariantList{doc.number, doc.date} + goods +
                 QVariantList{Sql::text(l.dw), Sql::text(l.cd), l.jhj.toVariant(), l.sl, l.zje.toVariant(), doc.handler,
                              doc.op, Sql::text(l.ch.trimmed()), doc.warehouse, doc.partner,
                              Sql::text(TrimBlanks(l.supplier))});
    // The commission's profit goes back to the frame for the line's journal row.
    return c.lr;
}

void SalesSave::TakeBackSoldLines(const QString& number, const QList<SalesLine>& lines)
{
    const QVariant sale = Sql::text(number);
    const QString head = QStringLiteral("销售出库单【") + number + QStringLiteral("】");
    // A return names the sale on its lines from the moment it picks them; a saved
    // one is named before one still being entered.
    const QVariantList returned = Sql::row(
        QStringLiteral("select tsid, tsrq from xsthinfo where xsid = ? order by case when tsrq = '' then 1 else 0 end, ID "
                       "limit 1"),
        {sale});
    if (!returned.isEmpty())
        throw DbError(head +
                      (returned[1].toString().isEmpty() ? QStringLiteral("正在办理销售退货") : QStringLiteral("已办理销售退货")) +
                      QStringLiteral("（退货单【") + returned[0].toString() + QStringLiteral("】），不能删除！"));

    QStringList serials;
    for (const SalesLine& l : lines)
        serials << StockTables::SplitSerials(l.ch);
    // The first serial of the sale that is back in stock refuses the delete.
    const QString inStock = StockTables::FirstSerialInStock(serials);
    if (!inStock.isEmpty())
        throw DbError(QStringLiteral("串号：") + inStock + QStringLiteral("已重新入库，") + head +
                      QStringLiteral("不能删除！"));
    // One query per serial looks for an xsspinfo row of any other sale holding it.
    for (const QString& s : serials) {
        const QVariant other =
            Sql::scalar(QStringLiteral("select xsid from xsspinfo where ") + StockTables::SerialCondition(QStringLiteral("ch")) +
                            QStringLiteral(" and xsid <> ? limit 1"),
                        StockTables::SerialValues(s) << sale);
        if (other.isValid())
            throw DbError(QStringLiteral("串号：") + s + QStringLiteral("已在销售出库单【") + other.toString() +
                          QStringLiteral("】中再次售出，") + head + QStringLiteral("不能删除！"));
    }

    // Reached only once every check has passed; these three deletes remove exactly the rows
    // RecordSoldLine wrote for this number.
    Sql::run(QStringLiteral("delete from xsspinfo where xsid = ?"), {sale});
    Sql::run(QStringLiteral("delete from ygz_tc_info where dh = ?"), {sale});
    Sql::run(QStringLiteral("delete from xsjl where xsid = ?"), {sale});
}

std::optional<QString> SalesSave::AgreementText()
{
    // Returns no agreement unless IsPrintSell is set; otherwise the stored Sellxyinfo text,
    // whatever it holds.
    if (!BaseSet::value(QStringLiteral("IsPrintSell")).toBool())
        return std::nullopt;
    return BaseSet::text(QStringLiteral("Sellxyinfo"));
}
