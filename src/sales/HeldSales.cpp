#include "HeldSales.h"
#include "EntryOrder.h"
#include "PosLines.h"
#include "SalesSave.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include <algorithm>

namespace {
// A sold phone as a stored sale keeps it and as a held line would be sold.
QString soldPhone(const QString& serial, Money price)
{
    return SerialKey(serial) + u'\t' + QString::number(price.units());
}

// Whether a stored sale holds the held sale: its phones are out of stock and one
// stored sale sold exactly them, each at the price of its line. A held sale is
// only ever sold whole, so a sale that sold some of them, or more, is another one.
bool inBooks(const QString& number)
{
    QStringList serials, held;
    for (const PosLine& l : PosLines::Of(number)) {
        if (TrimBlanks(l.ch).isEmpty())
            return false;
        serials << l.ch;
        held << soldPhone(l.ch, l.dj);
    }
    if (serials.isEmpty() || !StockTables::FirstSerialInStock(serials).isEmpty())
        return false;
    std::sort(held.begin(), held.end());
    const QList<QVariantList> sales =
        Sql::rows(QStringLiteral("select distinct xsid from xsspinfo where ") + StockTables::SerialCondition(QStringLiteral("ch")),
                  StockTables::SerialValues(serials.first()));
    for (const QVariantList& sale : sales) {
        QStringList sold;
        for (const QVariantList& r : Sql::rows(QStringLiteral("select ch, dj from xsspinfo where xsid = ?"), {sale[0]}))
            sold << soldPhone(r[0].toString(), Money::fromVariant(r[1]));
        std::sort(sold.begin(), sold.end());
        if (sold == held)
            return true;
    }
    return false;
}
}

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

int HeldSales::DropStored()
{
    int dropped = 0;
    for (const QVariantList& r : Sql::rows(QStringLiteral("select xsid from gdinfo"), {}, Sql::Scratch)) {
        const QString number = r[0].toString();
        if (!inBooks(number))
            continue;
        // The held row first: lines left without it go when the counter opens.
        Delete(number);
        PosLines::RemoveSale(number);
        ++dropped;
    }
    return dropped;
}
