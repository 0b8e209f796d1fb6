#include "StocktakeCount.h"
#include "ComputerName.h"
#include "DocumentLineEdits.h"
#include "MessageService.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "StocktakeSave.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include "yldata.h"

namespace {
DocumentProblem tip(const QString& text, const QString& focus = QStringLiteral("Edtpdsl"))
{
    return DocumentProblem{text, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, focus, false};
}

QString keyOf(const QString& number, const QString& computerName)
{
    return UnsavedLines::Key(number, computerName.isEmpty() ? ReadComputerName() : computerName);
}

const QString kGoodsList = QStringLiteral(
    "select s.spmc, s.xhgg, s.ys, max(s.dw) as dw, max(s.cd) as cd, k.cbj, s.ck, sum(s.rksl) as rksl "
    "from sprkinfo s join kcxx k on s.spmc = k.pp and s.xhgg = k.xh and s.ys = k.ys");
const QString kGroup = QStringLiteral(" group by s.spmc, s.xhgg, s.ys, s.ck, k.cbj");
const QString kOrder = QStringLiteral(" order by min(s.rowid)");

void open(TADOQuery* q, const SearchFilter& f, const QString& having)
{
    q->Close();
    q->setSQL(f.appendTo(kGoodsList) + kGroup + having + kOrder, f.params());
    q->Open();
}
}

namespace StocktakeCount {
Figures Compute(qint64 count, qint64 booked, Money cost)
{
    Figures f;
    f.cost = cost.round2();
    f.difference = count - booked;
    f.amount = f.cost * f.difference;
    return f;
}

std::optional<DocumentProblem> Parse(const QString& typed, qint64* count)
{
    const QString t = TrimBlanks(typed);
    if (t.isEmpty())
        return tip(QStringLiteral("盘点数量不能为空！"));
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n > 999999999 || n < -999999999)
        return DocumentProblem{QStringLiteral("输入的数据不合法！请检查。"), QStringLiteral("提示"),
                               Mb::Ok | Mb::IconError, QStringLiteral("Edtpdsl"), false};
    if (count)
        *count = n;
    return std::nullopt;
}

std::optional<DocumentProblem> Check(const GoodsKey& goods, const QString& warehouse, qint64 count, qint64 booked)
{
    if (count < 0)
        return tip(QStringLiteral("盘点数量不能小于0！"));
    if (count != booked &&
        Sql::exists(QStringLiteral("select 1 from spch where spmc = ? and xhgg = ? and ys = ? and ck = ?"),
                    {Sql::text(goods.spmc), Sql::text(goods.xhgg), Sql::text(goods.ys), Sql::text(warehouse)}))
        return tip(QStringLiteral("商品“") + goods.spmc +
                   QStringLiteral("”有手机串号在库，盘盈盘亏须按串号办理入库或退货，不能在盘点单中调整！"));
    return std::nullopt;
}

bool WarehouseHasStock(const QString& warehouse)
{
    return Sql::exists(QStringLiteral("select 1 from sprkinfo where ck = ?"), {Sql::text(TrimBlanks(warehouse))});
}

void OpenWarehouseGoods(TADOQuery* q, const QString& warehouse, bool onlyInStock)
{
    SearchFilter f;
    f.equals(QStringLiteral("s.ck"), Sql::text(TrimBlanks(warehouse)));
    open(q, f, onlyInStock ? QStringLiteral(" having sum(s.rksl) > 0") : QString());
}

bool OpenSearch(TADOQuery* q, const QString& warehouse, const QString& name, const QString& model,
                const QString& colour, const QString& origin)
{
    SearchFilter f;
    f.equals(QStringLiteral("s.ck"), Sql::text(TrimBlanks(warehouse)));
    bool any = false;
    const QPair<const char*, QString> criteria[] = {
        {"s.spmc", name}, {"s.xhgg", model}, {"s.ys", colour}, {"s.cd", origin}};
    for (const auto& [column, text] : criteria) {
        const QString t = TrimBlanks(text);
        if (t.isEmpty())
            continue;
        f.contains(QLatin1String(column), t);
        any = true;
    }
    if (!any)
        return false;
    open(q, f, QString());
    return true;
}

StocktakeLine Line(const QString& number, qint64 id, const QString& computerName)
{
    const DocumentKind& k = StocktakeSave::Frame().kind();
    const QVariantList r = Sql::row(QStringLiteral("select %1 from pddinfo where ID = ? and pddh_bak = ?")
                                        .arg(k.lineSelect()),
                                    {id, keyOf(number, computerName)});
    return r.isEmpty() ? StocktakeLine{} : DocumentLine::FromRow(r);
}

void Recount(const QString& number, qint64 id, qint64 count, const QString& computerName)
{
    const StocktakeLine l = Line(number, id, computerName);
    if (l.id == 0)
        return;
    const Figures f = Compute(count, l.booked, l.jhj);
    Sql::run(QStringLiteral("update pddinfo set pdsl = ?, yksl = ?, ykje = ? where ID = ? and pddh_bak = ?"),
             {count, f.difference, f.amount.toVariant(), id, keyOf(number, computerName)});
}

qint64 Count(const QString& number, const QString& warehouse, const StocktakeLine& picked, qint64 count,
             const QString& computerName)
{
    const QVariant existing = Sql::scalar(QStringLiteral("select ID from pddinfo where pddh_bak = ? and spmc = ? and "
                                                         "xhgg = ? and ys = ? order by ID limit 1"),
                                          {keyOf(number, computerName), Sql::text(picked.goods.spmc),
                                           Sql::text(picked.goods.xhgg), Sql::text(picked.goods.ys)});
    if (existing.isValid()) {
        Recount(number, existing.toLongLong(), count, computerName);
        return existing.toLongLong();
    }
    StocktakeLine l = picked;
    const Figures f = Compute(count, picked.booked, picked.jhj);
    l.jhj = f.cost;
    l.sl = count;
    l.zje = f.amount;
    const qint64 id = StocktakeSave::AddUnsavedLine(number, l, computerName);
    static const DocumentLineEdits edits(QStringLiteral("pddinfo"), QString());
    edits.keep(id, {{QStringLiteral("pdck"), TrimBlanks(warehouse)}});
    return id;
}
}
