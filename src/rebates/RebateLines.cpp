/*
 * Builds and runs the SQL behind choosing and writing price-protection and rebate lines. Each
 * document kind is mapped through its save frame to a line table, a price column and a partner
 * column. Candidates come from the partner's stock-in or sales lines, and goods stock and unit
 * come from kcxx. AddLine appends through the frame's unsaved-line mechanism, then stamps the
 * partner and, on price protection, the prices before and after. UpdateLine rewrites a line only
 * while its djid_bak still carries this number's unsaved key, and user text always travels as
 * bound parameters.
 */
#include "RebateLines.h"
#include "ComputerName.h"
#include "DocumentLineEdits.h"
#include "EntryOrder.h"
#include "EntryProblem.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include "UnsavedLines.h"

namespace {
using K = RebateDocumentKind;

// The key stamped in djid_bak on unsaved lines of a number. An empty computer name falls back to
// ReadComputerName, so callers that pass nothing address this computer's lines.
QString bak(const QString& number, const QString& computerName)
{
    return UnsavedLines::Key(number, computerName.isEmpty() ? ReadComputerName() : computerName);
}

// The purchases of one side: the line table, its partner and date columns.
struct Purchases {
    QString table, number, date, partner, price, quantity, amount;
};

// Supplier side: stock-in lines (rkinfo, numbered rkid, dated rkrq, partner ghs, price jhj).
// Customer side: sales lines (xsinfo, xsid, xsrq, kh, dj). The quantity and amount names are only
// aliases for the sums of the rebate query, which the selection grid's rksl/rkzje or xssl/xszje
// columns read.
Purchases purchasesOf(RebateDocumentKind kind)
{
    if (RebateDocumentSave::IsSupplierSide(kind))
        return {QStringLiteral("rkinfo"), QStringLiteral("rkid"), QStringLiteral("rkrq"), QStringLiteral("ghs"),
                QStringLiteral("jhj"), QStringLiteral("rksl"), QStringLiteral("rkzje")};
    return {QStringLiteral("xsinfo"), QStringLiteral("xsid"), QStringLiteral("xsrq"), QStringLiteral("kh"),
            QStringLiteral("dj"), QStringLiteral("xssl"), QStringLiteral("xszje")};
}
}

