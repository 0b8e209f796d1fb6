#pragma once
// The checks of the line dialogs of documents whose goods leave a stock row (a
// purchase return, a sale): the quantity against the stock left, and the serials
// of goods counted in phones. The checks are the same everywhere; the words are
// the document's own ("退货数量…", "销售数量…").
#include "DocumentProblem.h"
#include <QString>
#include <optional>

struct StockLineChecks {
    QString quantityEdit;      // the quantity edit the refusals put the focus on: "Edtthsl"
    QString quantityEmpty;     // "退货数量不能为空！"
    QString quantityZero;      // "退货数量不能为0！"
    QString aboveStock;        // "退货数量不能大于库存数量！"
    QString aboveStockWithOthers; // "本次退货数量与已退货数量之和不能大于库存数量！" (提醒)
    QString tickSerials;       // "请选择要退货的手机串号！"
    QString moveSerials;       // "请将待选手机串号栏中的手机串号移至左侧已选栏！" (icon 48)
    QString tickedCount;       // "选取退货的手机串号数量与退货手机数量不相等！"
    QString chosenCount;       // "已选手机串号数量与退货数量不相等！"
    // A document with words of its own for each side of a count that differs
    // (a sales return's); empty: the one text above.
    QString tickedAbove = {};  // more ticked than the quantity: "选取的退售手机串号数大于退售数量！" (提醒)
    QString tickedBelow = {};  // fewer: "选取的退售手机串号数小于退售数量！"
    QString chosenAbove = {};  // more chosen: "已选手机串号数量大于退售数量！" (提醒, icon 48)
    QString chosenBelowOffered = {}; // fewer while serials wait on offer: "请将右侧表格内的待选串号添加到左边！" (icon 48)
    QString chosenBelow = {};  // fewer, none left on offer: "已选手机串号数量小于退售数量！"

    // OK of the add dialog: quantity not 0, not above the stock left with what the
    // document's other lines took of it (takenByOthers: the first check of those
    // words); with serials on offer, at least one ticked and as many as the
    // quantity; then, when others took part of it, not above what they left
    // (aboveStockWithOthers).
    std::optional<DocumentProblem> CheckAdd(qint64 quantity, qint64 stockLeft, int serialsOffered,
                                            int serialsTicked, qint64 takenByOthers = 0) const;
    // OK of the edit dialog: quantity given and a whole number and not 0, serials
    // moved over while any are on offer, not above the limit shown, the lines of the
    // same goods (sameGoodsQuantity, the old quantity of this line among them) not
    // above the limit with the new quantity, and with serials chosen as many as the
    // quantity (a line of phones with fewer would leave serials in stock whose
    // quantity has gone).
    std::optional<DocumentProblem> CheckEdit(const QString& quantityText, qint64 limit, int serialsChosen,
                                             int serialsOffered, qint64 sameGoodsQuantity, qint64 oldQuantity) const;
};
