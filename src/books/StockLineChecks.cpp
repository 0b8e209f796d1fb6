/*
 * Works out the first refusal that a line dialog's OK should show, or none. Each check runs its
 * conditions in a fixed order and returns the first one that fails, built by refusal with the edit
 * it focuses. A count text left empty lets the check fall through to the general count refusal
 * below it.
 */
#include "StockLineChecks.h"
#include "MessageService.h"
#include "TextUtil.h"

namespace {
DocumentProblem refusal(const QString& text, const QString& focus, int icon = Mb::IconInformation,
                        const QString& title = QStringLiteral("提示"))
{
    return DocumentProblem{text, title, Mb::Ok | icon, focus, false};
}
}

std::optional<DocumentProblem> StockLineChecks::CheckAdd(qint64 quantity, qint64 stockLeft, int serialsOffered,
                                                         int serialsTicked, qint64 takenByOthers) const
{
    if (quantity == 0)
        return refusal(quantityZero, quantityEdit);
    // Compares against the stock plus what other lines took. With stockLeft 3 and takenByOthers 2,
    // a quantity of 4 passes here, then is refused at the last check with the 提醒 wording.
    if (quantity > stockLeft + takenByOthers)
        return refusal(aboveStock, quantityEdit);
    if (serialsOffered > 0) {
        if (serialsTicked == 0)
            return refusal(tickSerials, QStringLiteral("CheckList"));
        // When tickedAbove or tickedBelow is empty, a differing count falls through to
        // tickedCount.
        if (serialsTicked > quantity && !tickedAbove.isEmpty())
            return refusal(tickedAbove, QStringLiteral("CheckList"), Mb::IconInformation, QStringLiteral("提醒"));
        if (serialsTicked < quantity && !tickedBelow.isEmpty())
            return refusal(tickedBelow, quantityEdit);
        if (serialsTicked != quantity)
            return refusal(tickedCount, quantityEdit);
    }
    if (quantity > stockLeft)
        return refusal(aboveStockWithOthers, quantityEdit, Mb::IconInformation, QStringLiteral("提醒"));
    return std::nullopt;
}

std::optional<DocumentProblem> StockLineChecks::CheckEdit(const QString& quantityText, qint64 limit,
                                                          int serialsChosen, int serialsOffered,
                                                          qint64 sameGoodsQuantity, qint64 oldQuantity) const
{
    const QString text = TrimBlanks(quantityText);
    if (text.isEmpty())
        return refusal(quantityEmpty, quantityEdit);
    bool ok = false;
    const qint64 quantity = text.toLongLong(&ok);
    if (!ok)
        return refusal(QStringLiteral("输入的数据不合法！请检查。"), quantityEdit, Mb::IconError);
    if (quantity == 0)
        return refusal(quantityZero, quantityEdit);
    // Only a positive quantity asks for moved serials; a negative one goes on to the limit checks.
    if (quantity > 0 && serialsChosen == 0 && serialsOffered > 0)
        return refusal(moveSerials, QStringLiteral("CheckList"), Mb::IconWarning);
    if (quantity > limit)
        return refusal(aboveStock, quantityEdit);
    // The old quantity is taken out before the new one is added. With limit 10, sameGoodsQuantity
    // 8 and oldQuantity 3, a new 5 gives 10 and passes; a new 6 gives 11 and is refused.
    if (limit < sameGoodsQuantity + quantity - oldQuantity)
        return refusal(aboveStockWithOthers, quantityEdit, Mb::IconInformation, QStringLiteral("提醒"));
    if (serialsChosen > 0 && serialsChosen > quantity && !chosenAbove.isEmpty())
        return refusal(chosenAbove, quantityEdit, Mb::IconWarning, QStringLiteral("提醒"));
    // When chosenBelow is empty, this is skipped even with serials on offer, and chosenCount
    // applies.
    if (serialsChosen > 0 && serialsChosen < quantity && !chosenBelow.isEmpty())
        return serialsOffered > 0 ? refusal(chosenBelowOffered, QStringLiteral("CheckList"), Mb::IconWarning)
                                  : refusal(chosenBelow, quantityEdit);
    if (serialsChosen > 0 && serialsChosen != quantity)
        return refusal(chosenCount, quantityEdit);
    return std::nullopt;
}
