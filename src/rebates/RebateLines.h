#pragma once
// How the lines of a price-protection or rebate document are chosen: straight
// into the document's line table, as unsaved lines of its proposed number on this
// computer (no scratch copy), each keeping the partner it was chosen for, so
// lines left behind show again with their supplier or customer.
//
// The candidates are the partner's purchases in a date window:
//   - a supplier's price protection: its stock-in lines (`rkinfo`), one row each,
//     with the purchase price `jhj` that becomes the line's `yjj`;
//   - a customer's price protection: its sales lines (`xsinfo`), with the sale
//     price `dj` that becomes the line's `ysj`;
//   - rebates: one row per goods item bought there (stock-in or sales lines of
//     goods still in the goods table), with the quantity and amount in the window
//     and the goods' total stock.
// What the user types is matched literally.
#include "DocumentLine.h"
#include "DocumentProblem.h"
#include "RebateDocumentSave.h"
#include "BoundSql.h"
#include <QDate>
#include <QString>
#include <optional>

// One line as the line dialog writes it.
struct RebateLine {
    GoodsKey goods;
    QString dw, cd;       // no origin on rebate lines
    qint64 sl = 0;
    Money unitAmount;     // djc (价保单价) or dj (返利单价)
    Money amount;         // zje: LineAmount(unitAmount, sl), as the dialog shows it
    Money before;         // protection: the purchase (yjj) or sale (ysj) price before it
};

namespace RebateLines {
// ghsjbinfo, khjbinfo, ghsflinfo, khflinfo
QString LineTable(RebateDocumentKind kind);
// djc or dj
QString PriceColumn(RebateDocumentKind kind);
// The partner's name column the lines keep: ghsmc or khmc.
QString PartnerColumn(RebateDocumentKind kind);

// The partner box: the first supplier or customer whose mnemonic code contains
// text; empty when none (the text stays as typed).
QString PartnerByCode(RebateDocumentKind kind, const QString& text);
// Whether the partner bought (supplier: stock-in lines under `ghs`) or was sold
// (customer: sales lines under `kh`) anything at all.
bool HasPurchases(RebateDocumentKind kind, const QString& partner);
// The candidates of the partner between from and to (both included), narrowed by
// the goods name and model when they hold text.
BoundSql Candidates(RebateDocumentKind kind, const QString& partner, const QDate& from, const QDate& to,
                    const QString& name = {}, const QString& model = {});

// The goods' total stock over all warehouses and suppliers (kcxx.kcsl), and unit.
qint64 GoodsStock(const GoodsKey& goods);
QString GoodsUnit(const GoodsKey& goods);

// The line dialog's OK: a quantity of 0 ("价保手机数量不能为0！" / "返利手机数量不能
// 为0！", 64) and, for a supplier's price protection, a quantity above the stock
// ("价保数量不能大于库存数量！", 48). Focus on the quantity edit (quantityEdit).
std::optional<DocumentProblem> CheckLine(RebateDocumentKind kind, qint64 quantity, qint64 stock,
                                         const QString& quantityEdit);

// Appends an unsaved line of number on this computer for the partner; returns its ID.
qint64 AddLine(RebateDocumentKind kind, const QString& number, const QString& partner, const RebateLine& line,
               const QString& computerName = {});
// Changes quantity, amount per unit and amount of one unsaved line (and, on price
// protection, the new price: the line's price before − amount per unit).
void UpdateLine(RebateDocumentKind kind, const QString& number, qint64 id, qint64 quantity, Money unitAmount,
                Money amount, const QString& computerName = {});
// The amount of the document's unsaved lines but leaveOut (the line being edited).
Money OtherLinesTotal(RebateDocumentKind kind, const QString& number, qint64 leaveOut = 0);
}
