#pragma once
// Goods lines reach a sale through its goods selection: the issuing warehouse's
// stock of every supplier (one row per stock row, with the goods' preset prices),
// candidate lines collected in the scratch table `templssp` (the sales price in
// `jhj`, the supplier of the stock row in `ck`), and the line dialogs that take
// price, quantity and the serials sold. On OK the candidates become unsaved
// `xsinfo` lines of the document that keep their supplier (`ghs`) and warehouse
// (`chck`).
//
// What may be sold from a stock row is bounded by what is left of it: its
// `rksl` less the candidates and the document's unsaved lines taken from the same
// row (same goods and supplier); another supplier's row of the same goods is not
// lowered by them.
#include "BoundSql.h"
#include "DocumentLineEdits.h"
#include "GoodsKey.h"
#include "Money.h"
#include "SalesSave.h"
#include "ScratchCandidates.h"
#include "StockLineChecks.h"
#include <QString>
#include <QStringList>
#include <optional>

namespace SalesSelection {
// --- the goods list --------------------------------------------------------
// The warehouse's stock rows joined with the goods table (spmc, xhgg, ys, dw, cd,
// rksl, ghs, bxsj, sj, pfj, zjjhrq); onlyInStock leaves out rows without stock.
BoundSql GoodsList(const QString& warehouse, bool onlyInStock);
// The same narrowed by the criteria that hold text (each "contains"); nullopt when
// all four are blank ("请填写查询条件！"). Lists rows without stock too.
std::optional<BoundSql> GoodsSearch(const QString& name, const QString& model, const QString& colour,
                                    const QString& origin, const QString& warehouse);
// Whether the warehouse has any stock row at all.
bool HasStockRows(const QString& warehouse);
// The customer box: the first customer whose mnemonic code contains text; empty when none.
QString CustomerByCode(const QString& text);

// --- stock left ----------------------------------------------------------------
qint64 CandidateQuantity(const GoodsKey& goods, const QString& supplier);
qint64 DocumentQuantity(const GoodsKey& goods, const QString& supplier, const QString& number,
                        const QString& computerName = {});
// rksl of the row − its candidates − the document's unsaved lines from it.
qint64 StockLeft(const GoodsKey& goods, const QString& warehouse, const QString& supplier, const QString& number,
                 const QString& computerName = {});

// --- the line dialogs ------------------------------------------------------------
// Picking a goods row: "库存数量为0，暂时不能售出！" when its rksl ≤ 0.
std::optional<DocumentProblem> CheckPick(qint64 rksl);
// The price proposed for a picked row: the wholesale price for a wholesale, else the retail price.
Money ProposedPrice(Money sj, Money pfj, bool wholesale);
// Whether the price is below the goods' cost price (a warning only).
bool BelowCost(const GoodsKey& goods, Money price);
// The OK checks of the add and edit dialogs in the sales' words. Ticking more, or
// fewer, serials than the quantity of goods sold phone by phone is refused.
const StockLineChecks& LineChecks();

// --- candidates and document lines -------------------------------------------
ScratchCandidates Scratch();
// A candidate of the line (price in jhj, its supplier in ck).
qint64 AddCandidate(const SalesLine& line);
// Copies every candidate into the unsaved lines of number on this computer (one
// transaction), then empties the dialog's candidates. The lines keep the
// supplier of their stock and the warehouse. Returns the count.
int CopySelectedLines(const QString& number, const QString& warehouse, const QString& computerName = {});
const DocumentLineEdits& DocumentLines();
// What the document of number comes to besides one line (its unsaved lines and the candidates).
Money OtherLinesTotal(const QString& number, qint64 leaveOutLine = 0, qint64 leaveOutCandidate = 0);
// A candidate or line of the document as the sales rules take it, and back.
SalesLine FromGoodsLine(const GoodsLine& line, const QString& supplier);
}
