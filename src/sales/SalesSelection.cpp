/*
 * Builds the queries and sums behind the sales goods selection. The goods list and the search both
 * read `sprkinfo` rows of one warehouse, joined to `kcxx` for prices, in entry order. Stock left
 * for a stock row is its warehouse stock less the sales scratch candidates and the document's
 * unsaved lines of the same goods and supplier. On OK, candidates are turned into unsaved document
 * lines through SalesSave. `Scratch()` makes a new sales `ScratchCandidates` on each call, while
 * `LineChecks()` and `DocumentLines()` are built once on first use and then shared.
 */
#include "SalesSelection.h"
#include "ComputerName.h"
#include "EntryOrder.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include "yldata.h"

namespace {
// Every warehouse or supplier value bound below goes through TrimBlanks and then Sql::text.
QString trimmed(const QString& s) { return Sql::text(TrimBlanks(s)); }
// An empty name falls back to ReadComputerName(), so callers that pass none act for this computer.
QString computer(const QString& name) { return name.isEmpty() ? ReadComputerName() : name; }

// The text ends in "where " so that each query appends its own conditions and then kJoin.
const QString kGoodsColumns = QStringLiteral(
    "select sprkinfo.spmc, sprkinfo.xhgg, sprkinfo.ys, sprkinfo.dw, sprkinfo.cd, sprkinfo.rksl, sprkinfo.ghs, "
    "kcxx.bxsj, kcxx.sj, kcxx.pfj, kcxx.zjjhrq from sprkinfo, kcxx where ");
// The join lives in the where clause, so a stock row with no `kcxx` row of the same pp/xh/ys does
// not appear in the list at all.
const QString kJoin =
    QStringLiteral("sprkinfo.spmc = kcxx.pp and sprkinfo.xhgg = kcxx.xh and sprkinfo.ys = kcxx.ys");
}

