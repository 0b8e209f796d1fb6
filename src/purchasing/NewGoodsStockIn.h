#pragma once
// A goods item the shop has never stocked, entered together with its first
// stock-in line: the goods row (stock 0; stock and cost come with the save of
// the document) and one unsaved line of the document, in one transaction.
// The goods row stays even when the document is never saved.
#include "GoodsStore.h"
#include "StockInSave.h"
#include <optional>

struct NewGoodsEntry {
    GoodsRecord goods;      // pp, xh, ys, dw, cd, pyjm, bz, bxsj, jj, sj, pfj, kcsx, kcxx, gdtc, sjtc, lrtc
    QString category;       // the category's name as typed
    Money price;            // purchase price of the line
    qint64 quantity = 1;
    QString serialMemo;     // one serial a line
};

namespace NewGoodsStockIn {
// The checks of the dialog's save, in its order: the serial memo (blank line,
// count against quantity, a serial twice, a serial in stock), the line's amount
// (price × quantity, and the document of number with it, within what the books
// hold: MoneyOverflow::text()), then the goods (name, category given and known,
// name not taken). On success *lbid is the category's id.
std::optional<StockInProblem> Check(const NewGoodsEntry& e, int* lbid = nullptr, const QString& number = {});
// Checks, then writes both rows; throws DbError after the rollback (a check's
// text when one fails). Returns the new line's ID.
qint64 Save(const QString& number, const NewGoodsEntry& e, const QString& computerName = {});
// The same as the dialog runs it: "无法启动事务！" when no transaction starts, the
// error's message and a rollback on failure. True once committed.
bool SaveWithMessages(const QString& number, const NewGoodsEntry& e, const QString& computerName = {});
}
