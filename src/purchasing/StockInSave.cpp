/*
 * Describes a purchase stock-in to the shared document save frame and adds the rules that are the
 * stock-in's own. stockInKind fills the DocumentKind with the rkd/rkinfo tables, columns, inbound
 * stock, supplier ledger, journal marks and message texts. Frame builds that kind once and pairs
 * it with rules: a check that refuses the document when any of its serials is already in stock, a
 * cost booking for each line, and the reverse of that booking when a stock-in is deleted. Draft
 * turns the window's StockInDocument into the frame's draft, including its lineOrder.
 */
#include "StockInSave.h"
#include "MessageService.h"

namespace {
DocumentKind stockInKind()
{
    DocumentKind k;
    k.prefix = QStringLiteral("RK");
    k.header = QStringLiteral("rkd");
    k.key = QStringLiteral("rkid");
    k.headerColumns = DocumentKind::PartnerHeader(k.key, QStringLiteral("ghs"), QStringLiteral("shck"),
                                                  QStringLiteral("rkrq"), QStringLiteral("fkfs"), LedgerTriples::Payable);
    k.lines = QStringLiteral("rkinfo");
    k.price = QStringLiteral("jhj");
    k.savedLineColumns =
        DocumentKind::SavedLine(k.key, QStringLiteral("rkrq"), QStringLiteral("ck"), QStringLiteral("ghs"));
    k.partner = &PartnerLedger::Suppliers();
    k.stock = StockDirection::In;
    // Set only for the stock-in here; the return kind leaves it unset.
    k.deleteRemovesEmptyRow = true;
    k.journalMark = QStringLiteral("rk");
    k.journalType = QStringLiteral("采购入库");
    k.records = &MoneyRecords::SupplierPayments();
    k.ledger = LedgerTriples::Payable;
    DocumentTexts& t = k.texts;
    t.noPartner = QStringLiteral("请选择供货商！");
    t.partnerBox = QStringLiteral("Cmbgys");
    t.unknownPartner = QStringLiteral("所填写的供货商不存在！");
    t.noWarehouse = QStringLiteral("请选择收货仓库！");
    t.warehouseBox = QStringLiteral("Cmbshck");
    t.unknownWarehouse = QStringLiteral("所填写的收货仓库不存在！");
    t.noLines = QStringLiteral("还没有选择入库明细商品！");
    t.noLinesToPrint = QStringLiteral("没有要打印的入库明细数据！");
    t.quantity = QStringLiteral("入库数量");
    t.serialCount = QStringLiteral("手机串号数量与进货数量不相等！");
    t.partialAboveTotal = QStringLiteral("部分付款金额不能大于总应付金额！");
    t.duplicateSerial = QStringLiteral("选择的入库商品中有重复串号：");
    t.saved = QStringLiteral("保存成功！如要查询请通过采购入库单管理查询。");
    k.printMemos = DocumentKind::PartnerMemos(QStringLiteral("Ghs"), QStringLiteral("Shck"), QStringLiteral("Rkdh"),
                                              QStringLiteral("fkfs"), LedgerTriples::Payable);
    return k;
}

// No serial of the document may be in stock already (any warehouse).
std::optional<DocumentProblem> serialsNotInStock(const DocumentDraft&, const QList<DocumentLine>& lines)
{
    QStringList serials;
    // The serials of every line go into one list, so a single lookup checks the whole document.
    for (const DocumentLine& l : lines)
        serials << StockTables::SplitSerials(l.ch);
    // An empty result means none of the serials was found in stock, and the check passes.
    const QString s = StockTables::FirstSerialInStock(serials);
    if (s.isEmpty())
        return std::nullopt;
    return DocumentProblem{QStringLiteral("串号：") + s + QStringLiteral("与数据库中已有串号重复！请检查。"),
                           QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, {}, false};
}

// The goods' total stock, latest purchase and moving-average cost; lines go one
// after the other, so a second line of the same goods sees the first one's cost.
void bookCost(const DocumentLine& l, const QString& date)
{
    const GoodsStock before = StockTables::ReadGoodsStock(l.goods);
    // The cost is worked out from the goods' stock and cost as read just before this line. A later
    // line of the same goods therefore reads the stock this line booked.
    const Money cost = StockTables::MovingAverageCost(before.cbj, before.kcsl, l.zje, l.sl, l.jhj);
    StockTables::BookStockIn(l.goods, l.sl, date, l.jhj, cost);
}

// Deleting the stock-in undoes its moving average: the cost goes back to what it
// was before (0 when the document brought all of the stock).
void takeCostBack(const DocumentLine& l)
{
    const GoodsStock now = StockTables::ReadGoodsStock(l.goods);
    // The reversal works from the goods' current stock and cost and takes this line's quantity and
    // amount back out.
    StockTables::TakeGoodsTotal(l.goods, l.sl, StockTables::CostBeforeStockIn(now.cbj, now.kcsl, l.zje, l.sl));
}
}

const DocumentSave& StockInSave::Frame()
{
    static const DocumentKind kind = stockInKind();
    // The rules are positional: the serial check sits in the first slot, bookCost in the third and
    // takeCostBack in the fourth, and the other slots are empty.
    static const DocumentSave s(kind, DocumentRules{serialsNotInStock, {}, bookCost, takeCostBack, {}, {}});
    return s;
}

DocumentDraft StockInSave::Draft(const StockInDocument& d)
{
    // The stock-in passes its lineOrder, and the trailing braces leave the last slot empty.
    DocumentDraft draft{d.number, d.paymentNumber, d.date, d.supplier, d.warehouse, d.handler, d.mode, d.partial,
                        d.note, d.lineOrder, d.computerName, {}};
    draft.operatorName = d.operatorName;
    return draft;
}