namespace RebateLines {

QString LineTable(RebateDocumentKind kind) { return RebateDocumentSave::Frame(kind).kind().lines; }
QString PriceColumn(RebateDocumentKind kind) { return RebateDocumentSave::Frame(kind).kind().price; }
QString PartnerColumn(RebateDocumentKind kind)
{
    return RebateDocumentSave::Frame(kind).kind().savedLineColumn(DocumentField::Partner);
}

// Blank or all-blank text answers empty without touching the database. Otherwise the mnemonic code
// pyjm is matched with a LIKE pattern that uses backslash as its escape character.
QString PartnerByCode(RebateDocumentKind kind, const QString& text)
{
    if (TrimBlanks(text).isEmpty())
        return {};
    const bool supplier = RebateDocumentSave::IsSupplierSide(kind);
    return Sql::scalar(supplier ? Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx where pyjm like ? escape '\\'"))
                                : Sql::InEntryOrder(QStringLiteral("select khmc from khxx where pyjm like ? escape '\\'")),
                       {LikeContains(text)})
        .toString();
}

// Table and column names come only from purchasesOf, never from input. The partner name is trimmed
// before it is compared.
bool HasPurchases(RebateDocumentKind kind, const QString& partner)
{
    const Purchases p = purchasesOf(kind);
    return Sql::exists(QStringLiteral("select 1 from %1 where %2 = ?").arg(p.table, p.partner),
                       {Sql::text(TrimBlanks(partner))});
}

BoundSql Candidates(RebateDocumentKind kind, const QString& partner, const QDate& from, const QDate& to,
                    const QString& name, const QString& model)
{
    const Purchases p = purchasesOf(kind);
    // The window includes both ends through between, with the dates passed as DateText. Each of
    // the name and model filters is added only when it holds non-blank text, appending its own
    // parameter in the same order as its placeholder.
    QString where = QStringLiteral("l.%1 = ? and l.%2 between ? and ?").arg(p.partner, p.date);
    QVariantList params{Sql::text(TrimBlanks(partner)), DateText(from), DateText(to)};
    if (!TrimBlanks(name).isEmpty()) {
        where += QStringLiteral(" and l.spmc like ? escape '\\'");
        params << LikeContains(name);
    }
    if (!TrimBlanks(model).isEmpty()) {
        where += QStringLiteral(" and l.xhgg like ? escape '\\'");
        params << LikeContains(model);
    }
    // On price protection each purchase line is its own row, in ID order, carrying its number,
    // date and the price that becomes the line's price before. On rebates the lines are summed per
    // spmc/xhgg/ys. Goods with no kcxx row are dropped by the exists clause, kcsl falls to 0
    // through coalesce, and the groups are ordered by their first line's ID.
    if (RebateDocumentSave::IsProtection(kind))
        return {QStringLiteral("select l.%1, l.%2, l.spmc, l.xhgg, l.ys, l.dw, l.cd, l.sl, l.%3 from %4 l where %5 "
                               "order by l.ID")
                    .arg(p.number, p.date, p.price, p.table, where),
                params};
    // One row per goods item still in the goods table, with what was bought in the window.
    return {QStringLiteral("select l.spmc, l.xhgg, l.ys, sum(l.sl) as %1, sum(l.zje) as %2, "
                           "(select coalesce(sum(k.kcsl), 0) from kcxx k where k.pp = l.spmc and k.xh = l.xhgg "
                           "and k.ys = l.ys) as kcsl "
                           "from %3 l where %4 and exists (select 1 from kcxx k where k.pp = l.spmc and k.xh = l.xhgg "
                           "and k.ys = l.ys) group by l.spmc, l.xhgg, l.ys order by min(l.ID)")
                .arg(p.quantity, p.amount, p.table, where),
            params};
}

// Sums kcsl over every kcxx row with the same name, model and colour. Goods with no row give 0
// through coalesce.
qint64 GoodsStock(const GoodsKey& g)
{
    return Sql::scalar(QStringLiteral("select coalesce(sum(kcsl), 0) from kcxx where pp = ? and xh = ? and ys = ?"),
                       {Sql::text(g.spmc), Sql::text(g.xhgg), Sql::text(g.ys)})
        .toLongLong();
}

QString GoodsUnit(const GoodsKey& g)
{
    // The unit of the lowest-ID kcxx row of the goods, when there are several.
    return Sql::scalar(QStringLiteral("select dw from kcxx where pp = ? and xh = ? and ys = ? order by ID"),
                       {Sql::text(g.spmc), Sql::text(g.xhgg), Sql::text(g.ys)})
        .toString();
}

// The zero check comes first and applies to every kind. Only SupplierProtection is then bounded by
// the stock: with stock 5, quantity 5 passes and 6 answers the warning. Both problems name
// quantityEdit so the dialog can return focus there.
std::optional<DocumentProblem> CheckLine(RebateDocumentKind kind, qint64 quantity, qint64 stock,
                                         const QString& quantityEdit)
{
    const bool protection = RebateDocumentSave::IsProtection(kind);
    if (quantity == 0)
        return DocumentProblem{protection ? QStringLiteral("价保手机数量不能为0！") : QStringLiteral("返利手机数量不能为0！"),
                               QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, quantityEdit, false};
    if (kind == K::SupplierProtection && quantity > stock)
        return DocumentProblem{QStringLiteral("价保数量不能大于库存数量！"), QStringLiteral("提示"),
                               Mb::Ok | Mb::IconWarning, quantityEdit, false};
    return std::nullopt;
}

// The amount per unit travels in the DocumentLine's jhj slot, and the save frame appends the line
// and returns its ID. A second update then stamps the partner on that ID. On price protection it
// also writes the price before and the new price, before minus unit amount: 2999.00 before and
// 200.00 per unit store 2799.00.
qint64 AddLine(RebateDocumentKind kind, const QString& number, const QString& partner, const RebateLine& l,
               const QString& computerName)
{
    DocumentLine d;
    d.goods = l.goods;
    d.dw = l.dw;
    d.cd = l.cd;
    d.jhj = l.unitAmount;
    d.sl = l.sl;
    d.zje = l.amount;
    const qint64 id = RebateDocumentSave::Frame(kind).AddUnsavedLine(number, d, computerName);
    QStringList sets{PartnerColumn(kind) + QStringLiteral(" = ?")};
    QVariantList params{Sql::text(TrimBlanks(partner))};
    if (RebateDocumentSave::IsProtection(kind)) {
        const bool supplier = RebateDocumentSave::IsSupplierSide(kind);
        sets << QLatin1String(supplier ? "yjj = ?" : "ysj = ?") << QLatin1String(supplier ? "xjj = ?" : "xsj = ?");
        params << l.before.toVariant() << (l.before - l.unitAmount).toVariant();
    }
    params << id;
    Sql::run(QStringLiteral("update %1 set %2 where ID = ?").arg(LineTable(kind), sets.join(QStringLiteral(", "))),
             params);
    return id;
}

// The new price is derived in SQL from the stored yjj or ysj, rounded to 4 places, so the price
// before is never rewritten here. Matching djid_bak as well as ID means a line of another number
// or computer, or one already saved, is left unchanged.
void UpdateLine(RebateDocumentKind kind, const QString& number, qint64 id, qint64 quantity, Money unitAmount,
                Money amount, const QString& computerName)
{
    QString sets = QStringLiteral("sl = ?, %1 = ?, zje = ?").arg(PriceColumn(kind));
    QVariantList params{quantity, unitAmount.toVariant(), amount.toVariant()};
    if (RebateDocumentSave::IsProtection(kind)) {
        sets += RebateDocumentSave::IsSupplierSide(kind) ? QStringLiteral(", xjj = round(yjj - ?, 4)")
                                                         : QStringLiteral(", xsj = round(ysj - ?, 4)");
        params << unitAmount.toVariant();
    }
    params << id << bak(number, computerName);
    Sql::run(QStringLiteral("update %1 set %2 where ID = ? and djid_bak = ?").arg(LineTable(kind), sets), params);
}

// Delegates to DocumentLineEdits with the kind's line table and price column, handing on leaveOut.
Money OtherLinesTotal(RebateDocumentKind kind, const QString& number, qint64 leaveOut)
{
    return DocumentLineEdits(LineTable(kind), PriceColumn(kind)).total(number, leaveOut);
}
}
