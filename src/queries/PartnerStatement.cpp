#include "PartnerStatement.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "TextUtil.h"

namespace {
QString kinds(PartnerStatement::Journal j)
{
    return j == PartnerStatement::SupplierDeliveries ? QStringLiteral("spzhd.bj in ('rk', 'tk')")
                                                     : QStringLiteral("spzhd.bj in ('xs', 'ts')");
}

QString partnerColumn(PartnerStatement::Journal j)
{
    return j == PartnerStatement::CustomerPurchases ? QStringLiteral("spzhd.kh") : QStringLiteral("spzhd.ghs");
}

// The customer statement counts each sale and return as the customer paid it:
// its amount to the fen (older books kept some with a fraction of a fen, which
// were shown and paid to the fen) and its profit on that amount. So the sums
// add up the rows as they show, and a customer whose account is square sums
// to 0.00 however older books kept the amounts.
QString amount(PartnerStatement::Journal j)
{
    const QString zje = QStringLiteral("spzhd.zje");
    return j == PartnerStatement::CustomerPurchases ? Sql::FenOf(zje) : zje;
}
QString profit(PartnerStatement::Journal j)
{
    return j == PartnerStatement::CustomerPurchases
               ? QStringLiteral("round(spzhd.lr - spzhd.zje + %1, 4)").arg(amount(j))
               : QStringLiteral("spzhd.lr");
}

// The rows of the journal's side, narrowed by name or else by the search.
QueryStatement where(PartnerStatement::Journal j, const QString& partner, const SearchFilter* search)
{
    const QString name = TrimBlanks(partner);
    if (!name.isEmpty())
        return {kinds(j) + QStringLiteral(" and ") + partnerColumn(j) + QStringLiteral(" = ?"), {name}};
    if (search && !search->isEmpty())
        return {search->where() + QStringLiteral(" and ") + kinds(j), search->params()};
    // The whole side is most of the journal: read in the order it was saved,
    // its first rows come at once. Through the index on the side the database
    // would sort every row of five years before handing over the first.
    return {kinds(j).replace(QStringLiteral("spzhd.bj in"), QStringLiteral("lower(spzhd.bj) in")), {}};
}
}

QueryStatement PartnerStatement::Detail(Journal journal, const QString& partner, const SearchFilter* search)
{
    QueryStatement w = where(journal, partner, search);
    // The columns the statement shows (a year of every supplier's deliveries is
    // a couple of hundred thousand rows), in the order the documents were saved.
    const QString columns =
        journal == SupplierDeliveries
            ? QStringLiteral("djh, kdrq, spmc, xhgg, ys, dj, sl, zje, dw, cd, jsr, ghs")
            : QStringLiteral("djh, kdrq, spmc, xhgg, ys, dj, sl, %1 as zje, %2 as lr, dw, cd, jsr, kh")
                  .arg(amount(journal), profit(journal));
    return {QStringLiteral("select ") + columns + QStringLiteral(" from spzhd where ") + w.sql +
                QStringLiteral(" order by spzhd.ID"),
            w.params};
}

QueryStatement PartnerStatement::Summary(Journal journal, const QString& partner, const SearchFilter* search)
{
    QueryStatement w = where(journal, partner, search);
    const bool sales = journal != SupplierDeliveries;
    QString sql = QStringLiteral("select spzhd.spmc, spzhd.xhgg, spzhd.ys, sum(spzhd.sl) as sl, sum(%1) as zje, ")
                      .arg(amount(journal));
    if (sales)
        sql += QStringLiteral("sum(%1) as lr, ").arg(profit(journal));
    sql += QStringLiteral("(select sum(kcxx.kcsl) from kcxx where kcxx.pp = spzhd.spmc and kcxx.xh = spzhd.xhgg "
                          "and kcxx.ys = spzhd.ys) as kcsl, spzhd.dw from spzhd where ") +
           w.sql + QStringLiteral(" group by spzhd.spmc, spzhd.xhgg, spzhd.ys, spzhd.dw");
    return {sql, w.params};
}

QueryStatement PartnerStatement::SupplierAccounts(const QString& supplier)
{
    auto journal = [](const char* bj, const char* as) {
        return QStringLiteral("(select coalesce(sum(spzhd.zje), 0) from spzhd where spzhd.ghs = ghsxx.ghsmc "
                              "and spzhd.bj = '%1') as %2")
            .arg(QLatin1String(bj), QLatin1String(as));
    };
    auto ledger = [](const char* column, const char* as) {
        return QStringLiteral("(select coalesce(sum(ghsyfyt.%1), 0) from ghsyfyt where ghsyfyt.ghs = ghsxx.ghsmc) as %2")
            .arg(QLatin1String(column), QLatin1String(as));
    };
    const QStringList columns{QStringLiteral("ghsxx.ghsmc"), journal("xs", "xszje"), journal("ts", "tszje"),
                              ledger("yfje", "jhzje"),        ledger("yf", "yfzje"),  ledger("wfje", "wfzje"),
                              ledger("ytje", "thzje"),        ledger("yt", "ytzje"),  ledger("wtje", "wtzje")};
    QString inner = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ghsxx");
    QVariantList params;
    const QString name = TrimBlanks(supplier);
    if (!name.isEmpty()) {
        inner += QStringLiteral(" where ghsxx.ghsmc = ?");
        params << name;
    }
    return {QStringLiteral("select ghsmc, xszje, tszje, xszje + tszje as xs_ts_zje, jhzje, yfzje, wfzje, thzje, "
                           "ytzje, wtzje from (") +
                inner + QStringLiteral(") order by ghsmc"),
            params};
}

QueryStatement PartnerStatement::CustomerAccounts(const QString& customer)
{
    auto journal = [](const char* bj, const char* as) {
        return QStringLiteral("(select coalesce(sum(%1), 0) from spzhd where spzhd.kh = khxx.khmc "
                              "and spzhd.bj = '%2') as %3")
            .arg(amount(CustomerPurchases), QLatin1String(bj), QLatin1String(as));
    };
    auto ledger = [](const char* column, const char* as) {
        return QStringLiteral("(select coalesce(sum(khysyf.%1), 0) from khysyf where khysyf.kh = khxx.khmc) as %2")
            .arg(QLatin1String(column), QLatin1String(as));
    };
    const QStringList columns{QStringLiteral("khxx.khmc"), journal("xs", "xszje"), journal("ts", "tszje"),
                              ledger("ysje", "yszje"),      ledger("ys", "ys"),     ledger("wsje", "wszje"),
                              ledger("yfje", "yfzje"),      ledger("yf", "yf"),     ledger("wfje", "wfzje")};
    QString inner = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from khxx");
    QVariantList params;
    const QString name = TrimBlanks(customer);
    if (!name.isEmpty()) {
        inner += QStringLiteral(" where khxx.khmc = ?");
        params << name;
    }
    return {QStringLiteral("select khmc, xszje, tszje, xszje + tszje as xs_ts_zje, yszje, ys, wszje, yfzje, yf, "
                           "wfzje from (") +
                inner + QStringLiteral(") order by khmc"),
            params};
}
