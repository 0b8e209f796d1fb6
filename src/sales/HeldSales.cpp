#include "HeldSales.h"
#include "ComputerName.h"
#include "EntryOrder.h"
#include "MessageService.h"
#include "PosLines.h"
#include "SalesSave.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"

namespace {
// The ID of the sale's first line; 0 when it has none.
qint64 firstLine(const QString& number)
{
    return Sql::scalar(QStringLiteral("select coalesce(min(ID), 0) from temp_xsinfo where xsid = ?"), {Sql::text(number)},
                       Sql::Scratch)
        .toLongLong();
}

bool isHeld(const QString& number)
{
    return Sql::exists(QStringLiteral("select 1 from gdinfo where xsid = ?"), {Sql::text(number)}, Sql::Scratch);
}

void forget(const HeldSaleStored& s)
{
    Sql::run(QStringLiteral("delete from gdjz where jsjm = ? and xsid = ? and mxid = ?"),
             {Sql::text(s.computer), Sql::text(s.number), s.firstLine});
}
}

bool HeldSales::CanHold(const QString& number)
{
    return PosLines::Count(number) > 0 && !isHeld(number);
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

std::optional<HeldSaleStored> HeldSales::RecordStored(const QString& number, const QString& stored)
{
    if (!isHeld(number))
        return std::nullopt;
    HeldSaleStored s{number, ReadComputerName(), firstLine(number)};
    // A row naming the same line can only be one a temp.db made afresh left behind.
    Sql::run(QStringLiteral("insert or replace into gdjz (jsjm, xsid, mxid, jzxsid) values (?,?,?,?)"),
             {Sql::text(s.computer), Sql::text(s.number), s.firstLine, Sql::text(stored)});
    return s;
}

void HeldSales::ForgetStored(const HeldSaleStored& s)
{
    // The sale is gone from the counter by now: a row left behind (the books
    // busy) names no held sale, and the counter's next look at the held sales
    // removes it.
    try {
        forget(s);
    } catch (const DbError&) {
    }
}

int HeldSales::DropStored()
{
    int dropped = 0;
    for (const QVariantList& r :
         Sql::rows(QStringLiteral("select xsid, mxid from gdjz where jsjm = ?"), {Sql::text(ReadComputerName())})) {
        const HeldSaleStored s{r[0].toString(), ReadComputerName(), r[1].toLongLong()};
        // The row names this held sale only while the sale's first line is the one
        // it was stored with: a later sale held under the same number has lines of
        // its own.
        if (isHeld(s.number) && firstLine(s.number) == s.firstLine) {
            // The held row first: lines left without it go when the counter opens.
            Delete(s.number);
            PosLines::RemoveSale(s.number);
            ++dropped;
        }
        ForgetStored(s);
    }
    return dropped;
}

std::optional<GonePhone> HeldSales::PhoneGone(const HeldSale& sale)
{
    // Without a warehouse the checkout asks for one first.
    const QString warehouse = TrimBlanks(sale.ck);
    if (warehouse.isEmpty())
        return std::nullopt;
    const QList<PosLine> lines = PosLines::Of(sale.xsid);
    QStringList serials;
    for (const PosLine& l : lines)
        serials << l.ch;
    const QHash<QString, StockTables::SerialPlace> places = StockTables::SerialPlaces(serials);
    for (const PosLine& l : lines) {
        const auto it = places.constFind(SerialKey(l.ch));
        if (it != places.cend() && it->of(l.goods, warehouse) &&
            it->supplier.compare(l.ghs, Qt::CaseInsensitive) == 0)
            continue;
        return GonePhone{l.id,
                         {QStringLiteral("串号：") + l.ch + QStringLiteral("已不在仓库【") + warehouse +
                              QStringLiteral("】的库存中，该挂单不能结账！请删除该商品。"),
                          QStringLiteral("提醒"), Mb::Ok | Mb::IconWarning, QStringLiteral("Edtch"), false}};
    }
    return std::nullopt;
}
