/*
 * Copies every saved document of one side into tempygb for the list. It can then read one
 * document's lines from the info table of its type and assemble the reprint's template and memos.
 * Lines and ReprintOf compare the type with documentType(); any other text, even an unknown one,
 * is taken as the return.
 */
#include "StaffDocuments.h"
#include "ReprintKinds.h"
#include "Sql.h"
#include "yldata.h"

QString StaffDocuments::documentType() const
{
    return side_ == Sales ? QStringLiteral("销售出库") : QStringLiteral("采购入库");
}

QString StaffDocuments::returnType() const
{
    return side_ == Sales ? QStringLiteral("销售退货") : QStringLiteral("采购退货");
}

int StaffDocuments::Rebuild() const
{
    int listed = 0;
    // The delete and both inserts run inside one transaction, so a failure leaves the previous
    // list as it was.
    DM->Transaction([&] {
        // Each rebuild starts from an empty table, so a document is never listed twice by
        // rebuilding.
        Sql::run(QStringLiteral("delete from tempygb"));
        const QString into =
            QStringLiteral("insert into tempygb (djh, kdrq, jsr, djlx, fkfs, ck, kh, ysje, ys, wsje, lr, czy, bz) ");
        if (side_ == Sales) {
            // The profit of a document is the sum of its journal rows' (0 without any).
            listed += Sql::run(into + QStringLiteral(
                                   "select xsid, xsrq, jsr, ?, fkfs, chck, kh, ysje, ys, wsje, "
                                   "coalesce((select sum(lr) from spzhd where spzhd.djh = xsd.xsid), 0), czy, bz "
                                   "from xsd"),
                               {documentType()});
            // A sales return takes its warehouse from shck, and its profit comes from the journal
            // rows whose djh is its tsid.
            listed += Sql::run(into + QStringLiteral(
                                   "select tsid, tsrq, jsr, ?, fkfs, shck, kh, -yfje, -yf, -wfje, "
                                   "coalesce((select sum(lr) from spzhd where spzhd.djh = xsthd.tsid), 0), czy, bz "
                                   "from xsthd"),
                               {returnType()});
        } else {
            // Purchases carry no profit: lr is the constant 0. A purchase return takes its payment
            // method from tkfs.
            listed += Sql::run(into + QStringLiteral("select rkid, rkrq, jsr, ?, fkfs, shck, ghs, yfje, yf, wfje, 0, "
                                                     "czy, bz from rkd"),
                               {documentType()});
            listed += Sql::run(into + QStringLiteral("select thid, thrq, jsr, ?, tkfs, thck, ghs, -ytje, -yt, -wtje, 0, "
                                                     "czy, bz from thd"),
                               {returnType()});
        }
    });
    return listed;
}

QueryStatement StaffDocuments::List(const SearchFilter& filter)
{
    return {filter.appendTo(QStringLiteral("select * from tempygb")), filter.params()};
}

QueryStatement StaffDocuments::Lines(const QString& number, const QString& type) const
{
    const bool first = type == documentType();
    QString sql;
    if (side_ == Sales)
        sql = first ? QStringLiteral("select xsid as djid, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch from xsinfo "
                                     "where xsid = ? and xsrq <> '' order by ID")
                    : QStringLiteral("select tsid as djid, spmc, xhgg, ys, dw, cd, dj, sl, zje, ch from xsthinfo "
                                     "where tsid = ? and tsrq <> '' order by ID");
    else
        sql = first ? QStringLiteral("select rkid as djid, spmc, xhgg, ys, dw, cd, jhj, jhj as dj, sl, zje, ch "
                                     "from rkinfo where rkid = ? and rkrq <> '' order by ID")
                    : QStringLiteral("select thid as djid, spmc, xhgg, ys, dw, cd, dj as jhj, dj, sl, zje, ch "
                                     "from thinfo where thid = ? and thrq <> '' order by ID");
    return {sql, {number}};
}

StaffDocuments::Reprint StaffDocuments::ReprintOf(const QString& number, const QString& type) const
{
    Money total;
    const QueryStatement lines = Lines(number, type);
    for (const QVariantList& row : Sql::rows(lines.sql, lines.params))
        total += Money::fromVariant(row[side_ == Sales ? 8 : 9]);
    const bool first = type == documentType();
    Reprint r;
    if (side_ == Sales)
        r.templateName = first ? QStringLiteral("xsck") : QStringLiteral("xsth");
    else
        r.templateName = first ? QStringLiteral("cgrk") : QStringLiteral("cgth");
    r.memos = ReprintKinds::MemosOf(r.templateName, number, total);
    // This list's sale prints without its kind: the sales-type memo stays empty.
    if (side_ == Sales && first)
        for (auto& [memo, text] : r.memos)
            if (memo.compare(QLatin1String("Meo_xslx"), Qt::CaseInsensitive) == 0)
                text.clear();
    return r;
}
