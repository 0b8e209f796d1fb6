/*
 * Builds the bound query for one goods item's rows in spzhd that carry either of a direction's two
 * marks, optionally narrowed by partner. Each static instance fixes the marks, the partner column
 * and whether the partner is matched by substring or exactly. Exists runs Of with no partner.
 */
#include "GoodsHistory.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "TextUtil.h"

GoodsHistory::GoodsHistory(QStringList marks, const char* partnerColumn, bool partnerContains)
    : marks_(std::move(marks)), partnerColumn_(QLatin1String(partnerColumn)), partnerContains_(partnerContains)
{
}

const GoodsHistory& GoodsHistory::Purchases()
{
    static const GoodsHistory h({QStringLiteral("rk"), QStringLiteral("tk")}, "ghs", true);
    return h;
}

const GoodsHistory& GoodsHistory::Sales()
{
    static const GoodsHistory h({QStringLiteral("xs"), QStringLiteral("ts")}, "kh", false);
    return h;
}

BoundSql GoodsHistory::Of(const GoodsKey& goods, const QString& partner) const
{
    QString sql = QStringLiteral("select * from spzhd where spmc = ? and xhgg = ? and ys = ? and bj in (?, ?)");
    QVariantList params{Sql::text(goods.spmc), Sql::text(goods.xhgg), Sql::text(goods.ys), marks_[0], marks_[1]};
    const QString p = TrimBlanks(partner);
    if (!p.isEmpty()) {
        // The partner column is one of this program's own names.
        sql += QStringLiteral(" and ") + partnerColumn_ +
               (partnerContains_ ? QStringLiteral(" like ? escape '\\'") : QStringLiteral(" = ?"));
        // A substring match escapes the typed text for the escape clause and wraps it in %, so
        // typing 'Li' matches any name containing Li.
        params << (partnerContains_ ? u'%' + SearchFilter::escapeLike(p) + u'%' : p);
    }
    return {sql + QStringLiteral(" order by ID"), params};
}

bool GoodsHistory::Exists(const GoodsKey& goods) const
{
    const BoundSql b = Of(goods);
    return Sql::exists(b.sql, b.params);
}
