#include "NewGoodsStockIn.h"
#include "StockInSelection.h"
#include "TextUtil.h"
#include "yldata.h"

namespace NewGoodsStockIn {
std::optional<StockInProblem> Check(const NewGoodsEntry& e, int* lbid)
{
    if (auto p = StockInSelection::CheckLine(e.serialMemo, e.quantity))
        return p;
    if (auto g = GoodsStore::checkSave(e.goods.pp, e.category, QString(), lbid))
        return StockInProblem{g->text, g->title, g->flags, g->focus, false};
    return std::nullopt;
}

qint64 Save(const QString& number, const NewGoodsEntry& e, const QString& computerName)
{
    qint64 id = 0;
    DM->Transaction([&] {
        int lbid = 0;
        if (auto p = Check(e, &lbid))
            throw DbError(p->text);
        GoodsRecord g = e.goods;
        g.lbid = lbid;
        GoodsStore::add(g);
        StockInLine l;
        l.goods = {TrimBlanks(g.pp), TrimBlanks(g.xh), TrimBlanks(g.ys)};
        l.dw = TrimBlanks(g.dw);
        l.cd = TrimBlanks(g.cd);
        l.jhj = e.price;
        l.sl = e.quantity;
        l.zje = StockInSelection::LineAmount(e.price, e.quantity);
        l.ch = StockInSelection::SerialText(e.serialMemo);
        id = StockInSave::AddUnsavedLine(number, l, computerName);
    });
    return id;
}
}
