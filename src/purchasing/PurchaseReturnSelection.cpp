/*
 * Backs the purchase-return goods selection. It builds bound queries over sprkinfo joined to kcxx
 * for the chosen supplier and warehouse, and works out how much of a goods item may still go back.
 * It also runs the line-dialog checks in the return's words and moves the scratch candidates into
 * unsaved document lines. Supplier and warehouse are trimmed before each query that takes them.
 * StockLeft subtracts both the scratch candidates and the document's unsaved lines from the
 * supplier's stock, so a quantity already picked in either place cannot be picked again.
 */
#include "PurchaseReturnSelection.h"
#include "ComputerName.h"
#include "EntryProblem.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockLineChecks.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include "yldata.h"

namespace {
// An empty name means this computer, as ReadComputerName gives it.
QString computer(const QString& name) { return name.isEmpty() ? ReadComputerName() : name; }
// Builds a problem with an Ok button and the given icon (information by default) under the title
// "提示"; focus names the control to focus, empty for none.
StockInProblem tip(const QString& text, const QString& focus = {}, int icon = Mb::IconInformation,
                   const QString& title = QStringLiteral("提示"))
{
    return StockInProblem{text, title, Mb::Ok | icon, focus, false};
}
// The text ends in "where " so that callers can append their own conditions followed by kJoin.
const QString kGoodsColumns = QStringLiteral(
    "select sprkinfo.spmc, sprkinfo.xhgg, sprkinfo.ys, sprkinfo.dw, sprkinfo.cd, sprkinfo.rksl, kcxx.cbj, kcxx.zjjhrq "
    "from sprkinfo, kcxx where ");
const QString kJoin =
    QStringLiteral("sprkinfo.spmc = kcxx.pp and sprkinfo.xhgg = kcxx.xh and sprkinfo.ys = kcxx.ys");
}

