/*
 * Keeps the counter's sale lines in the scratch table temp_xsinfo, told apart by sale number
 * (xsid), next to the held sales in gdinfo. Phones are looked up in the stock tables spch and kcxx
 * and become lines through Add. Typed discounts, prices and quantities are checked by Discount,
 * Price and Quantity before the Set methods store them. Every change to dj, sl or zk goes through
 * setLine, which stores the amount again from Amount. OpenCounter must run when the screen opens,
 * to choose its number and prune leftovers, and ClearAll when it closes.
 */
#include "PosLines.h"
#include "HeldSales.h"
#include "MessageService.h"
#include "SalesSave.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "yldata.h"

namespace {
// Title of the reminder boxes that refusals show.
const QString kRemind = QStringLiteral("提醒");
// The unit is the goods' own, as a sales document takes it: the queries show
// it for counter sales as for any other.
const QString kColumns = QStringLiteral("s.spmc, s.xhgg, s.ys, s.cd, s.sl, s.ch, s.ghs, k.sj, k.dw");
// An inner join: a serial row whose name, model and colour have no kcxx row is never found.
const QString kJoin = QStringLiteral(" from spch s join kcxx k on s.spmc = k.pp and s.xhgg = k.xh and s.ys = k.ys ");
// The order of these columns fixes the indexes that line() reads; change both together.
const QString kLineColumns =
    QStringLiteral("ID, xsid, spmc, xhgg, ys, cd, dw, dj, sl, zk, zje, ch, ghs, jsr, czy");

DocumentProblem remind(const QString& text, const QString& focus = {})
{
    return DocumentProblem{text, kRemind, Mb::Ok | Mb::IconInformation, focus, false};
}
DocumentProblem wrongInput(const QString& text, const QString& focus = {})
{
    return DocumentProblem{text, QStringLiteral("输入错误"), Mb::Ok | Mb::IconWarning, focus, false};
}

// Indexes follow kColumns: 0 to 2 are the goods key, 7 is the price sj and 8 is the unit dw.
PosStockRow stockRow(const QVariantList& r)
{
    return PosStockRow{{r[0].toString(), r[1].toString(), r[2].toString()}, r[3].toString(), r[4].toLongLong(),
                       r[5].toString(), r[6].toString(), Money::fromVariant(r[7]), r[8].toString()};
}

PosLine line(const QVariantList& r)
{
    PosLine l;
    l.id = r[0].toLongLong();
    l.xsid = r[1].toString();
    l.goods = {r[2].toString(), r[3].toString(), r[4].toString()};
    l.cd = r[5].toString();
    l.dw = r[6].toString();
    l.dj = Money::fromVariant(r[7]);
    l.sl = r[8].toLongLong();
    l.zk = Money::fromVariant(r[9]);
    l.zje = Money::fromVariant(r[10]);
    l.ch = r[11].toString();
    l.ghs = r[12].toString();
    l.jsr = r[13].toString();
    l.czy = r[14].toString();
    return l;
}

std::optional<PosLine> lineOf(qint64 id)
{
    // Reads the scratch database; nullopt when the line has already been removed.
    const QVariantList r = Sql::row(QStringLiteral("select ") + kLineColumns + QStringLiteral(" from temp_xsinfo where ID = ?"),
                                    {id}, Sql::Scratch);
    if (r.isEmpty())
        return std::nullopt;
    return line(r);
}

void setLine(qint64 id, Money dj, qint64 sl, Money zk)
{
    // zje is always worked out again from the three new values, so a stored amount never drifts
    // from its dj, sl and zk.
    Sql::run(QStringLiteral("update temp_xsinfo set dj = ?, sl = ?, zk = ?, zje = ? where ID = ?"),
             {dj.toVariant(), sl, zk.toVariant(), PosLines::Amount(sl, dj, zk).toVariant(), id}, Sql::Scratch);
}
}

