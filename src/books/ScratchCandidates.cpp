/*
 * Works the templssp scratch table, where a document's candidate goods lines wait before they are
 * copied into it. An instance is scoped by a kind code (one of the five constants) and a computer
 * name, and every statement filters on or stores both, so one kind or machine never touches
 * another's rows. Lines are read into GoodsLine values, added, edited and removed by ID, summed
 * and checked for repeated serials. CopySelectedLines then moves them into a document and empties
 * the scope.
 */
#include "ScratchCandidates.h"
#include "ComputerName.h"
#include "DocumentMoney.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QSet>
#include <QSqlQuery>

const QString ScratchCandidates::StockIn = QStringLiteral("cgrk");
const QString ScratchCandidates::PurchaseReturn = QStringLiteral("cgth");
const QString ScratchCandidates::Transfer = QStringLiteral("kcdb");
const QString ScratchCandidates::Sales = QStringLiteral("xsck");
const QString ScratchCandidates::SalesReturn = QStringLiteral("xsth");

namespace {
// Reads columns by name to match the select * of selectSql. For every kind, jhj becomes the line's
// price.
GoodsLine lineFrom(const QSqlQuery& q)
{
    GoodsLine l;
    l.id = q.value(QStringLiteral("ID")).toLongLong();
    l.goods = {q.value(QStringLiteral("spmc")).toString(), q.value(QStringLiteral("xhgg")).toString(),
               q.value(QStringLiteral("ys")).toString()};
    l.dw = q.value(QStringLiteral("dw")).toString();
    l.cd = q.value(QStringLiteral("cd")).toString();
    l.price = Money::fromVariant(q.value(QStringLiteral("jhj")));
    l.sl = q.value(QStringLiteral("sl")).toLongLong();
    l.zje = Money::fromVariant(q.value(QStringLiteral("zje")));
    l.ch = q.value(QStringLiteral("ch")).toString();
    l.ck = q.value(QStringLiteral("ck")).toString();
    l.jsr = q.value(QStringLiteral("jsr")).toString();
    l.djh = q.value(QStringLiteral("djh")).toString();
    l.xsjlid = q.value(QStringLiteral("xsjlid")).toLongLong();
    return l;
}

// The leading space lets it follow "where" or "and". Its two parameters, kind then computer,
// always come last in the list.
const QString kMine = QStringLiteral(" xzlx = ? and jsjm = ?");
}

ScratchCandidates::ScratchCandidates(const QString& kind, const QString& computerName)
    : kind_(kind), computer_(computerName)
{
}

// An empty name falls back to this machine's name, which is read again on each call.
QString ScratchCandidates::computer() const { return computer_.isEmpty() ? ReadComputerName() : computer_; }

QString ScratchCandidates::selectSql() const
{
    return QStringLiteral("select * from templssp where") + kMine + QStringLiteral(" order by ID");
}

QVariantList ScratchCandidates::selectParams() const { return {kind_, computer()}; }

void ScratchCandidates::open(TADOQuery* q) const
{
    q->setSQL(selectSql(), selectParams());
    q->Open();
}

QList<GoodsLine> ScratchCandidates::lines() const
{
    QSqlQuery q = Sql::exec(selectSql(), selectParams(), Sql::Scratch);
    QList<GoodsLine> out;
    while (q.next())
        out << lineFrom(q);
    return out;
}

qint64 ScratchCandidates::count() const
{
    return Sql::count(QStringLiteral("select count(*) from templssp where") + kMine, selectParams(), Sql::Scratch);
}

Money ScratchCandidates::total(qint64 leaveOut) const
{
    // Sums in Money, skipping the line whose ID is leaveOut. With ID 4 at 10 and ID 7 at 25,
    // total(7) gives 10.
    Money t;
    for (const GoodsLine& l : lines())
        if (l.id != leaveOut)
            t += l.zje;
    return t;
}

qint64 ScratchCandidates::quantity(const GoodsKey& goods) const
{
    // Sums across every warehouse in scope, and coalesce gives 0 when there is no row.
    return Sql::scalar(QStringLiteral("select coalesce(sum(sl), 0) from templssp where spmc = ? and xhgg = ? and "
                                      "ys = ? and") + kMine,
                       {Sql::text(goods.spmc), Sql::text(goods.xhgg), Sql::text(goods.ys), kind_, computer()}, Sql::Scratch)
        .toLongLong();
}

