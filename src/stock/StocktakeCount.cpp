/*
 * Turns typed stocktake counts into unsaved lines of a document in pddinfo. Those lines are found
 * through pddh_bak, the key built from the document number and the computer name. Parse reads the
 * text, Check refuses negative counts and differences on serial-carrying goods, and Count either
 * recounts the goods' existing line or adds a new one. Recount and Count both derive the
 * difference and the amount through Compute, so a line's figures always come from its count, its
 * book quantity and its rounded cost.
 */
#include "StocktakeCount.h"
#include "ComputerName.h"
#include "DocumentLineEdits.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockTables.h"
#include "StocktakeSave.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include "yldata.h"

namespace {
DocumentProblem tip(const QString& text, const QString& focus = QStringLiteral("Edtpdsl"))
{
    return DocumentProblem{text, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, focus, false};
}

// An empty computerName falls back to ReadComputerName, so every function here reaches the same
// unsaved lines for this computer.
QString keyOf(const QString& number, const QString& computerName)
{
    return UnsavedLines::Key(number, computerName.isEmpty() ? ReadComputerName() : computerName);
}
}

namespace StocktakeCount {
// Example: count 8, booked 10 and cost 15.50 give difference −2 and amount −31.00. A count above
// the book quantity gives a positive amount instead.
Figures Compute(qint64 count, qint64 booked, Money cost)
{
    Figures f;
    f.cost = cost.fen();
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
    // Accepts −999999999 to 999999999. Text that toLongLong cannot read, including values that
    // overflow qint64, also fails through ok.
    if (!ok || n > 999999999 || n < -999999999)
        return DocumentProblem{QStringLiteral("输入的数据不合法！请检查。"), QStringLiteral("提示"),
                               Mb::Ok | Mb::IconError, QStringLiteral("Edtpdsl"), false};
    if (count)
        *count = n;
    return std::nullopt;
}

std::optional<DocumentProblem> Check(const GoodsKey& goods, qint64 count, qint64 booked)
{
    // This test comes before the serial test, so a negative count always gets this message, even
    // for serial goods.
    if (count < 0)
        return tip(QStringLiteral("盘点数量不能小于0！"));
    // A count changes quantities only: a phone found or missing would leave stock
    // without its serial, or a serial without its phone.
    if (count != booked && StockTables::CarriesSerials(goods))
        return tip(QStringLiteral("商品“") + goods.spmc +
                   QStringLiteral("”是有手机串号的商品，盘盈盘亏须按串号办理入库或退货，不能在盘点单中调整！"));
    return std::nullopt;
}

StocktakeLine Line(const QString& number, qint64 id, const QString& computerName)
{
    const DocumentKind& k = StocktakeSave::Frame().kind();
    // Matching pddh_bak as well as ID keeps the lookup inside this document's unsaved lines on
    // this computer.
    const QVariantList r = Sql::row(QStringLiteral("select %1 from pddinfo where ID = ? and pddh_bak = ?")
                                        .arg(k.lineSelectList()),
                                    {id, keyOf(number, computerName)});
    // With no row, the default line is returned; callers test for id 0.
    return r.isEmpty() ? StocktakeLine{} : DocumentLine::FromRow(r);
}

void Recount(const QString& number, qint64 id, qint64 count, const QString& computerName)
{
    const StocktakeLine l = Line(number, id, computerName);
    // When the line is gone, nothing is written and no error is raised.
    if (l.id == 0)
        return;
    // The book quantity and cost come from the stored line, not from current stock, so a recount
    // keeps the figures the line started with.
    const Figures f = Compute(count, l.booked, l.jhj);
    Sql::run(QStringLiteral("update pddinfo set pdsl = ?, yksl = ?, ykje = ? where ID = ? and pddh_bak = ?"),
             {count, f.difference, f.amount.toVariant(), id, keyOf(number, computerName)});
}

qint64 Count(const QString& number, const QString& warehouse, const StocktakeLine& picked, qint64 count,
             const QString& computerName)
{
    // If the goods appear on more than one line, the lowest ID takes the count.
    const QVariant existing = Sql::scalar(QStringLiteral("select ID from pddinfo where pddh_bak = ? and spmc = ? and "
                                                         "xhgg = ? and ys = ? order by ID limit 1"),
                                          {keyOf(number, computerName), Sql::text(picked.goods.spmc),
                                           Sql::text(picked.goods.xhgg), Sql::text(picked.goods.ys)});
    if (existing.isValid()) {
        Recount(number, existing.toLongLong(), count, computerName);
        return existing.toLongLong();
    }
    StocktakeLine l = picked;
    // For a new line, the count goes into sl, the amount into zje, and the rounded cost replaces
    // the picked cost.
    const Figures f = Compute(count, picked.booked, picked.jhj);
    l.jhj = f.cost;
    l.sl = count;
    l.zje = f.amount;
    const qint64 id = StocktakeSave::AddUnsavedLine(number, l, computerName);
    // This is built once, on the first new line, from the frame's document kind.
    static const DocumentLineEdits edits(StocktakeSave::Frame().kind());
    // The trimmed warehouse is stored in the kind's keep-warehouse column (pdck), so the save can
    // later refuse to run these lines for another warehouse.
    edits.keep(id, {{StocktakeSave::Frame().kind().linesKeepWarehouse, TrimBlanks(warehouse)}});
    return id;
}
}
