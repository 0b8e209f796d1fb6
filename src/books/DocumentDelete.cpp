#include "DocumentDelete.h"
#include "Clock.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "yldata.h"

namespace {
// The header's column of a field; empty when the kind's header has none.
QString columnOf(const DocumentKind& k, DocumentField f)
{
    for (const DocumentColumn& c : k.headerColumns)
        if (c.field == f)
            return c.name;
    return {};
}

// The condition that keeps a statement on the document's saved lines.
QString savedOnly(const DocumentKind& k)
{
    const QString stamp = k.savedStampColumn();
    return stamp.isEmpty() ? QString() : QStringLiteral(" and %1 <> ''").arg(stamp);
}

// The header as it is now: partner, warehouse and money (settlements made since
// included), and the date and second warehouse for a kind's own stock step.
struct SavedHeader {
    QString partner, warehouse;
    DocumentMoney money;
    QString date, target;
};

SavedHeader readHeader(const DocumentKind& k, const QString& number)
{
    QStringList columns;
    for (DocumentField f : {DocumentField::Partner, DocumentField::Warehouse, DocumentField::Mode,
                            DocumentField::Due, DocumentField::Paid, DocumentField::Outstanding,
                            DocumentField::Date, DocumentField::Target}) {
        const QString c = columnOf(k, f);
        columns << (c.isEmpty() ? QStringLiteral("''") : c);
    }
    const QVariantList row = Sql::row(QStringLiteral("select %1 from %2 where %3 = ?")
                                          .arg(columns.join(QStringLiteral(", ")), k.header, k.key),
                                      {Sql::text(number)});
    if (row.isEmpty())
        throw DbError(QStringLiteral("单据【") + number + QStringLiteral("】不存在！"));
    SavedHeader h{row[0].toString(), row[1].toString(),
                  {row[2].toString(), Money::fromVariant(row[3]), Money::fromVariant(row[4]), Money::fromVariant(row[5])},
                  row[6].toString(), row[7].toString()};
    // A header without amounts: they stand, settlements since included, in the combined list.
    if (k.summary && columnOf(k, DocumentField::Due).isEmpty()) {
        const std::optional<DocumentMoney> money = k.summary->Read(number);
        if (!money)
            throw DbError(QStringLiteral("单据【") + number + QStringLiteral("】的综合记录不存在！请检查。"));
        h.money = *money;
    }
    return h;
}

// Goods go back only into stock of their own kind: a line without serials of
// goods that carry serials since, or one with serials of goods whose stock has
// none, would leave them with stock of both kinds. Asked of every line that
// moves stock before anything moves.
void refuseMixedStock(const DocumentKind& k, const QList<DocumentLine>& lines)
{
    QList<const DocumentLine*> moving;
    QList<GoodsKey> goods;
    for (const DocumentLine& l : lines)
        if ((k.stock != StockDirection::None && l.sl != 0) || (k.postsDifference && l.difference() != 0)) {
            moving << &l;
            goods << l.goods;
        }
    const QList<StockTables::SerialStock> stock = StockTables::SerialStocks(goods);
    for (qsizetype i = 0; i < moving.size(); ++i) {
        const bool withSerials = !StockTables::SplitSerials(moving[i]->ch).isEmpty();
        if (const QString why = StockTables::MixedStockRefusal(goods[i], stock[i], withSerials); !why.isEmpty())
            throw DbError(why);
    }
}
}

QList<DocumentLine> DocumentDelete::Lines(const QString& number) const
{
    const DocumentKind& k = save_.kind();
    QList<DocumentLine> lines;
    for (const QVariantList& r : Sql::rows(QStringLiteral("select %1 from %2 where %3 = ?%4 order by ID")
                                               .arg(k.lineSelectList(), k.lines, k.lineKeyColumn(), savedOnly(k)),
                                           {Sql::text(number)}))
        lines << DocumentLine::FromRow(r);
    return lines;
}

void DocumentDelete::Delete(const QString& number) const
{
    DM->Transaction([&] { deleteInTransaction(number); });
}

void DocumentDelete::deleteInTransaction(const QString& number) const
{
    const DocumentKind& k = save_.kind();
    const DocumentRules& rules = save_.rules();
    const SavedHeader h = readHeader(k, number);
    const QString today = DateText(Clock::today());

    const QList<DocumentLine> lines = Lines(number);
    refuseMixedStock(k, lines);
    if (rules.linesUnbooked)
        rules.linesUnbooked(number, lines);
    for (const DocumentLine& l : lines) {
        const QStringList serials = StockTables::SplitSerials(l.ch);
        // A line that kept its stock's supplier gives its goods back to that supplier's stock.
        const QString supplier = k.lineSupplier.isEmpty() ? h.partner : l.supplier;
        if (k.stock == StockDirection::In) {
            for (const QString& s : serials)
                StockTables::RemoveSerial(l.goods, s, h.warehouse, supplier);
            StockTables::TakeWarehouseStock(l.goods, l.sl, h.warehouse, supplier, k.deleteRemovesEmptyRow);
            if (rules.goodsInReversed)
                rules.goodsInReversed(l);
            else
                StockTables::TakeGoodsTotal(l.goods, l.sl);
        } else if (k.stock == StockDirection::Out) {
            for (const QString& s : serials)
                StockTables::AddSerial(l.goods, l.cd, s, today, h.warehouse, supplier);
            StockTables::AddStock(l.goods, l.cd, l.dw, l.sl, h.warehouse, supplier);
            StockTables::AddGoodsQuantity(l.goods, l.sl);
        }
        if (rules.lineDeleted) {
            DocumentValues v;
            v.number = number;
            v.date = h.date;
            v.partner = h.partner;
            v.warehouse = h.warehouse;
            v.target = h.target;
            rules.lineDeleted(v, l);
        }
    }
    if (!k.journalMark.isEmpty())
        StockTables::RemoveJournalRows(k.journalMark, number);
    Sql::run(QStringLiteral("delete from %1 where %2 = ?%3").arg(k.lines, k.lineKeyColumn(), savedOnly(k)),
             {Sql::text(number)});
    if (k.summary)
        k.summary->Remove(number);
    if (k.records) {
        k.records->RemoveOf(number);
        if (k.dueDocuments)
            k.dueDocuments->Remove(k.dueType, number);
        k.partner->Subtract(k.ledger, h.partner, h.money);
    }
    Sql::run(QStringLiteral("delete from %1 where %2 = ?").arg(k.header, k.key), {Sql::text(number)});
}
