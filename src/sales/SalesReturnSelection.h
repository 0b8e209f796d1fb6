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
#include <QHash>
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
// What quantity pieces of the record give back at price. At the price proposed
// (ChargedPrice) they give back their share of what the sale charged, so that
// the parts of a line add up to its charge whatever the split: the first j
// pieces of a line charged C for N pieces have the share C × j / N in whole
// fen; a part gives back the share of the pieces it takes after those the
// other parts took, less what the other parts at the proposed price gave back
// beyond their own share (never below 0), in whole fen: what the others at the
// price gave back, each in fen as it was shown and paid, is taken from the
// exact share before it is rounded, once. So the part that takes the last
// pieces gives back what remains of the charge after what the others gave
// back in fen (3.71 after an older return of 1.235, paid as 1.24: 2.47), and
// a record given back at the proposed price is left at 0, or, where returns
// of older books gave back fractions of a fen, at what their payment in fen
// rounded off. The other parts are the saved returns of the record, the
// unsaved lines of the document number taken from it (but leaveOutLine) and
// its candidates (but leaveOutCandidate). At any other price the pieces give
// back price × quantity (LineAmount).
Money ReturnAmount(const SalesRecord& r, Money price, qint64 quantity, const QString& number,
                   qint64 leaveOutLine = 0, qint64 leaveOutCandidate = 0, const QString& computerName = {});
// What is left to give back of each of the customer's records, by record:
// what its pieces still on it give back (ReturnAmount) when they all go back
// at the price proposed, after its saved returns and before any candidate or
// unsaved line; nothing for a record with no piece left. The list of records
// shows it as the record's amount, so that it shows what the return will give
// back (3 at 1.235 charged 3.71, one given back by older books as 1.235:
// 2.47, where the record holds 2.475).
QHash<qint64, Money> LeftToGiveBack(const QString& customer);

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
// A candidate of the line from the record for the return number (return price
// in jhj), its amount made by ReturnAmount.
qint64 AddCandidate(const SalesRecord& r, const DocumentLine& line, const QString& number,
                    const QString& computerName = {});
// The edit dialog's price, quantity and serials of a candidate, or of an unsaved
// line of the document number; the amount follows (ReturnAmount, kept while
// price and quantity stay).
void UpdateCandidate(const QString& number, qint64 id, Money price, qint64 quantity, const QString& serials,
                     const QString& computerName = {});
void UpdateDocumentLine(const QString& number, qint64 id, Money price, qint64 quantity, const QString& serials,
                        const QString& computerName = {});
// Copies every candidate into the unsaved lines of number on this computer (one
// transaction), then empties the dialog's candidates. Each line keeps its record,
// the sale's number, salesperson and issuing warehouse, the supplier of the stock
// it was sold from and the customer. Returns the count.
int CopySelectedLines(const QString& number, const QString& customer, const QString& computerName = {});
const DocumentLineEdits& DocumentLines();
// What the document of number comes to besides one line (its unsaved lines and the candidates).
Money OtherLinesTotal(const QString& number, qint64 leaveOutLine = 0, qint64 leaveOutCandidate = 0);
}
