#include "PurchaseSalesStockSummary.h"
#include "SearchCriteria.h"

namespace {
// One table's sums per goods item, read once and joined to the goods listed.
struct Figures {
    const char* table;
    const char* name;       // its goods name and model columns
    const char* model;
    // The rows that count: a line's date column is stamped by its save; a
    // commission row exists only once saved, and one without profit adds
    // nothing (the condition lets the sums come from the index of the rows
    // with a profit).
    const char* counted;
    QStringList sums;       // "sum(x) as alias"
    const char* alias;      // of the derived table
};
}

QueryStatement PurchaseSalesStockSummary::Statement(const Goods* search)
{
    const Figures figures[] = {
        {"kcxx", "pp", "xh", nullptr, {"sum(kcsl) as kcsl", "sum(kcsl * cbj) as kccb"}, "k"},
        {"rkinfo", "spmc", "xhgg", "rkrq <> ''", {"sum(sl) as jhsl", "sum(zje) as jhzje"}, "r"},
        {"thinfo", "spmc", "xhgg", "thrq <> ''", {"sum(sl) as thsl", "sum(zje) as thzje"}, "t"},
        {"xsinfo", "spmc", "xhgg", "xsrq <> ''", {"sum(sl) as xssl", "sum(zje) as xszje"}, "x"},
        {"xsthinfo", "spmc", "xhgg", "tsrq <> ''", {"sum(sl) as tssl", "sum(zje) as tszje"}, "s"},
        {"ygz_tc_info", "spmc", "xhgg", "lr <> 0", {"sum(lr) as xslr"}, "c"},
    };

    QVariantList params;
    auto condition = [&](const QString& name, const QString& model, const QString& colour) -> QString {
        if (!search)
            return QString();
        SearchCriteria c;
        c.text(name, search->name);
        c.text(model, search->model);
        c.text(colour, search->colour);
        const SearchFilter f = c.BuildSearchCondition(search->exact);
        params += f.params();
        return f.where();
    };

    QStringList columns{QStringLiteral("g.spmc"), QStringLiteral("g.xhgg"), QStringLiteral("g.ys")};
    QString joins;
    const QString goods = condition(QStringLiteral("spmc"), QStringLiteral("xhgg"), QStringLiteral("ys"));
    for (const Figures& f : figures) {
        const QString table = QLatin1String(f.table), name = QLatin1String(f.name), model = QLatin1String(f.model);
        const QString alias = QLatin1String(f.alias);
        QStringList where;
        if (f.counted)
            where << QLatin1String(f.counted);
        const QString c = condition(name, model, QStringLiteral("ys"));
        if (!c.isEmpty())
            where << c;
        joins += QStringLiteral(" left join (select %1 as spmc, %2 as xhgg, ys, %3 from %4%5 group by %1, %2, ys) %6"
                                " on %6.spmc = g.spmc and %6.xhgg = g.xhgg and %6.ys = g.ys")
                     .arg(name, model, f.sums.join(QStringLiteral(", ")), table,
                          where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and ")),
                          alias);
        for (const QString& s : f.sums) {
            const QString as = s.section(QStringLiteral(" as "), 1);
            columns << QStringLiteral("coalesce(%1.%2, 0) as %2").arg(alias, as);
        }
    }
    // The values follow the text: the goods listed, then each table's figures.
    const QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" from (select spmc, xhgg, ys from sprkinfo") +
                        (goods.isEmpty() ? QString() : QStringLiteral(" where ") + goods) +
                        QStringLiteral(" group by spmc, xhgg, ys) g") + joins +
                        QStringLiteral(" order by g.spmc, g.xhgg, g.ys");
    return {sql, params};
}
