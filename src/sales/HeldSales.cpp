#include "HeldSales.h"
#include "EntryOrder.h"
#include "PosLines.h"
#include "SalesSave.h"
#include "Sql.h"
#include "TextUtil.h"

bool HeldSales::CanHold(const QString& number)
{
    return PosLines::Count(number) > 0 &&
           !Sql::exists(QStringLiteral("select 1 from gdinfo where xsid = ?"), {Sql::text(number)}, Sql::Scratch);
}

void HeldSales::Hold(HeldSale s)
{
    QString names;
    for (const PosLine& l : PosLines::Of(s.xsid))
        names += l.goods.spmc + QStringLiteral("  ");
    Sql::run(QStringLiteral("insert into gdinfo (xsid, xsrq, khmc, ck, jsr, bz, czy, spmcinfo) values (?,?,?,?,?,?,?,?)"),
             {Sql::text(s.xsid), Sql::text(s.xsrq), StoredText(s.khmc), StoredText(s.ck), StoredText(s.jsr),
              StoredText(s.bz), Sql::text(s.czy), Sql::text(names)},
             Sql::Scratch);
}

QString HeldSales::NextNumber(const QString& number)
{
    return PosLines::FreeNumber(SalesSave::Frame().kind().raisedNumber(number));
}

qint64 HeldSales::Count() { return Sql::count(QStringLiteral("select count(*) from gdinfo"), {}, Sql::Scratch); }

BoundSql HeldSales::ListSql() { return {Sql::InEntryOrder(QStringLiteral("select * from gdinfo")), {}}; }

std::optional<HeldSale> HeldSales::Of(const QString& number)
{
    const QVariantList r = Sql::row(QStringLiteral("select xsid, xsrq, khmc, ck, jsr, bz, czy, spmcinfo from gdinfo "
                                                   "where xsid = ?"),
                                    {Sql::text(number)}, Sql::Scratch);
    if (r.isEmpty())
        return std::nullopt;
    return HeldSale{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                    r[4].toString(), r[5].toString(), r[6].toString(), r[7].toString()};
}

void HeldSales::Delete(const QString& number)
{
    Sql::run(QStringLiteral("delete from gdinfo where xsid = ?"), {Sql::text(number)}, Sql::Scratch);
}
