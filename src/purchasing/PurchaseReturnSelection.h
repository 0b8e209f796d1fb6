#pragma once
// Goods lines reach a purchase return through its goods selection: the goods the
// chosen supplier delivered into the chosen warehouse, candidate lines collected
// in the scratch table `templssp` (as for a stock-in, the return price in `jhj`),
// and the line dialogs that take price, quantity and the serials sent back. On OK
// the candidates become unsaved `thinfo` lines of the document.
//
// What may go back of a goods item is bounded by what is left of the supplier's
// stock in the warehouse: `sprkinfo.rksl` less the candidates and less the
// document's unsaved lines of the same goods.
#include "GoodsKey.h"
#include "Money.h"
#include "PurchaseReturnSave.h"
#include "StockInSelection.h"
#include "StockLineChecks.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace PurchaseReturnSelection {
// --- the goods list --------------------------------------------------------
// The supplier's goods in the warehouse joined with the goods table (spmc, xhgg,
// ys, dw, cd, rksl, cbj, zjjhrq); onlyInStock leaves out rows without stock.
BoundSql GoodsList(const QString& supplier, const QString& warehouse, bool onlyInStock);
// The same narrowed by the criteria that hold text (each "contains"); nullopt when
// all four are blank ("请填写查询条件！"). Lists rows without stock too.
std::optional<BoundSql> GoodsSearch(const QString& name, const QString& model, const QString& colour,
                                    const QString& origin, const QString& supplier, const QString& warehouse);
// Whether the warehouse holds any stock row of the supplier.
bool HasSupplierGoods(const QString& supplier, const QString& warehouse);

// --- stock left --------------------------------------------------------------
qint64 SupplierStock(const GoodsKey& goods, const QString& supplier, const QString& warehouse);   // rksl
qint64 CandidateQuantity(const GoodsKey& goods);                                                   // S
qint64 DocumentQuantity(const GoodsKey& goods, const QString& number, const QString& computerName = {}); // D
// rksl − S − D.
qint64 StockLeft(const GoodsKey& goods, const QString& supplier, const QString& warehouse, const QString& number,
                 const QString& computerName = {});
// The serials of the goods in stock in the warehouse under the supplier, in stock order.
QStringList SerialsInStock(const GoodsKey& goods, const QString& warehouse, const QString& supplier);

// --- the line dialogs --------------------------------------------------------
// Picking a goods row: "该商品没有库存了，不能再退货！" (提醒, 48) when its rksl ≤ 0.
std::optional<StockInProblem> CheckPick(qint64 rksl);
// OK of the add dialog: quantity not 0, not above the stock left; with serials on
// offer, at least one ticked and as many as the quantity.
std::optional<StockInProblem> CheckAddLine(qint64 quantity, qint64 stockLeft, int serialsOffered, int serialsTicked);
// OK of the edit dialog: quantity given and not 0, serials moved over while any are
// on offer, not above the limit shown (Lblkcsl), the lines of the same goods
// (sameGoodsQuantity, the old quantity of this line among them) not above the limit
// with the new quantity, and for goods with serials as many chosen as the quantity
// (a phone line with fewer serials would leave a serial in stock whose quantity has gone).
std::optional<StockInProblem> CheckEditLine(const QString& quantityText, qint64 limit, int serialsChosen,
                                            int serialsOffered, qint64 sameGoodsQuantity, qint64 oldQuantity);
// Both in the return's words.
const StockLineChecks& LineChecks();

// --- candidates and document lines -------------------------------------------
// The purchase-return selection's candidates on this computer.
ScratchCandidates Scratch();
qint64 AddCandidate(const PurchaseReturnLine& line);
qint64 CandidateCount();
// Copies every candidate into the unsaved lines of number on this computer (one
// transaction), then empties the dialog's candidates. The lines keep the supplier
// (ghs) and warehouse (ck) they are returned from, so lines left behind come back
// with them. Returns the count.
int CopySelectedLines(const QString& number, const QString& supplier = {}, const QString& warehouse = {},
                      const QString& computerName = {});
const DocumentLineEdits& DocumentLines();
// What the document of number comes to besides one line (its unsaved lines and the candidates).
Money OtherLinesTotal(const QString& number, qint64 leaveOutLine = 0, qint64 leaveOutCandidate = 0);
}
