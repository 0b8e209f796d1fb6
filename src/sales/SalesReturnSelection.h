#pragma once
// Goods lines reach a sales return through its goods selection: the chosen
// customer's sales records (`xsjl`, one row per saved sales line, with what is
// still returnable of it), candidate lines collected in the scratch table
// `templssp` (the return price in `jhj`, the sale's number in `djh`, its
// salesperson in `jsr`, its issuing warehouse in `ck` and the record itself in
// `xsjlid`), and the line dialogs that take price, quantity and the serials that
// come back. On OK the candidates become unsaved `xsthinfo` lines of the document
// that keep the record, the sale, the supplier of the stock it was sold from and
// the customer.
//
// What may come back of a record is bounded by the record alone: its quantity
// less the candidates and the document's unsaved lines taken from the same
// record. Another sale of the same goods is not lowered by them.
#include "BoundSql.h"
#include "DocumentLineEdits.h"
#include "DocumentProblem.h"
#include "GoodsKey.h"
#include "Money.h"
#include "SalesReturnSave.h"
#include "ScratchCandidates.h"
#include "StockLineChecks.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace SalesReturnSelection {
// One sales record as it stands: what is still returnable of a saved sales line.
struct SalesRecord {
    qint64 id = 0;
    QString xsid, xsrq;
    GoodsKey goods;
    QString dw, cd;
    Money dj;                 // the unit sales price
    qint64 sl = 0;            // still returnable
    Money zje;
    QString jsr, czy, chck, kh, ghs;
    QStringList serials;      // still returnable
};

// --- the customer and its records ---------------------------------------------
// 添加明细 of the window: a customer given ("请选择要退货的客户名称！…"), known
// ("填写的客户名称不存在，请在下拉框中选取！") and with sales records
// ("客户“…”中没有购买有商品！请重新选择客户。").
std::optional<DocumentProblem> CheckCustomer(const QString& customer);
// The customer's records in table order, fully returned ones (sl 0) among them.
BoundSql Records(const QString& customer);
// The same narrowed by the criteria that hold text (each "contains"); nullopt when
// all four are blank ("请填写查询条件！").
std::optional<BoundSql> RecordSearch(const QString& name, const QString& model, const QString& colour,
                                     const QString& origin, const QString& customer);
std::optional<SalesRecord> Record(qint64 id);
// The return price proposed for a piece of the record: what the customer was
// charged for one. That is the sale's price where the line was charged its
// price × quantity (to the fen); for a line charged otherwise (a discount at the
// counter) it is the line's amount over its quantity, the amount and quantity
// the sale recorded (what saved returns took from the record counted back in).
Money ChargedPrice(const SalesRecord& r);

// --- what is left of a record ----------------------------------------------------
qint64 CandidateQuantity(qint64 record, qint64 leaveOutCandidate = 0);
qint64 DocumentQuantity(qint64 record, const QString& number, qint64 leaveOutLine = 0,
                        const QString& computerName = {});
// The record's quantity less its candidates and the document's unsaved lines.
qint64 Returnable(const SalesRecord& r, const QString& number, const QString& computerName = {});
// The record's serials that no candidate and no unsaved line of the document
// (but leaveOutLine or leaveOutCandidate, the one being edited) has taken.
QStringList SerialsOnOffer(const SalesRecord& r, const QString& number, qint64 leaveOutLine = 0,
                           qint64 leaveOutCandidate = 0, const QString& computerName = {});

// --- the line dialogs ------------------------------------------------------------
// The OK checks of the add and edit dialogs in the return's words. Phones come
// back with as many serials as the quantity.
const StockLineChecks& LineChecks();

// --- candidates and document lines -------------------------------------------
ScratchCandidates Scratch();
// A candidate of the line from the record (return price in jhj).
qint64 AddCandidate(const SalesRecord& r, const DocumentLine& line);
// Copies every candidate into the unsaved lines of number on this computer (one
// transaction), then empties the dialog's candidates. Each line keeps its record,
// the sale's number, salesperson and issuing warehouse, the supplier of the stock
// it was sold from and the customer. Returns the count.
int CopySelectedLines(const QString& number, const QString& customer, const QString& computerName = {});
const DocumentLineEdits& DocumentLines();
// What the document of number comes to besides one line (its unsaved lines and the candidates).
Money OtherLinesTotal(const QString& number, qint64 leaveOutLine = 0, qint64 leaveOutCandidate = 0);
}
