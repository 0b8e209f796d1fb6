#pragma once
// Goods lines reach a stock-in document through the goods selection: the goods
// list, candidate lines collected in the scratch table `templssp` (the stock-in
// selection's rows on this computer), and the line dialog that takes price,
// quantity and serials. On OK the candidates become unsaved lines of the
// document (`CopySelectedLines`) and are removed from the scratch table. The
// line dialog also edits a line already in the document.
//
// Serial memos hold one serial a line; a line break after the last serial (a
// scanner's Enter) adds no line.
#include "BoundSql.h"
#include "GoodsKey.h"
#include "Money.h"
#include "DocumentLineEdits.h"
#include "ScratchCandidates.h"
#include "StockInSave.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class TADOQuery;

// What the line dialog shows of a goods item: current stock and the last purchase.
struct GoodsPurchaseInfo {
    qint64 kcsl = 0;
    QString zjjhrq;     // last purchase date
    Money zjjj;         // last purchase price
};

namespace StockInSelection {
// --- serial memo ---------------------------------------------------------
// The memo's lines as typed (CR LF, LF or CR between them); a trailing break adds none.
QStringList MemoLines(const QString& memoText);
// Lines that hold a serial (non-blank after trimming).
int SerialCount(const QString& memoText);
// The first serial typed twice (the same serial: SerialKey); empty when none.
// Blank lines are not serials.
inline QString FirstDuplicate(const QStringList& serials) { return FirstRepeatedSerial(serials); }
// The quantity the memo implies while typing: its serial count, at least 1.
qint64 QuantityFromMemo(const QString& memoText);

// The checks of the line dialog's OK, in order: a blank memo line, the serial count
// against the quantity, a serial typed twice, a serial already in stock (the same
// serial: SerialKey).
// Every problem is "提示" with icon 64.
std::optional<StockInProblem> CheckLine(const QString& memoText, qint64 quantity);
// After CheckLine: a line with serials (the memo holds any) of goods whose stock
// has none, or one without of goods that carry serials, is refused in the words
// of StockTables::MixedStockRefusal, so the clerk learns it at the line rather
// than at the save.
std::optional<StockInProblem> CheckSerialStock(const GoodsKey& goods, const QString& memoText);
// The line's serial text as stored: the serials as the books take them in
// (StockTables::EnteredSerial: trimmed, full-width forms narrowed), CR LF between them.
QString SerialText(const QString& memoText);

// --- the goods list ------------------------------------------------------
// "select * from kcxx" narrowed by the fields that hold text: name and code
// contain, category (by name; an unknown one matches nothing), model contains.
BoundSql GoodsSearch(const QString& name, const QString& code, const QString& category, const QString& model);
// The categories a goods item may be picked by (not the root, not accessories).
QStringList CategoryNames();
// The first such category whose code or name contains text; empty when none.
QString RecogniseCategory(const QString& text);
GoodsPurchaseInfo PurchaseInfo(const GoodsKey& goods);
// The supplier box: the first supplier whose mnemonic code contains text; empty when none.
QString SupplierByCode(const QString& text);

// --- candidates (this dialog's rows of templssp in the scratch database) ---
ScratchCandidates Scratch();   // the stock-in selection's candidates on this computer
QList<StockInLine> Candidates();
qint64 CandidateCount();
qint64 AddCandidate(const StockInLine& line);
void UpdateCandidate(qint64 id, Money price, qint64 quantity, const QString& serialText);
void DeleteCandidate(qint64 id);
void ClearCandidates();
// The selection's OK: a serial on two candidates is refused with
// "选择的入库商品中有重复串号：" + serial + "，请检查！".
std::optional<StockInProblem> CheckCandidates();
// Copies every candidate, in table order, into the unsaved lines of number on this
// computer (in one transaction), then empties the dialog's candidates. Returns the count.
int CopySelectedLines(const QString& number, const QString& computerName = {});

// --- lines already in the document (unsaved rkinfo rows of this computer) -
const DocumentLineEdits& DocumentLines();
void UpdateDocumentLine(const QString& number, qint64 id, Money price, qint64 quantity, const QString& serialText,
                        const QString& computerName = {});
void DeleteDocumentLine(const QString& number, qint64 id, const QString& computerName = {});
// What the document of number comes to besides one line: its unsaved lines but
// leaveOutLine and the candidates but leaveOutCandidate (the line dialogs' total).
Money OtherLinesTotal(const QString& number, qint64 leaveOutLine = 0, qint64 leaveOutCandidate = 0);

// A line of the document tables or the candidates as the stock-in rules take it, and back.
StockInLine FromGoodsLine(const GoodsLine& line);
GoodsLine ToGoodsLine(const StockInLine& line);

// --- purchase history of one goods item (journal rows rk and tk) ----------
// supplierPart empty: every supplier; otherwise suppliers whose name contains it.
BoundSql PurchaseHistory(const GoodsKey& goods, const QString& supplierPart = {});
bool HasPurchaseHistory(const GoodsKey& goods);
}
