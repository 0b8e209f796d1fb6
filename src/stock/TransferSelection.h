#pragma once
// Lines reach a transfer through its goods selection: the source's goods
// (WarehouseGoods), candidate lines of this dialog on this computer in the
// scratch table, and the line dialogs that take the quantity and the phones'
// serials. On OK the candidates become unsaved dbinfo lines of the transfer,
// kept for the source they were picked from.
//
// What may still go of a goods item is the source's stock of it less the
// candidates and less the transfer's unsaved lines of the same goods; goods
// with serials in the source go phone by phone, as many serials as the quantity.
#include "DocumentLineEdits.h"
#include "ScratchCandidates.h"
#include "StockLineChecks.h"
#include "TransferSave.h"
#include <QStringList>
#include <optional>

namespace TransferSelection {
ScratchCandidates Candidates();
const DocumentLineEdits& DocumentLines();

qint64 SourceStock(const GoodsKey& goods, const QString& source);
qint64 CandidateQuantity(const GoodsKey& goods);
qint64 LineQuantity(const GoodsKey& goods, const QString& number);
// SourceStock − CandidateQuantity − LineQuantity: what the entry dialog offers.
qint64 StockLeft(const GoodsKey& goods, const QString& source, const QString& number);
// The serials of the goods in stock in the source, every supplier's, in stock order.
QStringList SerialsInSource(const GoodsKey& goods, const QString& source);

// Picking a goods row: "库存数量为0，无法调拨！" ("错误", 16) when it holds exactly 0.
std::optional<DocumentProblem> CheckPick(qint64 rksl);
// The checks of the line dialogs in the transfer's words: quantity not 0 and not
// above what is left, with serials on offer as many ticked or chosen as the quantity.
const StockLineChecks& LineChecks();

qint64 AddCandidate(const TransferLine& line);
// Copies the candidates into the unsaved lines of number on this computer (one
// transaction), kept for the source, then empties the dialog's candidates.
int CopySelectedLines(const QString& number, const QString& source);
}
