/*
 * Describes a purchase return to the shared document save frame and turns the return window's
 * document into the frame's draft. purchaseReturnKind fills one DocumentKind with the return's
 * tables, columns, stock direction, ledger, journal marks and message texts. Frame builds that
 * kind once and wraps it in a DocumentSave with no extra rules. CheckHeader runs the frame's
 * header check on the converted draft and on the unsaved lines stored under the document's number
 * for its computer.
 */
#include "PurchaseReturnSave.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"

namespace {
DocumentKind purchaseReturnKind()
{
    DocumentKind k;
    k.prefix = QStringLiteral("TH");
    k.header = QStringLiteral("thd");
    k.key = QStringLiteral("thid");
    k.headerColumns = DocumentKind::PartnerHeader(k.key, QStringLiteral("ghs"), QStringLiteral("thck"),
                                                  QStringLiteral("thrq"), QStringLiteral("tkfs"),
                                                  LedgerTriples::RefundDue);
    k.lines = QStringLiteral("thinfo");
    k.price = QStringLiteral("dj");
    k.savedLineColumns =
        DocumentKind::SavedLine(k.key, QStringLiteral("thrq"), QStringLiteral("ck"), QStringLiteral("ghs"));
    k.partner = &PartnerLedger::Suppliers();
    k.stock = StockDirection::Out;
    k.journalMark = QStringLiteral("tk");
    k.journalType = QStringLiteral("采购退货");
    // -1 makes the return's journal rows negative; the stock-in kind leaves this field unset.
    k.journalSign = -1;
    k.records = &MoneyRecords::SupplierRefunds();
    k.dueDocuments = &DueDocuments::SupplierRefundsDue();
    k.dueType = QStringLiteral("退货单");
    k.ledger = LedgerTriples::RefundDue;
    DocumentTexts& t = k.texts;
    t.noPartner = QStringLiteral("请选择供货商！");
    t.partnerBox = QStringLiteral("Cmbgys");
    t.noWarehouse = QStringLiteral("请选择退货仓库！");
    t.warehouseBox = QStringLiteral("Cmbthck");
    t.noLines = QStringLiteral("还没有选择要退货的明细商品！");
    t.noLinesToPrint = QStringLiteral("没有要打印的退货明细数据！");
    t.quantity = QStringLiteral("退货数量");
    t.serialCount = QStringLiteral("选取退货的手机串号数量与退货手机数量不相等！");
    t.partialAboveTotal = QStringLiteral("部分退款金额不能大于总应退金额！");
    t.duplicateSerial = QStringLiteral("选择的退货商品中有重复串号：");
    t.saved = QStringLiteral("保存成功！如要查询请通过采购退货单管理查询。");
    k.printMemos = DocumentKind::PartnerMemos(QStringLiteral("Ghs"), QStringLiteral("Thck"), QStringLiteral("Thdh"),
                                              QStringLiteral("tkfs"), LedgerTriples::RefundDue);
    return k;
}
}

const DocumentSave& PurchaseReturnSave::Frame()
{
    // kind is a function-local static declared before s, so it is built first and outlives the
    // DocumentSave that refers to it. Both are built only on the first call.
    static const DocumentKind kind = purchaseReturnKind();
    static const DocumentSave s(kind);
    return s;
}

DocumentDraft PurchaseReturnSave::Draft(const PurchaseReturnDocument& d)
{
    // The empty braces fill the slot where the stock-in draft passes its lineOrder, because a
    // return hands over no line order.
    DocumentDraft draft{d.number, d.refundNumber, d.date, d.supplier, d.warehouse, d.handler, d.mode, d.partial, d.note,
                        {}, d.computerName};
    // operatorName is set after the brace initialiser rather than inside it.
    draft.operatorName = d.operatorName;
    return draft;
}

// A return line is a stock-in line, so the frame's generic sum serves both kinds.
Money PurchaseReturnSave::Total(const QList<PurchaseReturnLine>& lines) { return DocumentSave::Total(lines); }

std::optional<StockInProblem> PurchaseReturnSave::CheckHeader(const PurchaseReturnDocument& doc,
                                                              const QString& noLinesText)
{
    return Frame().CheckHeader(Draft(doc), Lines(doc.number, doc.computerName), noLinesText);
}