namespace PurchaseReturnSelection {

BoundSql GoodsList(const QString& supplier, const QString& warehouse, bool onlyInStock)
{
    // The query text reads "… where sprkinfo.ghs = ? and sprkinfo.ck = ? and [sprkinfo.rksl > 0
    // and] <join>", so the two bound values follow the placeholders in order.
    QString sql = kGoodsColumns + QStringLiteral("sprkinfo.ghs = ? and sprkinfo.ck = ? and ");
    if (onlyInStock)
        sql += QStringLiteral("sprkinfo.rksl > 0 and ");
    return {sql + kJoin, {Sql::text(TrimBlanks(supplier)), Sql::text(TrimBlanks(warehouse))}};
}

std::optional<BoundSql> GoodsSearch(const QString& name, const QString& model, const QString& colour,
                                    const QString& origin, const QString& supplier, const QString& warehouse)
{
    // Column names come from this fixed list; only the typed values are bound.
    const std::pair<const char*, QString> criteria[] = {
        {"sprkinfo.spmc", name}, {"sprkinfo.xhgg", model}, {"sprkinfo.ys", colour}, {"sprkinfo.cd", origin}};
    QStringList conditions;
    QVariantList params;
    // Blank criteria are skipped. For example, name "A" plus model "B" yields two like-conditions
    // and two params, in list order.
    for (const auto& [column, value] : criteria) {
        const QString v = TrimBlanks(value);
        if (v.isEmpty())
            continue;
        // The C++ literal '\\' reaches SQL as a single backslash, the escape character for values
        // shaped by LikeContains.
        conditions << QLatin1String(column) + QStringLiteral(" like ? escape '\\'");
        params << LikeContains(v);
    }
    // With all four criteria blank there is no query to run, and the caller shows its own prompt.
    if (conditions.isEmpty())
        return std::nullopt;
    // Supplier and warehouse are appended after the like values, matching the placeholders that
    // follow the joined conditions.
    params << Sql::text(TrimBlanks(supplier)) << Sql::text(TrimBlanks(warehouse));
    return BoundSql{kGoodsColumns + conditions.join(QStringLiteral(" and ")) +
                        QStringLiteral(" and sprkinfo.ghs = ? and sprkinfo.ck = ? and ") + kJoin,
                    params};
}

bool HasSupplierGoods(const QString& supplier, const QString& warehouse)
{
    // True when at least one sprkinfo row exists for the trimmed supplier and warehouse, whatever
    // its rksl.
    return Sql::count(QStringLiteral("select count(*) from sprkinfo where ghs = ? and ck = ?"),
                      {Sql::text(TrimBlanks(supplier)), Sql::text(TrimBlanks(warehouse))}) > 0;
}

qint64 SupplierStock(const GoodsKey& goods, const QString& supplier, const QString& warehouse)
{
    return StockTables::WarehouseStock(goods, TrimBlanks(warehouse), TrimBlanks(supplier));
}

qint64 CandidateQuantity(const GoodsKey& goods) { return Scratch().quantity(goods); }

qint64 DocumentQuantity(const GoodsKey& goods, const QString& number, const QString& computerName)
{
    return DocumentLines().goodsQuantity(goods, number, computerName);
}

qint64 StockLeft(const GoodsKey& goods, const QString& supplier, const QString& warehouse, const QString& number,
                 const QString& computerName)
{
    return SupplierStock(goods, supplier, warehouse) - CandidateQuantity(goods) -
           DocumentQuantity(goods, number, computerName);
}

QStringList SerialsInStock(const GoodsKey& goods, const QString& warehouse, const QString& supplier)
{
    return StockTables::SerialsInStock(goods, TrimBlanks(warehouse), TrimBlanks(supplier));
}

std::optional<StockInProblem> CheckPick(qint64 rksl)
{
    // A negative rksl is refused as well as zero, with a warning icon and the title "提醒".
    if (rksl <= 0)
        return tip(QStringLiteral("该商品没有库存了，不能再退货！"), {}, Mb::IconWarning, QStringLiteral("提醒"));
    return std::nullopt;
}

const StockLineChecks& LineChecks()
{
    // Built once, on the first call; the texts are passed in the positions StockLineChecks takes
    // them.
    static const StockLineChecks checks{QStringLiteral("Edtthsl"),
                                        QStringLiteral("退货数量不能为空！"),
                                        QStringLiteral("退货数量不能为0！"),
                                        QStringLiteral("退货数量不能大于库存数量！"),
                                        QStringLiteral("本次退货数量与已退货数量之和不能大于库存数量！"),
                                        QStringLiteral("请选择要退货的手机串号！"),
                                        QStringLiteral("请将待选手机串号栏中的手机串号移至左侧已选栏！"),
                                        QStringLiteral("选取退货的手机串号数量与退货手机数量不相等！"),
                                        QStringLiteral("已选手机串号数量与退货数量不相等！")};
    return checks;
}

std::optional<StockInProblem> CheckAddLine(qint64 quantity, qint64 stockLeft, int serialsOffered, int serialsTicked)
{
    return LineChecks().CheckAdd(quantity, stockLeft, serialsOffered, serialsTicked);
}

std::optional<StockInProblem> CheckEditLine(const QString& quantityText, qint64 limit, int serialsChosen,
                                            int serialsOffered, qint64 sameGoodsQuantity, qint64 oldQuantity)
{
    return LineChecks().CheckEdit(quantityText, limit, serialsChosen, serialsOffered, sameGoodsQuantity, oldQuantity);
}

// A new value on each call for the purchase-return scratch, with no computer name given.
// CopySelectedLines passes one explicitly.
ScratchCandidates Scratch() { return ScratchCandidates(ScratchCandidates::PurchaseReturn); }

qint64 AddCandidate(const PurchaseReturnLine& line) { return Scratch().add(StockInSelection::ToGoodsLine(line)); }
qint64 CandidateCount() { return Scratch().count(); }

int CopySelectedLines(const QString& number, const QString& supplier, const QString& warehouse,
                      const QString& computerName)
{
    // The computer is resolved once so that the candidates read and the lines written use the same
    // name.
    const QString pc = computer(computerName);
    const QList<QPair<QString, QString>> kept{{QStringLiteral("ghs"), TrimBlanks(supplier)},
                                              {QStringLiteral("ck"), TrimBlanks(warehouse)}};
    // For each candidate, an unsaved line is added under number, and then ghs and ck are stored on
    // the new line's id. The return value is what ScratchCandidates::CopySelectedLines reports.
    return ScratchCandidates(ScratchCandidates::PurchaseReturn, pc).CopySelectedLines([&](const GoodsLine& g) {
        const qint64 id = PurchaseReturnSave::AddUnsavedLine(number, StockInSelection::FromGoodsLine(g), pc);
        DocumentLines().keep(id, kept);
    });
}

const DocumentLineEdits& DocumentLines()
{
    // Built from the frame's kind on the first call, so it follows the same tables and key as the
    // save.
    static const DocumentLineEdits edits(PurchaseReturnSave::Frame().kind());
    return edits;
}

Money OtherLinesTotal(const QString& number, qint64 leaveOutLine, qint64 leaveOutCandidate)
{
    // Zero leave-out ids are the defaults and are passed through as given. The result is the
    // document's unsaved lines plus the scratch candidates.
    return DocumentLines().total(number, leaveOutLine) + Scratch().total(leaveOutCandidate);
}
}
