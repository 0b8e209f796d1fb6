#include "CheckBooks.h"
#include "DocumentNumbers.h"
#include "Money.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <optional>

namespace {

// A document kind that has lines. A line the save has stamped (its document date
// column filled) is a saved line; an unsaved line carries only the proposed number
// and number + computer name. `journal` is the goods-journal kind (spzhd.bj) the
// save writes one row of per line; empty when the document writes none.
struct DocumentKind {
    const char* name;
    const char* header;
    const char* key;
    const char* lines;
    const char* lineKey;
    const char* savedStamp;
    const char* journal;
};

constexpr DocumentKind kDocuments[] = {
    {"stock-in", "rkd", "rkid", "rkinfo", "rkid", "rkrq", "rk"},
    {"purchase return", "thd", "thid", "thinfo", "thid", "thrq", "tk"},
    {"sale", "xsd", "xsid", "xsinfo", "xsid", "xsrq", "xs"},
    {"sales return", "xsthd", "tsid", "xsthinfo", "tsid", "tsrq", "ts"},
    {"transfer", "dbd", "dbid", "dbinfo", "dbid", "dbrq", ""},
    {"stocktaking", "pdd", "pddh", "pddinfo", "pddh", "pdrq", ""},
    {"supplier price protection", "ghsjbd", "jbid", "ghsjbinfo", "djid", "kdrq", ""},
    {"supplier rebate", "ghsfld", "flid", "ghsflinfo", "djid", "kdrq", ""},
    {"customer price protection", "khjbd", "jbid", "khjbinfo", "djid", "kdrq", ""},
    {"customer rebate", "khfld", "flid", "khflinfo", "djid", "kdrq", ""},
};

// One side of a partner ledger: the ledger's triple (due, settled, outstanding) is
// the sum of the money documents that post to it, and what was settled is the
// sum of the money records. The documents and the ledger name the triple alike.
struct LedgerSide {
    const char* name;
    const char* ledger;
    const char* ledgerPartner;
    const char* due;
    const char* settled;
    const char* outstanding;
    const char* documents;       // one row per money document, with the same triple
    const char* documentKey;
    const char* documentPartner;
    const char* records;         // one row per payment, receipt or refund
    const char* recordDocument;
    const char* recordPartner;
    const char* recordAmount;
};

constexpr LedgerSide kLedgers[] = {
    {"supplier payable", "ghsyfyt", "ghs", "yfje", "yf", "wfje",
     "rkd", "rkid", "ghs", "ghsyfkinfo", "rkid", "ghs", "fkje"},
    // purchase returns, supplier price protection and rebates all post through ghsytk
    {"supplier refund", "ghsyfyt", "ghs", "ytje", "yt", "wtje",
     "ghsytk", "djid", "ghs", "ghsytkinfo", "djid", "ghs", "tkje"},
    {"customer receivable", "khysyf", "kh", "ysje", "ys", "wsje",
     "xsd", "xsid", "kh", "khyskinfo", "xsid", "kh", "skje"},
    // sales returns, customer price protection and rebates all post through khyfk
    {"customer payable", "khysyf", "kh", "yfje", "yf", "wfje",
     "khyfk", "djid", "kh", "khyfkinfo", "djid", "kh", "fkje"},
};

// A document header that keeps the amounts of its money document a second time.
struct Twin {
    const char* name;
    const char* header;
    const char* key;
    const char* partner;
    const char* side;        // the ledger side (kLedgers.name) whose documents hold the other copy
    const char* kindText;    // the documents' djlx of this kind
    const char* headerKind;  // the header rows of this kind (their djlx); nullptr: every row
    const char* headerMode;  // the header's mode column, compared with the document's; nullptr: not compared
    const char* documentMode;
};

constexpr Twin kTwins[] = {
    {"purchase return", "thd", "thid", "ghs", "supplier refund", "退货单", nullptr, nullptr, nullptr},
    {"sales return", "xsthd", "tsid", "kh", "customer payable", "退货单", nullptr, "fkfs", "fkfs"},
    // The combined lists of price protection and rebates carry the due rows' mode and amounts.
    {"supplier price protection list", "ghsjbfldtemp", "djid", "ghsmc", "supplier refund", "价保单", "价保", "tkfs", "tkfs"},
    {"supplier rebate list", "ghsjbfldtemp", "djid", "ghsmc", "supplier refund", "返利单", "返利", "tkfs", "tkfs"},
    {"customer price protection list", "khjbfldtemp", "djid", "khmc", "customer payable", "价保单", "价保", "fkfs", "fkfs"},
    {"customer rebate list", "khjbfldtemp", "djid", "khmc", "customer payable", "返利单", "返利", "fkfs", "fkfs"},
};

// A header without amounts and its row in a list that keeps them: one for one.
struct Companion {
    const char* name;
    const char* header;
    const char* key;
    const char* list;
    const char* listKey;
    const char* listKind;    // the list rows of this header's kind (their djlx)
};

constexpr Companion kCompanions[] = {
    {"supplier price protection", "ghsjbd", "jbid", "ghsjbfldtemp", "djid", "价保"},
    {"supplier rebate", "ghsfld", "flid", "ghsjbfldtemp", "djid", "返利"},
    {"customer price protection", "khjbd", "jbid", "khjbfldtemp", "djid", "价保"},
    {"customer rebate", "khfld", "flid", "khjbfldtemp", "djid", "返利"},
};

// A number counter of baseset and the tables numbered on it.
struct Counter {
    const char* prefix;
    QList<QPair<const char*, const char*>> tables;
};

const QList<Counter>& counters()
{
    static const QList<Counter> c = {
        {"RK", {{"rkd", "rkid"}}},
        {"FK", {{"ghsyfkinfo", "fkid"}, {"khyfkinfo", "fkid"}}},
        {"TH", {{"thd", "thid"}}},
        {"TK", {{"ghsytkinfo", "tkid"}}},
        {"XS", {{"xsd", "xsid"}}},
        {"SK", {{"khyskinfo", "skid"}}},
        {"TS", {{"xsthd", "tsid"}}},
        {"DB", {{"dbd", "dbid"}}},
        {"PD", {{"pdd", "pddh"}}},
        {"WX", {{"wxd", "wxdh"}}},
        {"GJB", {{"ghsjbd", "jbid"}}},
        {"GFL", {{"ghsfld", "flid"}}},
        {"KJB", {{"khjbd", "jbid"}}},
        {"KFL", {{"khfld", "flid"}}},
    };
    return c;
}

constexpr int kShown = 20;   // problems shown per check; the rest are counted

QString L(const char* s) { return QString::fromLatin1(s); }
// Money compared exactly: ten-thousandths as whole numbers.
QString units(const QString& column) { return QStringLiteral("cast(round(%1 * 10000) as integer)").arg(column); }
QString money(const QVariant& units) { return Money::fromUnits(units.toLongLong()).text(); }

// Runs a query whose rows are problems and appends each, formatted by `text`.
template <class Format>
void collect(QStringList& out, const QString& sql, Format text, const QVariantList& params = {})
{
    QSqlQuery q = Sql::exec(sql, params);
    int n = 0;
    while (q.next()) {
        if (n++ < kShown)
            out << text(q);
    }
    if (n > kShown)
        out << QStringLiteral("  … and %1 more of the same").arg(n - kShown);
}

QString goods(const QSqlQuery& q, int first)
{
    return q.value(first).toString() + u'/' + q.value(first + 1).toString() + u'/' + q.value(first + 2).toString();
}

void checkStock(QStringList& out)
{
    collect(out,
            QStringLiteral("select g.pp, g.xh, g.ys, g.kcsl, coalesce(s.total, 0) from kcxx g "
                           "left join (select spmc, xhgg, ys, sum(rksl) as total from sprkinfo group by spmc, xhgg, ys) s "
                           "on s.spmc = g.pp and s.xhgg = g.xh and s.ys = g.ys "
                           "where g.kcsl <> coalesce(s.total, 0) "
                           "union all "
                           "select s.spmc, s.xhgg, s.ys, null, sum(s.rksl) from sprkinfo s "
                           "where not exists (select 1 from kcxx g where g.pp = s.spmc and g.xh = s.xhgg and g.ys = s.ys) "
                           "group by s.spmc, s.xhgg, s.ys having sum(s.rksl) <> 0"),
            [](const QSqlQuery& q) {
                return q.value(3).isNull()
                           ? QStringLiteral("stock: %1 is not in kcxx but its sprkinfo rows hold %2")
                                 .arg(goods(q, 0), q.value(4).toString())
                           : QStringLiteral("stock: %1 kcxx.kcsl %2 but its sprkinfo rows sum to %3")
                                 .arg(goods(q, 0), q.value(3).toString(), q.value(4).toString());
            });
}

// Goods with serials are those the books count phone by phone
// (StockTables::CarriesSerials: a serial in stock or a journal line that carried
// serials); their every stock row is counted in phones.
void checkSerials(QStringList& out)
{
    collect(out,
            QStringLiteral(
                "with serial_goods as (%1), "
                "in_stock as (select spmc, xhgg, ys, ck, ghs, count(*) as n from spch group by spmc, xhgg, ys, ck, ghs) "
                "select r.spmc, r.xhgg, r.ys, r.ck, r.ghs, r.rksl, coalesce(c.n, 0) from sprkinfo r "
                "left join in_stock c on c.spmc = r.spmc and c.xhgg = r.xhgg and c.ys = r.ys and c.ck = r.ck "
                "                    and c.ghs = r.ghs "
                "where (r.spmc, r.xhgg, r.ys) in (select spmc, xhgg, ys from serial_goods) and r.rksl <> coalesce(c.n, 0) "
                "union all "
                "select c.spmc, c.xhgg, c.ys, c.ck, c.ghs, null, c.n from in_stock c where not exists "
                "(select 1 from sprkinfo r where r.spmc = c.spmc and r.xhgg = c.xhgg and r.ys = c.ys and r.ck = c.ck "
                " and r.ghs = c.ghs)")
                .arg(StockTables::SerialGoods()),
            [](const QSqlQuery& q) {
                return QStringLiteral("serials: %1 in warehouse %2 from supplier %3: sprkinfo.rksl %4, serials in stock %5")
                    .arg(goods(q, 0), q.value(3).toString(), q.value(4).toString(),
                         q.value(5).isNull() ? QStringLiteral("(no row)") : q.value(5).toString(), q.value(6).toString());
            });
}

// No phone is in stock twice: no two serials in stock are the same serial
// (SerialKey).
void checkSameSerials(QStringList& out)
{
    QHash<QString, QString> seen;   // key -> serial
    int shown = 0;
    QSqlQuery q = Sql::exec(QStringLiteral("select ch from spch order by ID"));
    while (q.next()) {
        const QString serial = q.value(0).toString();
        const QString key = SerialKey(serial);
        const auto it = seen.constFind(key);
        if (it == seen.cend())
            seen.insert(key, serial);
        else if (shown++ < kShown)
            out << QStringLiteral("serials: %1 and %2 in stock are the same serial").arg(*it, serial);
    }
    if (shown > kShown)
        out << QStringLiteral("  … and %1 more of the same").arg(shown - kShown);
}

// Problems of one kind, the first kShown of them shown and the rest counted.
class Shown {
public:
    void add(const QString& text)
    {
        if (n_++ < kShown)
            texts_ << text;
    }
    void appendTo(QStringList& out) const
    {
        out << texts_;
        if (n_ > kShown)
            out << QStringLiteral("  … and %1 more of the same").arg(n_ - kShown);
    }

private:
    QStringList texts_;
    int n_ = 0;
};

// Each line table and the journal of a kind are read once: their rows counted
// per number, then matched with the documents both ways. (A count per document
// would walk the kind's whole journal again for each document where the planner
// picks the index on the kind.)
void checkDocuments(QStringList& out)
{
    for (const DocumentKind& k : kDocuments) {
        const QString name = L(k.name), header = L(k.header), key = L(k.key), lines = L(k.lines),
                      lineKey = L(k.lineKey), stamp = L(k.savedStamp), journal = L(k.journal);
        const bool journaled = !journal.isEmpty();
        QSqlQuery q = Sql::exec(
            QStringLiteral("with l as (select %1 as k, count(*) as n from %2 where %3 <> '' group by %1), "
                           "j as (select djh as k, count(*) as n from spzhd where ? and bj = ? group by djh) "
                           "select 1, h.%4, coalesce(l.n, 0), coalesce(j.n, 0) from %5 h "
                           "left join l on l.k = h.%4 left join j on j.k = h.%4 "
                           "where l.n is null or (? and l.n <> coalesce(j.n, 0)) "
                           "union all select 2, l.k, l.n, 0 from l where not exists (select 1 from %5 h where h.%4 = l.k) "
                           "union all select 3, j.k, 0, j.n from j where not exists (select 1 from %5 h where h.%4 = j.k)")
                .arg(lineKey, lines, stamp, key, header),
            {journaled ? 1 : 0, journal, journaled ? 1 : 0});
        Shown orphanLines, documents, orphanJournal;
        while (q.next()) {
            const QString number = q.value(1).toString();
            switch (q.value(0).toInt()) {
            case 1:
                documents.add(q.value(2).toLongLong() == 0
                                  ? QStringLiteral("%1: document %2 has no saved lines").arg(name, number)
                                  : QStringLiteral("%1: document %2 has %3 saved lines but %4 journal rows")
                                        .arg(name, number, q.value(2).toString(), q.value(3).toString()));
                break;
            case 2:
                for (const QVariantList& r :
                     Sql::rows(QStringLiteral("select ID from %1 where %2 = ? and %3 <> '' order by ID").arg(lines, lineKey, stamp),
                               {number}))
                    orphanLines.add(QStringLiteral("%1: saved line %2.ID %3 of number %4 has no document")
                                        .arg(name, lines, r[0].toString(), number));
                break;
            default:
                for (const QVariantList& r :
                     Sql::rows(QStringLiteral("select ID from spzhd where bj = ? and djh = ? order by ID"), {journal, number}))
                    orphanJournal.add(QStringLiteral("%1: journal row spzhd.ID %2 of number %3 has no document")
                                          .arg(name, r[0].toString(), number));
            }
        }
        orphanLines.appendTo(out);
        documents.appendTo(out);
        orphanJournal.appendTo(out);
    }
}

void checkLedgers(QStringList& out)
{
    for (const LedgerSide& s : kLedgers) {
        const QString name = L(s.name), docs = L(s.documents), key = L(s.documentKey), partner = L(s.documentPartner),
                      due = L(s.due), settled = L(s.settled), outstanding = L(s.outstanding), records = L(s.records),
                      recDoc = L(s.recordDocument), recPartner = L(s.recordPartner), amount = L(s.recordAmount),
                      ledger = L(s.ledger), ledgerPartner = L(s.ledgerPartner);

        // Each document: due = settled + outstanding, settled = its records.
        collect(out,
                QStringLiteral("select d.%1, %2, %3, %4, coalesce(r.paid, 0) from %8 d "
                               "left join (select %7 as k, sum(%5) as paid from %6 group by %7) r on r.k = d.%1 "
                               "where %2 <> %3 + %4 or %3 <> coalesce(r.paid, 0)")
                    .arg(key, units("d." + due), units("d." + settled), units("d." + outstanding), units(amount),
                         records, recDoc, docs),
                [&](const QSqlQuery& q) {
                    return QStringLiteral("%1: document %2 due %3, settled %4, outstanding %5, its records sum to %6")
                        .arg(name, q.value(0).toString(), money(q.value(1)), money(q.value(2)), money(q.value(3)),
                             money(q.value(4)));
                });
        collect(out,
                QStringLiteral("select r.rowid, r.%1, %2 from %3 r where not exists (select 1 from %4 d where d.%5 = r.%1)")
                    .arg(recDoc, units("r." + amount), records, docs, key),
                [&](const QSqlQuery& q) {
                    return QStringLiteral("%1: record %2 row %3 of %4 belongs to no document %5")
                        .arg(name, records, q.value(0).toString(), money(q.value(2)), q.value(1).toString());
                });
        collect(out,
                QStringLiteral("select r.rowid, r.%1, r.%2, d.%3 from %4 r join %5 d on d.%6 = r.%1 where r.%2 <> d.%3")
                    .arg(recDoc, recPartner, partner, records, docs, key),
                [&](const QSqlQuery& q) {
                    return QStringLiteral("%1: record %2 row %3 of document %4 names partner %5, the document %6")
                        .arg(name, records, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString());
                });

        // Each partner: the ledger's triple is its documents' sums and its records' sum.
        collect(out,
                QStringLiteral(
                    "with p as (select %1 as who from %2 union select %3 from %4 union select %5 from %6), "
                    "d as (select %3 as who, sum(%7) as due, sum(%8) as outstanding from %4 group by %3), "
                    "r as (select %5 as who, sum(%9) as paid from %6 group by %5) "
                    "select p.who, l.%1 is not null, coalesce(%10, 0), coalesce(%11, 0), coalesce(%12, 0), "
                    "       coalesce(d.due, 0), coalesce(r.paid, 0), coalesce(d.outstanding, 0) "
                    "from p left join %2 l on l.%1 = p.who left join d on d.who = p.who left join r on r.who = p.who "
                    "where coalesce(%10, 0) <> coalesce(d.due, 0) or coalesce(%11, 0) <> coalesce(r.paid, 0) "
                    "   or coalesce(%12, 0) <> coalesce(d.outstanding, 0)")
                    .arg(ledgerPartner, ledger, partner, docs, recPartner, records, units(due), units(outstanding),
                         units(amount))
                    .arg(units("l." + due), units("l." + settled), units("l." + outstanding)),
                [&](const QSqlQuery& q) {
                    return QStringLiteral("%1: partner %2 ledger %3 due %4 / settled %5 / outstanding %6; "
                                          "documents due %7, records %8, documents outstanding %9")
                        .arg(name, q.value(0).toString(),
                             q.value(1).toBool() ? QStringLiteral("row") : QStringLiteral("(no row)"),
                             money(q.value(2)), money(q.value(3)), money(q.value(4)), money(q.value(5)),
                             money(q.value(6)), money(q.value(7)));
                });
    }

    for (const Twin& t : kTwins) {
        const LedgerSide* side = nullptr;
        for (const LedgerSide& s : kLedgers)
            if (qstrcmp(s.name, t.side) == 0)
                side = &s;
        Q_ASSERT(side);
        const QString name = L(t.name), header = L(t.header), key = L(t.key), partner = L(t.partner),
                      docs = L(side->documents), docKey = L(side->documentKey), docPartner = L(side->documentPartner);
        const QString kind = QString::fromUtf8(t.kindText);
        QStringList differ;
        for (const char* c : {side->due, side->settled, side->outstanding})
            differ << QStringLiteral("%1 <> %2").arg(units("h." + L(c)), units("d." + L(c)));
        if (t.headerMode)
            differ << QStringLiteral("h.%1 <> d.%2").arg(L(t.headerMode), L(t.documentMode));
        QVariantList params{kind, kind};
        QString ofKind, existsOfKind;
        if (t.headerKind) {
            ofKind = QStringLiteral("h.djlx = ? and ");
            existsOfKind = QStringLiteral(" and h.djlx = ?");
            params = {QString::fromUtf8(t.headerKind), kind, kind, QString::fromUtf8(t.headerKind)};
        }
        collect(out,
                QStringLiteral("select h.%1, d.%2 is null from %3 h left join %4 d on d.%2 = h.%1 "
                               "where %8(d.%2 is null or d.djlx <> ? or h.%5 <> d.%6 or %7) "
                               "union all select d.%2, 2 from %4 d where d.djlx = ? and not exists "
                               "(select 1 from %3 h where h.%1 = d.%2%9)")
                    .arg(key, docKey, header, docs, partner, docPartner, differ.join(QStringLiteral(" or ")), ofKind,
                         existsOfKind),
                [&](const QSqlQuery& q) {
                    const int what = q.value(1).toInt();
                    return what == 1   ? QStringLiteral("%1: document %2 has no %3 row").arg(name, q.value(0).toString(), docs)
                           : what == 2 ? QStringLiteral("%1: %2 row %3 has no %4 document").arg(name, docs, q.value(0).toString(), header)
                                       : QStringLiteral("%1: document %2 and its %3 row differ in kind, partner or amounts")
                                             .arg(name, q.value(0).toString(), docs);
                },
                params);
    }

    for (const Companion& c : kCompanions) {
        const QString name = L(c.name), header = L(c.header), key = L(c.key), list = L(c.list),
                      listKey = L(c.listKey), kind = QString::fromUtf8(c.listKind);
        collect(out,
                QStringLiteral("select h.%1, 1 from %2 h where not exists (select 1 from %3 l where l.%4 = h.%1 "
                               "and l.djlx = ?) "
                               "union all select l.%4, 2 from %3 l where l.djlx = ? and not exists "
                               "(select 1 from %2 h where h.%1 = l.%4)")
                    .arg(key, header, list, listKey),
                [&](const QSqlQuery& q) {
                    return q.value(1).toInt() == 1
                               ? QStringLiteral("%1: document %2 has no %3 row").arg(name, q.value(0).toString(), list)
                               : QStringLiteral("%1: %2 row %3 has no %4 document")
                                     .arg(name, list, q.value(0).toString(), header);
                },
                {kind, kind});
    }
}

// What a sale sold stays accounted for: per sale and goods, the saved lines'
// quantity and amount are what its sales records still hold plus what saved
// returns took back from them; a record's serials are as many as its quantity;
// a sale's sold serials (xsspinfo) are the serials its records hold.
void checkSalesRecords(QStringList& out)
{
    // One pass: every saved line, record and returned line of a sale and goods
    // adds its quantity and amount to its own column, summed per sale and goods.
    collect(out,
            QStringLiteral(
                "select g.xsid, g.spmc, g.xhgg, g.ys, g.sold, g.rest, g.back, g.soldAmount, g.restAmount, g.backAmount "
                "from (select xsid, spmc, xhgg, ys, sum(sold) as sold, sum(rest) as rest, sum(back) as back, "
                "             sum(soldAmount) as soldAmount, sum(restAmount) as restAmount, sum(backAmount) as backAmount "
                "      from (select xsid, spmc, xhgg, ys, sl as sold, 0 as rest, 0 as back, %1 as soldAmount, "
                "                   0 as restAmount, 0 as backAmount from xsinfo where xsrq <> '' "
                "            union all select xsid, spmc, xhgg, ys, 0, sl, 0, 0, %1, 0 from xsjl "
                "            union all select x.xsid, x.spmc, x.xhgg, x.ys, 0, 0, t.sl, 0, 0, %2 from xsthinfo t "
                "                      join xsjl x on x.ID = t.xsjlid where t.tsrq <> '') "
                "      group by xsid, spmc, xhgg, ys) g "
                "join xsd d on d.xsid = g.xsid "
                "where g.sold <> g.rest + g.back or g.soldAmount <> g.restAmount + g.backAmount")
                .arg(units("zje"), units("t.zje")),
            [](const QSqlQuery& q) {
                return QStringLiteral("sales records: sale %1 goods %2 sold %3 for %4, records hold %5 for %6, "
                                      "returns took %7 for %8")
                    .arg(q.value(0).toString(), goods(q, 1), q.value(4).toString(), money(q.value(7)),
                         q.value(5).toString(), money(q.value(8)), q.value(6).toString(), money(q.value(9)));
            });
    collect(out,
            QStringLiteral("select ID, xsid, sl, length(ch) - length(replace(ch, char(10), '')) + 1 as n from xsjl "
                           "where ch <> '' and n <> sl"),
            [](const QSqlQuery& q) {
                return QStringLiteral("sales records: xsjl.ID %1 of sale %2 holds %3 serials for a quantity of %4")
                    .arg(q.value(0).toString(), q.value(1).toString(), q.value(3).toString(), q.value(2).toString());
            });
    // The sold serials of a sale are the serials its records still hold: a return
    // takes a phone off both, deleting the return puts it back on both.
    QMap<QString, QHash<QString, QString>> held, sold;   // sale -> folded serial -> serial
    // Only sales with their document count: the serials alone are no sale.
    QSqlQuery q = Sql::exec(QStringLiteral("select x.xsid, x.ch from xsjl x join xsd d on d.xsid = x.xsid where x.ch <> ''"));
    while (q.next())
        for (QString s : q.value(1).toString().split(u'\n')) {
            s = s.trimmed();
            if (!s.isEmpty())
                held[q.value(0).toString().toCaseFolded()].insert(SerialKey(s), s);
        }
    q = Sql::exec(QStringLiteral("select s.xsid, s.ch from xsspinfo s join xsd d on d.xsid = s.xsid"));
    while (q.next())
        sold[q.value(0).toString().toCaseFolded()].insert(SerialKey(q.value(1).toString()),
                                                          q.value(1).toString().trimmed());
    int shown = 0;
    auto report = [&](const QString& text) {
        if (shown++ < kShown)
            out << text;
    };
    for (auto sale = sold.cbegin(); sale != sold.cend(); ++sale) {
        const QHash<QString, QString> itsRecords = held.value(sale.key());
        for (auto s = sale->cbegin(); s != sale->cend(); ++s)
            if (!itsRecords.contains(s.key()))
                report(QStringLiteral("sold serials: %1 of sale %2 is in none of its sales records").arg(*s, sale.key()));
    }
    for (auto sale = held.cbegin(); sale != held.cend(); ++sale) {
        const QHash<QString, QString> itsSold = sold.value(sale.key());
        for (auto s = sale->cbegin(); s != sale->cend(); ++s)
            if (!itsSold.contains(s.key()))
                report(QStringLiteral("sales records: %1 of sale %2 is not among its sold serials").arg(*s, sale.key()));
    }
    if (shown > kShown)
        out << QStringLiteral("  … and %1 more of the same").arg(shown - kShown);
}

// A counter only moves forward: it is never below a number its tables hold, so
// no proposal runs into a stored number. FK numbers two tables as one series:
// no number is carried by both.
void checkCounters(QStringList& out)
{
    for (const Counter& c : counters()) {
        const QString prefix = L(c.prefix);
        const qint64 counter =
            Sql::scalar(QStringLiteral("select %1_Max from baseset limit 1").arg(prefix)).toLongLong();
        for (const auto& [table, key] : c.tables) {
            // The numbers have one width, so the highest text is the highest number.
            const QVariant top = Sql::scalar(QStringLiteral("select max(%1) from %2").arg(L(key), L(table)));
            if (!top.isNull() && DocumentNumberDigits(prefix, top.toString()) > counter)
                out << QStringLiteral("counter %1_Max %2 is behind %3, which holds %4")
                           .arg(prefix).arg(counter).arg(L(table), top.toString());
        }
        for (qsizetype i = 0; i < c.tables.size(); ++i)
            for (qsizetype j = i + 1; j < c.tables.size(); ++j) {
                const auto& [a, ka] = c.tables[i];
                const auto& [b, kb] = c.tables[j];
                for (const QVariantList& r :
                     Sql::rows(QStringLiteral("select a.%1 from %2 a join %3 b on a.%1 = b.%4")
                                   .arg(L(ka), L(a), L(b), L(kb))))
                    out << QStringLiteral("number %1 is in both %2 and %3").arg(r[0].toString(), L(a), L(b));
            }
    }
}

} // namespace

QStringList CheckBooks()
{
    QStringList out;
    checkStock(out);
    checkSerials(out);
    checkSameSerials(out);
    checkDocuments(out);
    checkLedgers(out);
    checkSalesRecords(out);
    checkCounters(out);
    return out;
}