namespace SalesSelection {

BoundSql GoodsList(const QString& warehouse, bool onlyInStock)
{
    // The warehouse is the only bound value; the stock filter is literal text.
    QString sql = kGoodsColumns + QStringLiteral("sprkinfo.ck = ? and ");
    if (onlyInStock)
        sql += QStringLiteral("sprkinfo.rksl > 0 and ");
    // kJoin closes the where clause before the order by.
    return {sql + kJoin + QStringLiteral(" order by ") + Sql::EntryOrder(QStringLiteral("sprkinfo")), {trimmed(warehouse)}};
}

std::optional<BoundSql> GoodsSearch(const QString& name, const QString& model, const QString& colour,
                                    const QString& origin, const QString& warehouse)
{
    // Column names come from this fixed list; only the typed values are bound.
    SearchFilter f;
    // Column names come from this fixed array, and a blank value adds no condition. For example,
    // name "abc" alone gives one contains on `spmc`.
    const std::pair<const char*, QString> criteria[] = {
        {"sprkinfo.spmc", name}, {"sprkinfo.xhgg", model}, {"sprkinfo.ys", colour}, {"sprkinfo.cd", origin}};
    for (const auto& [column, value] : criteria)
        if (!TrimBlanks(value).isEmpty())
            f.contains(QLatin1String(column), TrimBlanks(value));
    // With all four criteria blank, no query is built at all.
    if (f.isEmpty())
        return std::nullopt;
    // The filter's placeholders come before the warehouse placeholder in the text, so its params
    // must come first in the list too.
    return BoundSql{kGoodsColumns + f.where() + QStringLiteral(" and sprkinfo.ck = ? and ") + kJoin +
                        QStringLiteral(" order by ") + Sql::EntryOrder(QStringLiteral("sprkinfo")),
                    f.params() + QVariantList{trimmed(warehouse)}};
}

bool HasStockRows(const QString& warehouse)
{
    return Sql::exists(QStringLiteral("select 1 from sprkinfo where ck = ?"), {trimmed(warehouse)});
}

QString CustomerByCode(const QString& text)
{
    // Blank input returns an empty name without querying.
    const QString t = TrimBlanks(text);
    if (t.isEmpty())
        return {};
    // The text is escaped for LIKE to match the backslash escape clause and is wrapped in %, so
    // "zs" matches any code containing zs. The entry order plus limit 1 picks the first customer
    // entered.
    return Sql::scalar(Sql::InEntryOrder(QStringLiteral("select khmc from khxx where pyjm like ? escape '\\'")) + QStringLiteral(" limit 1"),
                       {u'%' + SearchFilter::escapeLike(t) + u'%'})
        .toString();
}

qint64 CandidateQuantity(const GoodsKey& goods, const QString& supplier) { return Scratch().quantity(goods, supplier); }

qint64 DocumentQuantity(const GoodsKey& goods, const QString& supplier, const QString& number,
                        const QString& computerName)
{
    // The supplier is trimmed and matched against the line column `ghs`.
    return DocumentLines().goodsQuantity(goods, number, computerName, {{QStringLiteral("ghs"), TrimBlanks(supplier)}});
}

qint64 StockLeft(const GoodsKey& goods, const QString& warehouse, const QString& supplier, const QString& number,
                 const QString& computerName)
{
    return StockTables::WarehouseStock(goods, trimmed(warehouse), trimmed(supplier)) -
           CandidateQuantity(goods, supplier) - DocumentQuantity(goods, supplier, number, computerName);
}

std::optional<DocumentProblem> CheckPick(qint64 rksl)
{
    // Zero or negative stock refuses the pick, with an OK-only information box.
    if (rksl <= 0)
        return DocumentProblem{QStringLiteral("库存数量为0，暂时不能售出！"), QStringLiteral("提示"),
                               Mb::Ok | Mb::IconInformation, {}, false};
    return std::nullopt;
}

Money ProposedPrice(Money sj, Money pfj, bool wholesale) { return wholesale ? pfj : sj; }

bool BelowCost(const GoodsKey& goods, Money price)
{
    const GoodsStock s = StockTables::ReadGoodsStock(goods);
    // Goods with no stock record never count as below cost, and a price equal to cost does not
    // either.
    return s.found && price < s.cbj;
}

const StockLineChecks& LineChecks()
{
    // Built on the first call and then returned by reference for the program's life.
    static const StockLineChecks checks{QStringLiteral("Edtxssl"),
                                        QStringLiteral("销售数量不能为空！"),
                                        QStringLiteral("销售数量不能为0！"),
                                        QStringLiteral("销售数量不能大于库存数量！"),
                                        QStringLiteral("本次销售数量与已销售数量之和不能大于当前库存数量！"),
                                        QStringLiteral("请选择要售出的手机串号！"),
                                        QStringLiteral("请将右侧待选手机串号栏中的手机串号移至左侧已选栏！"),
                                        QStringLiteral("选取销售的手机串号数量与销售手机数量不相等！"),
                                        QStringLiteral("已选手机串号数量与销售数量不相等！")};
    return checks;
}

ScratchCandidates Scratch() { return ScratchCandidates(ScratchCandidates::Sales); }

qint64 AddCandidate(const SalesLine& l)
{
    // A new candidate carries id 0, and the sales price goes into the jhj slot.
    return Scratch().add({0, l.goods, l.dw, l.cd, l.jhj, l.sl, l.zje, l.ch, l.supplier, {}, {}});
}

int CopySelectedLines(const QString& number, const QString& warehouse, const QString& computerName)
{
    // The computer is resolved once, so the scratch rows read and the unsaved lines written use
    // the same name.
    const QString pc = computer(computerName);
    const QList<QPair<QString, QString>> kept{{QStringLiteral("chck"), TrimBlanks(warehouse)}};
    return ScratchCandidates(ScratchCandidates::Sales, pc).CopySelectedLines([&](const GoodsLine& g) {
        // Each candidate's supplier is read from its ck field, and every line is kept with `chck`
        // set to the trimmed warehouse.
        DocumentLines().keep(SalesSave::AddUnsavedLine(number, FromGoodsLine(g, g.ck), pc), kept);
    });
}

const DocumentLineEdits& DocumentLines()
{
    // Built once from the sales frame's document kind.
    static const DocumentLineEdits edits(SalesSave::Frame().kind());
    return edits;
}

Money OtherLinesTotal(const QString& number, qint64 leaveOutLine, qint64 leaveOutCandidate)
{
    // Each leave-out id goes to its own total, so the line or candidate being edited is not
    // counted twice.
    return DocumentLines().total(number, leaveOutLine) + Scratch().total(leaveOutCandidate);
}

SalesLine FromGoodsLine(const GoodsLine& g, const QString& supplier)
{
    // The caller chooses the supplier: CopySelectedLines passes the candidate's ck, and
    // Tfrmxsck::EditLine passes the grid row's supplier field.
    return {g.id, g.goods, g.dw, g.cd, g.price, g.sl, g.zje, g.ch, supplier};
}
}