qint64 ScratchCandidates::quantity(const GoodsKey& goods, const QString& ck) const
{
    // The warehouse goes through StoredText just as add stores it, so the comparison sees the same
    // form.
    return Sql::scalar(QStringLiteral("select coalesce(sum(sl), 0) from templssp where spmc = ? and xhgg = ? and "
                                      "ys = ? and ck = ? and") + kMine,
                       {Sql::text(goods.spmc), Sql::text(goods.xhgg), Sql::text(goods.ys), StoredText(ck), kind_, computer()}, Sql::Scratch)
        .toLongLong();
}

qint64 ScratchCandidates::add(const GoodsLine& l) const
{
    // Serials go through Sql::text and the other text fields through StoredText. Kind and computer
    // tag the row so later calls in this scope find it.
    QSqlQuery q = Sql::exec(QStringLiteral("insert into templssp (spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch, ck, jsr, "
                                           "djh, xsjlid, xzlx, jsjm) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                            {StoredText(l.goods.spmc), StoredText(l.goods.xhgg), StoredText(l.goods.ys), StoredText(l.dw),
                             StoredText(l.cd), l.price.toVariant(), l.sl, l.zje.toVariant(), Sql::text(l.ch), StoredText(l.ck),
                             StoredText(l.jsr), StoredText(l.djh), l.xsjlid, kind_, computer()},
                            Sql::Scratch);
    return q.lastInsertId().toLongLong();
}

void ScratchCandidates::update(qint64 id, Money price, qint64 quantity, const QString& serialText,
                               std::optional<Money> made) const
{
    // The name is read once so that both statements use the same computer.
    const QString who = computer();
    // Reads the row's price, quantity and amount as they were, within this scope, for
    // EditedLineAmount to work from.
    const QVariantList was = Sql::row(QStringLiteral("select jhj, sl, zje from templssp where ID = ? and") + kMine,
                                      {id, kind_, who}, Sql::Scratch);
    const Money amount = EditedLineAmount(was, price, quantity, made);
    Sql::exec(QStringLiteral("update templssp set jhj = ?, sl = ?, zje = ?, ch = ? where ID = ? and") + kMine,
              {price.toVariant(), quantity, amount.toVariant(), Sql::text(serialText), id, kind_, who}, Sql::Scratch);
}

void ScratchCandidates::remove(qint64 id) const
{
    // Because the scope is filtered as well, an ID from another kind or machine deletes nothing.
    Sql::exec(QStringLiteral("delete from templssp where ID = ? and") + kMine, {id, kind_, computer()}, Sql::Scratch);
}

void ScratchCandidates::clear() const
{
    Sql::exec(QStringLiteral("delete from templssp where") + kMine, selectParams(), Sql::Scratch);
}

QString ScratchCandidates::repeatedSerial() const
{
    // Gathers the serials of every line, so a serial repeated across two lines is caught as well
    // as one repeated within a line.
    QStringList all;
    for (const GoodsLine& l : lines())
        all << StockTables::SplitSerials(l.ch);
    return FirstRepeatedSerial(all);
}

int ScratchCandidates::CopySelectedLines(const std::function<void(const GoodsLine&)>& append) const
{
    const QList<GoodsLine> candidates = lines();
    // The lines go in together or not at all; the scratch rows go only once the
    // lines are safely in the document.
    DM->Transaction([&] {
        for (const GoodsLine& l : candidates)
            append(l);
    });
    clear();
    // The count is of the lines read before the copy.
    return int(candidates.size());
}

QString FirstRepeatedSerial(const QStringList& serials)
{
    QSet<QString> seen;
    // Entries are trimmed and compared by SerialKey, and blanks are skipped. The trimmed second
    // occurrence is returned: {"A1", " B2", "A1 "} gives "A1", and no repeat gives empty.
    for (const QString& raw : serials) {
        const QString s = TrimBlanks(raw);
        if (s.isEmpty())
            continue;
        const QString folded = SerialKey(s);
        if (seen.contains(folded))
            return s;
        seen.insert(folded);
    }
    return {};
}
