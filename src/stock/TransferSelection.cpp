/*
 * Works out what a transfer's goods selection may still take from the source, and turns the
 * dialog's candidates into the transfer's lines. The quantity left subtracts the picked candidates
 * and the number's unsaved lines from the source's stock, so a goods item picked twice cannot
 * exceed that stock. Candidates wait in the scratch table until CopySelectedLines hands each one
 * to TransferSave::AddLine.
 */
#include "TransferSelection.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"

namespace TransferSelection {
ScratchCandidates Candidates() { return ScratchCandidates(ScratchCandidates::Transfer); }

const DocumentLineEdits& DocumentLines()
{
    // Built once, on the first call, from the transfer frame's kind, and shared by every later
    // call.
    static const DocumentLineEdits edits(TransferSave::Frame().kind());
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
    // For example, a source holding 10, with 3 already among the candidates and 2 in unsaved lines
    // of the number, leaves 5 to offer.
    return SourceStock(goods, source) - CandidateQuantity(goods) - LineQuantity(goods, number);
}

QStringList SerialsInSource(const GoodsKey& goods, const QString& source)
{
    QStringList out;
    // The source is trimmed as in SourceStock, so a padded warehouse name finds the same serials.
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

const StockLineChecks& LineChecks()
{
    // Positional: the messages fill the members of StockLineChecks in this order, after Edtdbsl.
    static const StockLineChecks checks{QStringLiteral("Edtdbsl"),
                                        QStringLiteral("调拨数量不能为空！"),
                                        QStringLiteral("调拨数量不能为0！"),
                                        QStringLiteral("调拨数量不能大于库存数量！"),
                                        QStringLiteral("本次调拨数量与已调拨数量之和不能大于当前库存数量！"),
                                        QStringLiteral("请选择要调拨的手机串号！"),
                                        QStringLiteral("请将待选手机串号栏中的手机串号移至左侧已选栏！"),
                                        QStringLiteral("选取调拨的手机串号数量与调拨手机数量不相等！"),
                                        QStringLiteral("已选手机串号数量与调拨数量不相等！")};
    return checks;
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
    // Called once for each selected candidate; AddLine gets the default computer name, so each
    // line is kept on this computer.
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
