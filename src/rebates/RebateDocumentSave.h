#pragma once
// The four documents of price protection and rebates on the shared document save
// frame: a supplier's price protection (供货商价保单, GJB), a customer's price
// protection (客户价保单, KJB), a supplier's rebate (供货商返利单, GFL) and a
// customer's rebate (客户返利单, KFL). One description, parameterised by the
// partner side and the kind, gives each its tables, texts and money:
//   - the header (no amounts) and the lines stamped as saved lines;
//   - one money rule for all four, inside the save's transaction: the amount due
//     is the sum of the lines, settled in full ("现付"), in part (the confirmed
//     partial amount, settled against the final total) or left on account
//     ("挂帐"); the combined-list row ("价保"/"返利"), the due row ("价保单"/
//     "返利单" in `ghsytk` or `khyfk`), a refund record (TK, `ghsytkinfo`) or
//     payment record (FK, `khyfkinfo`) when money changed hands, and the
//     partner's ledger (a supplier's refund side, a customer's payable side);
//   - a supplier's price protection lowers the cost price of each line's goods by
//     the line's amount per unit, once per line whatever the quantity (it may go
//     below the last purchase price, never below 0); the other three change no
//     goods data.
// Both number counters only move forward. Deleting a document (the managers)
// takes all of it back: lines, header, combined-list row, due row, records, the
// ledger by the document's current amounts, and the cost price.
//
// What the entry window hands over (RebateDocument):
//   number            Lbljbdh / Lblfldh – the proposed number; the unsaved lines carry it
//   settlementNumber  Lbltkdh / Lblfkdh – the proposed TK or FK number
//   date              DTkdrq
//   partner, handler, mode, note – Cmbghs or Cmbkhmc, Cmbjsr, Cmbtkfs or Cmbfkfs, Edtbz
//   partial           Lblyitui / Lblyifu – confirmed in the partial dialog, 0 when none
#include "DocumentSave.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

enum class RebateDocumentKind { SupplierProtection, CustomerProtection, SupplierRebate, CustomerRebate };

struct RebateDocument {
    RebateDocumentKind kind = RebateDocumentKind::SupplierProtection;
    QString number;
    QString settlementNumber;
    QDate date;
    QString partner;
    QString handler;
    QString mode = PayInFull;
    Money partial;
    QString note;
    QString computerName;     // empty: ReadComputerName()
    QString operatorName;     // czy: the operator logged in
};

namespace RebateDocumentSave {
bool IsSupplierSide(RebateDocumentKind kind);
bool IsProtection(RebateDocumentKind kind);

// The shared frame with the kind's description and own rule.
const DocumentSave& Frame(RebateDocumentKind kind);
DocumentDraft Draft(const RebateDocument& doc);

// The unsaved lines of the document on this computer.
QList<DocumentLine> Lines(const RebateDocument& doc);
// The completion checks of 完成 in their order: partner, handler, mode, lines
// present, each line's quantity, partial amount not above the total (reopens the
// partial dialog).
std::optional<DocumentProblem> Check(const RebateDocument& doc);
// Headless; throws DbError (the message to show) after rolling everything back.
DocumentSaveResult Save(const RebateDocument& doc);
// As the window runs it: "无法启动事务！" / the error and a rollback, or the
// kind's "保存成功！…" after the commit.
bool SaveWithMessages(const RebateDocument& doc, DocumentSaveResult* result = nullptr);

// A supplier's price protection may not take a goods item's cost price below 0:
// the cost (kcxx.cbj) less the amounts per unit of the document's unsaved lines
// of those goods (but leaveOut, the line being changed) and `more`. The refusal
// names the goods, the cost and the amount; focus on the control named focus.
// The line dialog asks it before it writes a line, the completion and the save
// again for every line.
std::optional<DocumentProblem> CheckCost(const QString& number, const GoodsKey& goods, Money more,
                                         qint64 leaveOut = 0, const QString& focus = {},
                                         const QString& computerName = {});

// Printing from the entry window: partner ("请选择价保供货商！" …), handler, lines,
// partial amount; the memos of the template (the triple as the save would store it).
std::optional<DocumentProblem> PrintCheck(const RebateDocument& doc);
QList<QPair<QString, QString>> Memos(const RebateDocument& doc, Money total);
// The template of the kind's printed document: "ghsjb", "khjb", "ghsfl", "khfl".
QString ReportTemplate(RebateDocumentKind kind);

// The kind of a stored number by its prefix (GJB, KJB, GFL, KFL); none for others.
std::optional<RebateDocumentKind> KindOfNumber(const QString& number);
// Deletes a saved document with the full reversal (DocumentDelete); throws DbError.
void Delete(const QString& number);
}
