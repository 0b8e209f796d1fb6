#include "TransferSelection.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"

namespace {
DocumentProblem tip(const QString& text, const QString& focus, int icon = Mb::IconInformation)
{
    return DocumentProblem{text, QStringLiteral("提示"), Mb::Ok | icon, focus, false};
}
const QString kQuantity = QStringLiteral("Edtdbsl");
const QString kOffer = QStringLiteral("CheckList");
}

namespace TransferSelection {
ScratchCandidates Candidates() { return ScratchCandidates(ScratchCandidates::Transfer); }

const DocumentLineEdits& DocumentLines()
{
    static const DocumentLineEdits edits(QStringLiteral("dbinfo"), QString());
    return edits;
}

qint64 SourceStock(const GoodsKey& goods, const QString& source)
{
    return StockTables::WarehouseQuantity(goods, TrimBlanks(source));
}

qint64 CandidateQuantity(const GoodsKey& goods) { return Candidates().quantity(goods); }

qint64 LineQuantity(const GoodsKey& goods, const QString& number) { return DocumentLines().goodsQuantity(goods, number); }

qint64 StockLeft(const GoodsKey& goods, const QString& source, const QString& number)
{
    return SourceStock(goods, source) - CandidateQuantity(goods) - LineQuantity(goods, number);
}

QStringList SerialsInSource(const GoodsKey& goods, const QString& source)
{
    QStringList out;
    for (const QVariantList& r : Sql::rows(QStringLiteral("select ch from spch where spmc = ? and xhgg = ? and ys = ? "
                                                          "and ck = ? order by ID"),
                                           {Sql::text(goods.spmc), Sql::text(goods.xhgg), Sql::text(goods.ys),
                                            Sql::text(TrimBlanks(source))}))
        out << r[0].toString();
    return out;
}

std::optional<DocumentProblem> CheckPick(qint64 rksl)
{
    if (rksl == 0)
        return DocumentProblem{QStringLiteral("库存数量为0，无法调拨！"), QStringLiteral("错误"), Mb::Ok | Mb::IconError,
                               {}, false};
    return std::nullopt;
}

std::optional<DocumentProblem> CheckAddLine(qint64 quantity, qint64 stockLeft, int serialsOffered, int serialsTicked)
{
    if (quantity == 0)
        return tip(QStringLiteral("调拨数量不能为0！"), kQuantity);
    if (stockLeft < quantity)
        return tip(QStringLiteral("调拨数量不能大于库存数量！"), kQuantity);
    if (serialsOffered > 0) {
        if (serialsTicked == 0)
            return tip(QStringLiteral("请选择要调拨的手机串号！"), kOffer);
        if (serialsTicked != quantity)
            return tip(QStringLiteral("选取调拨的手机串号数量与调拨手机数量不相等！"), kOffer);
    }
    return std::nullopt;
}

std::optional<DocumentProblem> CheckEditLine(const QString& quantityText, qint64 limit, int serialsChosen,
                                             int serialsOffered, qint64 sameGoods, qint64 oldQuantity)
{
    const QString t = TrimBlanks(quantityText);
    if (t.isEmpty())
        return tip(QStringLiteral("调拨数量不能为空！"), kQuantity);
    const qint64 quantity = t.toLongLong();
    if (quantity == 0)
        return tip(QStringLiteral("调拨数量不能为0！"), kQuantity);
    if (quantity > 0 && serialsChosen == 0 && serialsOffered > 0)
        return tip(QStringLiteral("请将待选手机串号栏中的手机串号移至左侧已选栏！"), kOffer, Mb::IconWarning);
    if (limit < quantity + sameGoods - oldQuantity)
        return tip(QStringLiteral("本次调拨数量与已调拨数量之和不能大于当前库存数量！"), kQuantity);
    // A line of phones that kept fewer or more serials than its quantity would move
    // stock without its phones, or phones without their stock.
    if (serialsChosen > 0 && serialsChosen != quantity)
        return tip(QStringLiteral("已选手机串号数量与调拨数量不相等！"), kQuantity);
    return std::nullopt;
}

qint64 AddCandidate(const TransferLine& l)
{
    GoodsLine g;
    g.goods = l.goods;
    g.dw = l.dw;
    g.cd = l.cd;
    g.sl = l.sl;
    g.ch = l.ch;
    return Candidates().add(g);
}

int CopySelectedLines(const QString& number, const QString& source)
{
    return Candidates().CopySelectedLines([&](const GoodsLine& g) {
        TransferLine l;
        l.goods = g.goods;
        l.dw = g.dw;
        l.cd = g.cd;
        l.sl = g.sl;
        l.ch = g.ch;
        TransferSave::AddLine(number, l, source);
    });
}
}