// Fields are read by name, so the column order of the opened query does not matter; sj comes from
// k.sj.
PosStockRow PosStockRow::FromDataSet(const TADOQuery& q)
{
    return PosStockRow{{q.FieldByName(QStringLiteral("spmc")).toString(), q.FieldByName(QStringLiteral("xhgg")).toString(),
                        q.FieldByName(QStringLiteral("ys")).toString()},
                       q.FieldByName(QStringLiteral("cd")).toString(),
                       q.FieldByName(QStringLiteral("sl")).toLongLong(),
                       q.FieldByName(QStringLiteral("ch")).toString(),
                       q.FieldByName(QStringLiteral("ghs")).toString(),
                       Money::fromVariant(q.FieldByName(QStringLiteral("sj"))),
                       q.FieldByName(QStringLiteral("dw")).toString()};
}

// The parameters are the serial's values followed by the trimmed warehouse, in the order the
// placeholders appear.
BoundSql PosLines::FindSql(const QString& serial, const QString& warehouse)
{
    // The scanned code finds its phone however case and width came out of the scanner.
    // The phone is found by its serial's index: "+s.ck" keeps SQLite from going
    // through the warehouse's index instead, every phone the main store holds
    // (30 ms and more a scan on five years of books). The comparison keeps the
    // column's collation.
    return {QStringLiteral("select ") + kColumns + kJoin + QStringLiteral("where ") +
                StockTables::SerialCondition(QStringLiteral("s.ch")) + QStringLiteral(" and +s.ck = ? order by s.ID"),
            StockTables::SerialValues(serial) + QVariantList{Sql::text(TrimBlanks(warehouse))}};
}

QList<PosStockRow> PosLines::FindSerial(const QString& serial, const QString& warehouse)
{
    const BoundSql b = FindSql(serial, warehouse);
    QList<PosStockRow> out;
    // Runs without Sql::Scratch, on the database that holds the stock tables, unlike the line
    // queries.
    for (const QVariantList& r : Sql::rows(b.sql, b.params))
        out << stockRow(r);
    return out;
}

BoundSql PosLines::SearchSql(const QString& text, const QString& warehouse)
{
    // The text is escaped for LIKE and wrapped in %, so "X9" becomes "%X9%" and matches anywhere
    // in the name or model. Here s.ck has no "+", so the warehouse's index stays usable.
    const QString like = QLatin1Char('%') + SearchFilter::escapeLike(TrimBlanks(text)) + QLatin1Char('%');
    return {QStringLiteral("select ") + kColumns + kJoin +
                QStringLiteral("where (s.spmc like ? escape '\\' or s.xhgg like ? escape '\\') and s.ck = ? "
                               "order by s.ID"),
            {like, like, Sql::text(TrimBlanks(warehouse))}};
}

