/*
 * Check runs the serial, amount and goods checks in turn and reports the category id. write
 * repeats Check inside the transaction, then adds the goods row and the unsaved line. Save and
 * SaveWithMessages differ only in how a failed transaction reaches the caller.
 */
#include "NewGoodsStockIn.h"
#include "Sql.h"
#include "StockInSelection.h"
#include "EntryProblem.h"
#include "TextUtil.h"
#include "yldata.h"

namespace NewGoodsStockIn {
std::optional<StockInProblem> Check(const NewGoodsEntry& e, int* lbid, const QString& number)
{
    if (auto p = StockInSelection::CheckLine(e.serialMemo, e.quantity))
        return p;
    // With no document number, others is an empty Money, so only this line's amount is weighed.
    const Money others = number.isEmpty() ? Money() : StockInSelection::OtherLinesTotal(number);
    if (!DocumentLineEdits::AmountFits(e.price, e.quantity, others))
        return StockInProblem{MoneyOverflow::text(), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation,
                              QStringLiteral("Edtjhjg"), false};
    // A null old name means adding. On success, lbid receives the id of the typed category.
    if (auto g = GoodsStore::checkSave(e.goods.pp, e.category, QString(), lbid))
        return StockInProblem{g->text, g->title, g->flags, g->focus, false};
    return std::nullopt;
}

namespace {
qint64 write(const QString& number, const NewGoodsEntry& e, const QString& computerName)
{
    int lbid = 0;
    // Checked again inside the transaction. A failure becomes a DbError, so nothing is written.
    if (auto p = Check(e, &lbid, number))
        throw DbError(p->text);
    GoodsRecord g = e.goods;
    // The category id found by the check replaces whatever lbid the record carried.
    g.lbid = lbid;
    GoodsStore::add(g);
    StockInLine l;
    // The line carries the goods' texts in StoredText form; the price and quantity are passed on
    // unchanged.
    l.goods = {StoredText(g.pp), StoredText(g.xh), StoredText(g.ys)};
    l.dw = StoredText(g.dw);
    l.cd = StoredText(g.cd);
    l.jhj = e.price;
    l.sl = e.quantity;
    l.zje = LineAmount(e.price, e.quantity);
    l.ch = StockInSelection::SerialText(e.serialMemo);
    return StockInSave::AddUnsavedLine(number, l, computerName);
}
}

qint64 Save(const QString& number, const NewGoodsEntry& e, const QString& computerName)
{
    qint64 id = 0;
    // The lambda returns nothing, so the new ID leaves it through the captured id.
    DM->Transaction([&] { id = write(number, e, computerName); });
    return id;
}

bool SaveWithMessages(const QString& number, const NewGoodsEntry& e, const QString& computerName)
{
    // write's return value is discarded, so the line's ID is not available here.
    return DM->RunTransaction([&] { write(number, e, computerName); });
}
}
