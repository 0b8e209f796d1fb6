#pragma once
// The save of a purchase return (采购退货单) on the shared document save frame:
// in one transaction the returned serials leave stock, the stock of the warehouse
// and supplier and the goods' total stock fall (the cost price stays), each line
// gets a negative journal row and becomes a saved line, then the header, the
// refund due from the supplier (`ghsytk`, and a refund record `ghsytkinfo` when
// money came back at once), the supplier ledger's refund side and the number
// counters. Stock that is not there is never returned: a serial not in stock
// there, or a stock row holding less than the quantity, refuses the whole save.
//
// What the purchase-return window hands over (PurchaseReturnDocument):
//   number        caption of Lblthdh – the proposed TH number; the unsaved lines carry it
//   refundNumber  caption of Lbltkdh – the proposed TK number
//   date          DTthrq
//   supplier, warehouse, handler, mode, note – Cmbgys, Cmbthck, Cmbjsr, Cmbtkfs, Edtbz
//   partial       Lblyitui – the amount confirmed in the partial-refund dialog, 0 when none
// The lines are the unsaved thinfo lines of number on this computer.
#include "Money.h"
#include "StockInSave.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct PurchaseReturnDocument {
    QString number;
    QString refundNumber;
    QDate date;
    QString supplier;
    QString warehouse;
    QString handler;
    QString mode = PayInFull;
    Money partial;
    QString note;
    QString computerName;     // empty: ReadComputerName()
    QString operatorName;     // czy: the operator logged in
};

// A return line is a stock-in line with the return price in `jhj` (thinfo.dj).
using PurchaseReturnLine = StockInLine;

struct PurchaseReturnResult {
    QString number;           // as stored (raised while taken)
    QString refundNumber;     // as used (TK_Max follows it also when no record was written)
    StockInPayment refund;    // mode, due, refunded, outstanding
    int lines = 0;
    int serials = 0;
    QString nextNumber;       // proposals for the next document, same date
    QString nextRefundNumber;
};

class PurchaseReturnSave : public DocumentSaveEntry<PurchaseReturnSave, PurchaseReturnDocument, PurchaseReturnResult> {
public:
    // The shared frame with the return's kind (thd/thinfo, "TH", suppliers, stock
    // out, "tk", TK refunds, ghsytk "退货单") and its own rule.
    static const DocumentSave& Frame();
    static DocumentDraft Draft(const PurchaseReturnDocument& doc);

    // Lines(number, computerName), AddUnsavedLine(number, line, computerName): the
    //   unsaved thinfo lines of number on this computer.
    static Money Total(const QList<PurchaseReturnLine>& lines);

    // Supplier, warehouse, handler, lines (noLinesText), partial amount not above the total.
    static std::optional<StockInProblem> CheckHeader(const PurchaseReturnDocument& doc, const QString& noLinesText);
    // Check(doc): the completion checks of 完成 in their order: supplier,
    //   warehouse, handler, lines present, each line's quantity and serials (goods
    //   the supplier's stock there holds serials of must name as many as the
    //   quantity), partial amount not above the total (reopens the partial-refund
    //   dialog), no serial twice in the document.
    // Save(doc): headless; throws DbError (the message to show) after rolling back.
    // SaveWithMessages(doc, &result): as the window runs it: "无法启动事务！" / the
    //   error and a rollback, or "保存成功！如要查询请通过采购退货单管理查询。" after the commit.
};