std::optional<DocumentProblem> PosLines::Add(const QString& number, const PosStockRow& row, bool bySerial,
                                             const QString& salesperson, const QString& cashier)
{
    // A serial counts as entered in any sale of the table: the one on screen, a
    // held one, or one a recall left behind.
    if (bySerial) {
        // No xsid condition: a serial held in any sale in the table blocks it.
        if (Sql::exists(QStringLiteral("select 1 from temp_xsinfo where ch = ?"), {Sql::text(row.ch)}, Sql::Scratch))
            return remind(QStringLiteral("该串号的商品已经输入了！"), QStringLiteral("Edtch"));
    } else if (Sql::exists(QStringLiteral("select 1 from temp_xsinfo where spmc = ? and xhgg = ? and ch = ?"),
                           {Sql::text(row.goods.spmc), Sql::text(row.goods.xhgg), Sql::text(row.ch)}, Sql::Scratch)) {
        return remind(QStringLiteral("该商品已经输入过了，请重新输入！"), QStringLiteral("Edtch"));
    }
    // A zk of 100 means no discount. With row.sl 1 and sj 999.00 the new line is charged 999.00.
    const Money zk = Money::fromInt(100);
    Sql::run(QStringLiteral("insert into temp_xsinfo (xsid, spmc, xhgg, ys, cd, dw, dj, sl, zk, zje, ch, ghs, jsr, czy) "
                            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {Sql::text(number), Sql::text(row.goods.spmc), Sql::text(row.goods.xhgg), Sql::text(row.goods.ys),
              Sql::text(row.cd), Sql::text(row.dw), row.sj.toVariant(), row.sl, zk.toVariant(), Amount(row.sl, row.sj, zk).toVariant(),
              Sql::text(row.ch), Sql::text(row.ghs), Sql::text(TrimBlanks(salesperson)), Sql::text(cashier)},
             Sql::Scratch);
    return std::nullopt;
}

BoundSql PosLines::LinesSql(const QString& number)
{
    // Ordered by ID, so lines show in the order they were entered.
    return {QStringLiteral("select * from temp_xsinfo where xsid = ? order by ID"), {Sql::text(number)}};
}

QList<PosLine> PosLines::Of(const QString& number)
{
    QList<PosLine> out;
    for (const QVariantList& r :
         Sql::rows(QStringLiteral("select ") + kLineColumns + QStringLiteral(" from temp_xsinfo where xsid = ? order by ID"),
                   {Sql::text(number)}, Sql::Scratch))
        out << line(r);
    return out;
}

Money PosLines::Total(const QString& number)
{
    Money t;
    // Sums the stored amounts; each is whole fen, so the total is too.
    for (const QVariantList& r :
         Sql::rows(QStringLiteral("select zje from temp_xsinfo where xsid = ?"), {Sql::text(number)}, Sql::Scratch))
        t += Money::fromVariant(r[0]);
    return t;
}

qint64 PosLines::Count(const QString& number)
{
    // Counts lines, not phones: a line with sl 3 counts once.
    return Sql::count(QStringLiteral("select count(*) from temp_xsinfo where xsid = ?"), {Sql::text(number)}, Sql::Scratch);
}

// A refusal gives "100" back to the edit, which means no discount. Any value of 1 or more is
// taken.
PosTyped<Money> PosLines::Discount(const QString& text)
{
    bool ok = false;
    const Money v = Money::parse(TrimBlanks(text), &ok);
    if (!ok)
        return {std::nullopt, wrongInput(QStringLiteral("输入的是非数字字符！"), QStringLiteral("Edtzhekou")),
                QStringLiteral("100")};
    if (v < Money::fromInt(1))
        return {std::nullopt, remind(QStringLiteral("折扣不能小于1"), QStringLiteral("Edtzhekou")), QStringLiteral("100")};
    return {v, std::nullopt, {}};
}

PosTyped<Money> PosLines::Price(const QString& text)
{
    bool ok = false;
    // A zero price is accepted. After a negative one the edit keeps the typed text, since
    // textAfter is empty.
    const Money v = Money::parse(TrimBlanks(text), &ok);
    if (!ok)
        return {std::nullopt, wrongInput(QStringLiteral("输入的是非货币数据！"), QStringLiteral("Edtdj")), {}};
    if (v < Money())
        return {std::nullopt, remind(QStringLiteral("商品售价不能为负数！"), QStringLiteral("Edtdj")), {}};
    return {v, std::nullopt, {}};
}

PosTyped<qint64> PosLines::Quantity(const QString& text)
{
    bool ok = false;
    const QString t = TrimBlanks(text);
    // Only whole numbers parse, so "1.5" is refused as wrong input rather than rounded.
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return {std::nullopt, wrongInput(QStringLiteral("输入的是非数字字符！"), QStringLiteral("Edtsl")), {}};
    if (v < 0)
        return {std::nullopt, remind(QStringLiteral("商品数量不能小于零！"), QStringLiteral("Edtsl")), QStringLiteral("1")};
    // A line of no phones would take its serial out of stock and leave the quantities.
    if (v == 0)
        return {std::nullopt, remind(QStringLiteral("商品数量不能为零！"), QStringLiteral("Edtsl")), QStringLiteral("1")};
    return {v, std::nullopt, {}};
}

void PosLines::SetDiscount(qint64 id, Money zk)
{
    // A line that has gone in the meantime is left alone.
    if (const auto l = lineOf(id))
        setLine(id, l->dj, l->sl, zk);
}

void PosLines::SetPrice(qint64 id, Money dj)
{
    if (const auto l = lineOf(id))
        setLine(id, dj, l->sl, l->zk);
}

qint64 PosLines::StockOfSerial(const QString& serial)
{
    // Sums sl over every warehouse's rows for the serial, not only the issuing one; with no row it
    // gives 0.
    return Sql::scalar(QStringLiteral("select coalesce(sum(sl), 0) from spch where ") +
                           StockTables::SerialCondition(QStringLiteral("ch")),
                       StockTables::SerialValues(serial))
        .toLongLong();
}

std::optional<DocumentProblem> PosLines::SetQuantity(qint64 id, qint64 sl)
{
    const auto l = lineOf(id);
    if (!l)
        return std::nullopt;
    // With a stock of 1 and sl 2, the line is stored with quantity 1 and the refusal is returned.
    if (sl > StockOfSerial(l->ch)) {
        setLine(id, l->dj, 1, l->zk);
        return remind(QStringLiteral("该串号的商品数量超过库存！"), QStringLiteral("Edtsl"));
    }
    setLine(id, l->dj, sl, l->zk);
    return std::nullopt;
}

void PosLines::Remove(qint64 id) { Sql::run(QStringLiteral("delete from temp_xsinfo where ID = ?"), {id}, Sql::Scratch); }

void PosLines::RemoveSale(const QString& number)
{
    Sql::run(QStringLiteral("delete from temp_xsinfo where xsid = ?"), {Sql::text(number)}, Sql::Scratch);
}

bool PosLines::InUse(const QString& number)
{
    // A number counts as used when either the scratch lines or a held sale carry it.
    return Sql::exists(QStringLiteral("select 1 from temp_xsinfo where xsid = ?"), {Sql::text(number)}, Sql::Scratch) ||
           Sql::exists(QStringLiteral("select 1 from gdinfo where xsid = ?"), {Sql::text(number)}, Sql::Scratch);
}

QString PosLines::FreeNumber(const QString& number)
{
    QString n = number;
    // Raised one step at a time until neither table carries the number.
    while (InUse(n))
        n = SalesSave::Frame().kind().raisedNumber(n);
    return n;
}

QString PosLines::OpenCounter(const QString& proposal)
{
    // Drops the held sales the checkout already stored first, so their numbers no longer push the
    // proposal up.
    HeldSales::DropStored();
    QString n = proposal;
    // Lines in temp_xsinfo are not checked here, so a sale that was on screen keeps its number and
    // its lines.
    while (Sql::exists(QStringLiteral("select 1 from gdinfo where xsid = ?"), {Sql::text(n)}, Sql::Scratch) ||
           SalesSave::Frame().kind().isStored(n))
        n = SalesSave::Frame().kind().raisedNumber(n);
    // Runs after n is fixed, so it keeps the lines under n and those of held sales and removes
    // every other line.
    Sql::run(QStringLiteral("delete from temp_xsinfo where xsid <> ? and xsid not in (select xsid from gdinfo)"),
             {Sql::text(n)}, Sql::Scratch);
    // Lines kept from a counter that worked amounts to ten-thousandths come back
    // charged as the counter charges them now, in whole fen.
    for (const QVariantList& r :
         Sql::rows(QStringLiteral("select ID, dj, sl, zk, zje from temp_xsinfo"), {}, Sql::Scratch)) {
        // Columns are ID 0, dj 1, sl 2, zk 3, zje 4; a row is written only when Amount differs
        // from the stored value.
        const Money zje = Amount(r[2].toLongLong(), Money::fromVariant(r[1]), Money::fromVariant(r[3]));
        if (zje != Money::fromVariant(r[4]))
            Sql::run(QStringLiteral("update temp_xsinfo set zje = ? where ID = ?"), {zje.toVariant(), r[0]}, Sql::Scratch);
    }
    return n;
}

void PosLines::ClearAll()
{
    // Held sales go with their lines, so nothing is left for the next OpenCounter.
    Sql::run(QStringLiteral("delete from temp_xsinfo"), {}, Sql::Scratch);
    Sql::run(QStringLiteral("delete from gdinfo"), {}, Sql::Scratch);
}

Money PosLines::Amount(qint64 sl, Money dj, Money zk)
{
    // Worked out whole and rounded once, to the fen as Money::fen() rounds:
    // dj is in ten-thousandths of a yuan, zk in ten-thousandths of a percent.
    return Money::fenOfQuotient(__int128(dj.units()) * sl * zk.units(), __int128(100) * Money::Scale);
}
