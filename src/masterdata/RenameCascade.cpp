#include "RenameCascade.h"

#include "EntryOrder.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <algorithm>

namespace RenameCascade {
namespace {

// What a statement writes besides matching the old key.
enum class Sets {
    Column,    // column := new name, where column = old name
    StaffPay,  // gh := new number, xm := new name, zw := new post, where xm = old name
    Ledger,    // column := new name and the contact copies lxr, dh, yhzh
    GoodsA,    // spmc, xhgg, ys := new triple, dw := unit, cd := origin, where the old triple
    GoodsB,    // the triple and dw (the table has no origin)
    GoodsC,    // the triple and cd (the table has no unit)
    GoodsD,    // the triple only
};

struct Statement {
    Master master;
    const char* table;
    const char* column;   // the name column; unused by the goods and pay statements
    Sets sets;
};

// Every statement of every rename, in the order each master runs them.
constexpr Statement kStatements[] = {
    {Master::Warehouse, "dbd", "dcck", Sets::Column},
    {Master::Warehouse, "dbd", "drck", Sets::Column},
    {Master::Warehouse, "dbinfo", "dcck", Sets::Column},
    {Master::Warehouse, "pdd", "pdck", Sets::Column},
    {Master::Warehouse, "pddinfo", "pdck", Sets::Column},
    {Master::Warehouse, "rkd", "shck", Sets::Column},
    {Master::Warehouse, "rkinfo", "ck", Sets::Column},
    {Master::Warehouse, "spch", "ck", Sets::Column},
    {Master::Warehouse, "sprkinfo", "ck", Sets::Column},
    {Master::Warehouse, "spzhd", "ck", Sets::Column},
    {Master::Warehouse, "templssp", "ck", Sets::Column},
    {Master::Warehouse, "tempygb", "ck", Sets::Column},
    {Master::Warehouse, "thd", "thck", Sets::Column},
    {Master::Warehouse, "thinfo", "ck", Sets::Column},
    {Master::Warehouse, "wxd", "chck", Sets::Column},
    {Master::Warehouse, "xsd", "chck", Sets::Column},
    {Master::Warehouse, "xsinfo", "chck", Sets::Column},
    {Master::Warehouse, "xsjl", "chck", Sets::Column},
    {Master::Warehouse, "xsspinfo", "chck", Sets::Column},
    {Master::Warehouse, "xsthd", "shck", Sets::Column},
    {Master::Warehouse, "xsthinfo", "chck", Sets::Column},
    {Master::Warehouse, "xsthinfo", "shck", Sets::Column},
    {Master::Warehouse, "ygz_tc_info", "chck", Sets::Column},

    {Master::Staff, "dbd", "jsr", Sets::Column},
    {Master::Staff, "dbinfo", "jsr", Sets::Column},
    {Master::Staff, "ghsfld", "jsr", Sets::Column},
    {Master::Staff, "ghsflinfo", "jsr", Sets::Column},
    {Master::Staff, "ghsjbd", "jsr", Sets::Column},
    {Master::Staff, "ghsjbfldtemp", "jsr", Sets::Column},
    {Master::Staff, "ghsjbinfo", "jsr", Sets::Column},
    {Master::Staff, "ghsyfkinfo", "jsr", Sets::Column},
    {Master::Staff, "ghsytk", "jsr", Sets::Column},
    {Master::Staff, "ghsytkinfo", "jsr", Sets::Column},
    {Master::Staff, "khfld", "jsr", Sets::Column},
    {Master::Staff, "khflinfo", "jsr", Sets::Column},
    {Master::Staff, "khjbd", "jsr", Sets::Column},
    {Master::Staff, "khjbfldtemp", "jsr", Sets::Column},
    {Master::Staff, "khjbinfo", "jsr", Sets::Column},
    {Master::Staff, "khyfk", "jsr", Sets::Column},
    {Master::Staff, "khyfkinfo", "jsr", Sets::Column},
    {Master::Staff, "khyskinfo", "jsr", Sets::Column},
    {Master::Staff, "pdd", "pdr", Sets::Column},
    {Master::Staff, "pddinfo", "pdr", Sets::Column},
    {Master::Staff, "rkd", "jsr", Sets::Column},
    {Master::Staff, "rkinfo", "jsr", Sets::Column},
    {Master::Staff, "spzhd", "jsr", Sets::Column},
    {Master::Staff, "templssp", "jsr", Sets::Column},
    {Master::Staff, "tempygb", "jsr", Sets::Column},
    {Master::Staff, "thd", "jsr", Sets::Column},
    {Master::Staff, "thinfo", "jsr", Sets::Column},
    {Master::Staff, "wxd", "sxjsr", Sets::Column},
    {Master::Staff, "wxd", "gmjsr", Sets::Column},
    {Master::Staff, "wxd", "qjjsr", Sets::Column},
    {Master::Staff, "wxdinfo", "wxr", Sets::Column},
    {Master::Staff, "xsd", "jsr", Sets::Column},
    {Master::Staff, "xsinfo", "jsr", Sets::Column},
    {Master::Staff, "xsjl", "jsr", Sets::Column},
    {Master::Staff, "xsspinfo", "jsr", Sets::Column},
    {Master::Staff, "xsthd", "jsr", Sets::Column},
    {Master::Staff, "xsthinfo", "gmjsr", Sets::Column},
    {Master::Staff, "xsthinfo", "thjsr", Sets::Column},
    {Master::Staff, "ygz_info", nullptr, Sets::StaffPay},
    {Master::Staff, "ygz_jc_info", nullptr, Sets::StaffPay},
    {Master::Staff, "ygz_tc_info", "jsr", Sets::Column},

    {Master::Goods, "dbinfo", nullptr, Sets::GoodsA},
    {Master::Goods, "ghsflinfo", nullptr, Sets::GoodsB},
    {Master::Goods, "ghsjbinfo", nullptr, Sets::GoodsA},
    {Master::Goods, "khflinfo", nullptr, Sets::GoodsB},
    {Master::Goods, "khjbinfo", nullptr, Sets::GoodsA},
    {Master::Goods, "pddinfo", nullptr, Sets::GoodsB},
    {Master::Goods, "rkinfo", nullptr, Sets::GoodsA},
    {Master::Goods, "spch", nullptr, Sets::GoodsC},
    {Master::Goods, "sprkinfo", nullptr, Sets::GoodsA},
    {Master::Goods, "spzhd", nullptr, Sets::GoodsA},
    {Master::Goods, "thinfo", nullptr, Sets::GoodsA},
    {Master::Goods, "wxd", nullptr, Sets::GoodsD},
    {Master::Goods, "xsinfo", nullptr, Sets::GoodsA},
    {Master::Goods, "xsjl", nullptr, Sets::GoodsA},
    {Master::Goods, "xsspinfo", nullptr, Sets::GoodsD},
    {Master::Goods, "xsthinfo", nullptr, Sets::GoodsA},
    {Master::Goods, "ygz_tc_info", nullptr, Sets::GoodsD},

    {Master::Customer, "khfld", "khmc", Sets::Column},
    {Master::Customer, "khflinfo", "khmc", Sets::Column},
    {Master::Customer, "khjbd", "khmc", Sets::Column},
    {Master::Customer, "khjbfldtemp", "khmc", Sets::Column},
    {Master::Customer, "khjbinfo", "khmc", Sets::Column},
    {Master::Customer, "khyfk", "kh", Sets::Column},
    {Master::Customer, "khyfkinfo", "kh", Sets::Column},
    {Master::Customer, "khysyf", "kh", Sets::Ledger},
    {Master::Customer, "khyskinfo", "kh", Sets::Column},
    {Master::Customer, "spzhd", "kh", Sets::Column},
    {Master::Customer, "tempygb", "kh", Sets::Column},
    {Master::Customer, "wxd", "kh", Sets::Column},
    {Master::Customer, "xsd", "kh", Sets::Column},
    {Master::Customer, "xsinfo", "kh", Sets::Column},
    {Master::Customer, "xsspinfo", "kh", Sets::Column},
    {Master::Customer, "xsjl", "kh", Sets::Column},
    {Master::Customer, "xsthd", "kh", Sets::Column},
    {Master::Customer, "xsthinfo", "kh", Sets::Column},
    {Master::Customer, "ygz_tc_info", "kh", Sets::Column},

    {Master::Supplier, "ghsfld", "ghsmc", Sets::Column},
    {Master::Supplier, "ghsflinfo", "ghsmc", Sets::Column},
    {Master::Supplier, "ghsjbd", "ghsmc", Sets::Column},
    {Master::Supplier, "ghsjbfldtemp", "ghsmc", Sets::Column},
    {Master::Supplier, "ghsjbinfo", "ghsmc", Sets::Column},
    {Master::Supplier, "ghsyfyt", "ghs", Sets::Ledger},
    {Master::Supplier, "ghsyfkinfo", "ghs", Sets::Column},
    {Master::Supplier, "pddinfo", "ghs", Sets::Column},
    {Master::Supplier, "ghsytk", "ghs", Sets::Column},
    {Master::Supplier, "ghsytkinfo", "ghs", Sets::Column},
    {Master::Supplier, "rkd", "ghs", Sets::Column},
    {Master::Supplier, "rkinfo", "ghs", Sets::Column},
    {Master::Supplier, "spch", "ghs", Sets::Column},
    {Master::Supplier, "sprkinfo", "ghs", Sets::Column},
    {Master::Supplier, "spzhd", "ghs", Sets::Column},
    {Master::Supplier, "thd", "ghs", Sets::Column},
    {Master::Supplier, "thinfo", "ghs", Sets::Column},
    {Master::Supplier, "xsinfo", "ghs", Sets::Column},
    {Master::Supplier, "xsjl", "ghs", Sets::Column},
    {Master::Supplier, "xsthinfo", "ghs", Sets::Column},
};

// The names the counter keeps in temp.db for a sale on its screen or held: its
// lines' goods, supplier and salesperson, a held sale's customer, warehouse and
// salesperson. Those rows outlive the counter's screen only when it did not close
// (the program ended abnormally), and come back when it opens again.
struct CounterColumn {
    Master master;
    const char* table;
    const char* column;   // unused by goods: spmc, xhgg, ys
};

constexpr CounterColumn kCounterColumns[] = {
    {Master::Warehouse, "gdinfo", "ck"},
    {Master::Staff, "gdinfo", "jsr"},
    {Master::Staff, "temp_xsinfo", "jsr"},
    {Master::Goods, "temp_xsinfo", nullptr},
    {Master::Customer, "gdinfo", "khmc"},
    {Master::Supplier, "temp_xsinfo", "ghs"},
};

// Tables whose rows are unique per name (ledgers) or per goods, warehouse and
// supplier (stock). A row of the new name may be left behind there, for example
// the ledger row of a deleted partner or the empty stock row of deleted goods;
// the renamed row is then merged into it (amounts added, old row deleted)
// instead of failing on the unique key.
struct UniqueRows {
    const char* table;
    QStringList key;
    QStringList amounts;
    bool money;   // amounts are money (rounded to 4 decimals), else quantities
};

const QList<UniqueRows>& uniqueRows()
{
    static const QList<UniqueRows> rows = {
        {"sprkinfo", {"spmc", "xhgg", "ys", "ck", "ghs"}, {"rksl"}, false},
        {"ghsyfyt", {"ghs"}, {"yfje", "yf", "wfje", "ytje", "yt", "wtje"}, true},
        {"khysyf", {"kh"}, {"ysje", "ys", "wsje", "yfje", "yf", "wfje"}, true},
    };
    return rows;
}

using Assignments = QList<QPair<QString, QVariant>>;

std::function<void(int, int)>& stepListener()
{
    static std::function<void(int, int)> listener;
    return listener;
}

// The new values of one rename.
struct Change {
    QString oldName, newName;           // the name masters
    QString newGh, newPost;             // staff
    GoodsKey oldKey, newKey;            // goods
    QString unit, origin;               // goods
    PartnerContact contact;             // partners
};

// SQLite's NOCASE folds A-Z only: two names equal under it are the same rows.
QString foldAscii(QString s)
{
    for (QChar& c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return s;
}

QString conditions(const Assignments& where, const QString& prefix = {})
{
    QStringList parts;
    for (const auto& w : where)
        parts << prefix + w.first + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" and "));
}

QVariantList values(const Assignments& a)
{
    QVariantList v;
    for (const auto& x : a)
        v << x.second;
    return v;
}

// Adds the rows of the old key into rows of the new key that already exist
// with the same other key columns, and deletes those old rows; also gives the
// surviving rows the statement's other new values (contact, unit, origin).
void mergeLeftBehind(const UniqueRows& u, const Assignments& set, const Assignments& oldWhere,
                     const Assignments& newWhere)
{
    const QString t = QString::fromLatin1(u.table);
    QStringList keyed;   // the other key columns, matched between the two rows
    for (const QString& k : u.key) {
        bool renamed = false;
        for (const auto& w : oldWhere)
            renamed = renamed || w.first == k;
        if (!renamed)
            keyed << QStringLiteral("o.%1 = %2.%1").arg(k, t);
    }
    QString oldMatch = conditions(oldWhere, QStringLiteral("o."));
    if (!keyed.isEmpty())
        oldMatch += QStringLiteral(" and ") + keyed.join(QStringLiteral(" and "));

    QStringList sets;
    QVariantList params;
    for (const QString& a : u.amounts) {
        const QString sum = QStringLiteral("%1 + (select o.%1 from %2 o where %3)").arg(a, t, oldMatch);
        sets << QStringLiteral("%1 = %2").arg(a, u.money ? QStringLiteral("round(%1, 4)").arg(sum) : sum);
        params << values(oldWhere);
    }
    for (const auto& s : set) {
        bool isKey = false;
        for (const auto& w : newWhere)
            isKey = isKey || w.first == s.first;
        if (!isKey) {
            sets << s.first + QStringLiteral(" = ?");
            params << s.second;
        }
    }
    params << values(newWhere) << values(oldWhere);
    Sql::exec(QStringLiteral("update %1 set %2 where %3 and exists (select 1 from %1 o where %4)")
                  .arg(t, sets.join(QStringLiteral(", ")), conditions(newWhere), oldMatch),
              params);

    QString newMatch = conditions(newWhere, QStringLiteral("o."));
    if (!keyed.isEmpty())
        newMatch += QStringLiteral(" and ") + keyed.join(QStringLiteral(" and "));
    Sql::exec(QStringLiteral("delete from %1 where %2 and exists (select 1 from %1 o where %3)")
                  .arg(t, conditions(oldWhere), newMatch),
              values(oldWhere) + values(newWhere));
}

// A rename someone watches writes each table in slices of this many rowids,
// stepping its progress between them: renaming the main warehouse rewrites a
// million journal rows, many seconds in one statement otherwise.
constexpr qint64 kSliceRowids = 50000;

// The slices a watched rename writes a table of these rowids in.
qint64 slicesOf(qint64 lastRowid)
{
    return std::max<qint64>(1, (lastRowid + kSliceRowids - 1) / kSliceRowids);
}

// Runs one statement of the rename; when sliceDone is given, the rows up to
// lastRowid in slices (the rows of the old name found by the same index in
// each), calling it after every slice.
void runStatement(const Statement& s, const Change& c, qint64 lastRowid = 0,
                  const std::function<void()>& sliceDone = {})
{
    const QString table = QString::fromLatin1(s.table);
    const QString column = QString::fromLatin1(s.column);
    Assignments set, oldWhere, newWhere;
    switch (s.sets) {
    case Sets::Column:
    case Sets::Ledger:
        set << qMakePair(column, QVariant(c.newName));
        if (s.sets == Sets::Ledger)
            set << qMakePair(QStringLiteral("lxr"), QVariant(c.contact.contact))
                << qMakePair(QStringLiteral("dh"), QVariant(c.contact.telephone))
                << qMakePair(QStringLiteral("yhzh"), QVariant(c.contact.bankAccount));
        oldWhere << qMakePair(column, QVariant(c.oldName));
        newWhere << qMakePair(column, QVariant(c.newName));
        break;
    case Sets::StaffPay:
        set << qMakePair(QStringLiteral("gh"), QVariant(c.newGh))
            << qMakePair(QStringLiteral("xm"), QVariant(c.newName))
            << qMakePair(QStringLiteral("zw"), QVariant(c.newPost));
        oldWhere << qMakePair(QStringLiteral("xm"), QVariant(c.oldName));
        break;
    case Sets::GoodsA:
    case Sets::GoodsB:
    case Sets::GoodsC:
    case Sets::GoodsD:
        set << qMakePair(QStringLiteral("spmc"), QVariant(c.newKey.spmc))
            << qMakePair(QStringLiteral("xhgg"), QVariant(c.newKey.xhgg))
            << qMakePair(QStringLiteral("ys"), QVariant(c.newKey.ys));
        if (s.sets == Sets::GoodsA || s.sets == Sets::GoodsB)
            set << qMakePair(QStringLiteral("dw"), QVariant(c.unit));
        if (s.sets == Sets::GoodsA || s.sets == Sets::GoodsC)
            set << qMakePair(QStringLiteral("cd"), QVariant(c.origin));
        oldWhere << qMakePair(QStringLiteral("spmc"), QVariant(c.oldKey.spmc))
                 << qMakePair(QStringLiteral("xhgg"), QVariant(c.oldKey.xhgg))
                 << qMakePair(QStringLiteral("ys"), QVariant(c.oldKey.ys));
        newWhere << qMakePair(QStringLiteral("spmc"), QVariant(c.newKey.spmc))
                 << qMakePair(QStringLiteral("xhgg"), QVariant(c.newKey.xhgg))
                 << qMakePair(QStringLiteral("ys"), QVariant(c.newKey.ys));
        break;
    }

    bool sameRows = true;
    for (int i = 0; i < newWhere.size(); ++i)
        sameRows = sameRows && foldAscii(oldWhere[i].second.toString()) == foldAscii(newWhere[i].second.toString());
    if (!sameRows)
        for (const UniqueRows& u : uniqueRows())
            if (table == QLatin1String(u.table))
                mergeLeftBehind(u, set, oldWhere, newWhere);

    QStringList sets;
    for (const auto& a : set)
        sets << a.first + QStringLiteral(" = ?");
    const QString update =
        QStringLiteral("update %1 set %2 where %3").arg(table, sets.join(QStringLiteral(", ")), conditions(oldWhere));
    const QVariantList params = values(set) + values(oldWhere);
    if (!sliceDone || slicesOf(lastRowid) == 1) {
        Sql::exec(update, params);
        if (sliceDone)
            sliceDone();
        return;
    }
    for (qint64 from = 0; from < lastRowid; from += kSliceRowids) {
        Sql::exec(update + QStringLiteral(" and %1 > ? and %1 <= ?").arg(Sql::EntryOrder()),
                  params + QVariantList{from, from + kSliceRowids});
        sliceDone();
    }
}

// A new name is refused while the counter's rows keep the old one. The counter's
// rows live in temp.db, a file of its own that cannot commit together with the
// books: rewritten there too, a kill between the two commits would leave a held
// sale naming a customer or salesperson that no longer exists, with nothing left
// to tell which one it was. Refused, the rename writes nothing there at all, and
// the cashier sells or deletes those sales first (closing the counter empties it).
void refuseWhileTheCounterHoldsIt(Master master, const Change& c)
{
    const bool goods = master == Master::Goods;
    if (goods ? c.oldKey.spmc == c.newKey.spmc && c.oldKey.xhgg == c.newKey.xhgg && c.oldKey.ys == c.newKey.ys
              : c.oldName == c.newName)
        return;
    QStringList numbers;
    for (const CounterColumn& k : kCounterColumns) {
        if (k.master != master)
            continue;
        const QString where = goods ? QStringLiteral("spmc = ? and xhgg = ? and ys = ?")
                                    : QString::fromLatin1(k.column) + QStringLiteral(" = ?");
        const QVariantList values = goods ? QVariantList{c.oldKey.spmc, c.oldKey.xhgg, c.oldKey.ys}
                                          : QVariantList{c.oldName};
        for (const QVariantList& r :
             Sql::rows(QStringLiteral("select distinct xsid from %1 where %2").arg(QLatin1String(k.table), where), values,
                       Sql::Scratch))
            if (!numbers.contains(r[0].toString()))
                numbers << r[0].toString();
    }
    if (numbers.isEmpty())
        return;
    std::sort(numbers.begin(), numbers.end());
    const QString noun = master == Master::Warehouse ? QStringLiteral("仓库")
                         : master == Master::Staff   ? QStringLiteral("员工")
                         : goods                     ? QStringLiteral("商品")
                         : master == Master::Customer ? QStringLiteral("客户")
                                                      : QStringLiteral("供货商");
    throw DbError(QStringLiteral("POS 销售中还有未结账的销售单【") + numbers.join(QStringLiteral("、")) +
                  QStringLiteral("】使用") + noun + QStringLiteral("“") +
                  (goods ? c.oldKey.spmc : c.oldName) +
                  QStringLiteral("”，不能修改名称！\n请先打开“POS 销售”，将这些销售结账或删除，退出后再修改。"));
}

void run(Master master, const Change& c)
{
    // An empty key would match every row that leaves the column empty.
    const bool goods = master == Master::Goods;
    if (goods ? (c.oldKey.spmc.isEmpty() || c.newKey.spmc.isEmpty())
              : (c.oldName.isEmpty() || c.newName.isEmpty()))
        throw DbError(QStringLiteral("名称不能为空，相关单据未更新！"));
    refuseWhileTheCounterHoldsIt(master, c);

    const auto body = [&] {
        const std::function<void(int, int)> step = stepListener();
        if (!step) {
            for (const Statement& s : kStatements)
                if (s.master == master)
                    runStatement(s, c);
            return;
        }
        // Watched: the steps are the slices of every table, so the progress
        // moves with the size of the tables written.
        QList<qint64> lastRowids;
        qint64 total = 0;
        for (const Statement& s : kStatements)
            if (s.master == master) {
                lastRowids << Sql::scalar(QStringLiteral("select max(%1) from %2").arg(Sql::EntryOrder(), QLatin1String(s.table))).toLongLong();
                total += slicesOf(lastRowids.last());
            }
        qint64 done = 0;
        step(0, int(total));
        int k = 0;
        for (const Statement& s : kStatements)
            if (s.master == master)
                runStatement(s, c, lastRowids[k++], [&] { step(int(++done), int(total)); });
    };
    // Inside the caller's transaction the statements commit or roll back with
    // the master row; alone they still go in one piece.
    if (DM->ADOC1.InTransaction())
        body();
    else
        DM->Transaction(body);
}

} // namespace

StepListener::StepListener(std::function<void(int, int)> step) : previous_(std::move(stepListener()))
{
    stepListener() = std::move(step);
}

StepListener::~StepListener() { stepListener() = std::move(previous_); }

QList<QPair<QString, QString>> Targets(Master master)
{
    QList<QPair<QString, QString>> out;
    for (const Statement& s : kStatements)
        if (s.master == master)
            out << qMakePair(QString::fromLatin1(s.table),
                             QString::fromLatin1(s.column ? s.column : master == Master::Goods ? "spmc" : "xm"));
    return out;
}

// Names are bound as stored texts, never as NULL, which no row matches and
// the NOT NULL columns refuse.
void renameWarehouse(const QString& oldName, const QString& newName)
{
    Change c;
    c.oldName = Sql::text(oldName);
    c.newName = StoredText(newName);
    run(Master::Warehouse, c);
}

void renameStaff(const QString& oldName, const QString& newName, const QString& newGh, const QString& newPost)
{
    Change c;
    c.oldName = Sql::text(oldName);
    c.newName = StoredText(newName);
    c.newGh = StoredText(newGh);
    c.newPost = StoredText(newPost);
    run(Master::Staff, c);
}

void renameGoods(const GoodsKey& oldKey, const GoodsKey& newKey, const QString& newUnit, const QString& newOrigin)
{
    Change c;
    c.oldKey = {Sql::text(oldKey.spmc), Sql::text(oldKey.xhgg), Sql::text(oldKey.ys)};
    c.newKey = {StoredText(newKey.spmc), StoredText(newKey.xhgg), StoredText(newKey.ys)};
    c.unit = StoredText(newUnit);
    c.origin = StoredText(newOrigin);
    run(Master::Goods, c);
}

static PartnerContact trimmed(const PartnerContact& p)
{
    return {StoredText(p.contact), StoredText(p.telephone), StoredText(p.bankAccount)};
}

void renameCustomer(const QString& oldName, const QString& newName, const PartnerContact& contact)
{
    Change c;
    c.oldName = Sql::text(oldName);
    c.newName = StoredText(newName);
    c.contact = trimmed(contact);
    run(Master::Customer, c);
}

void renameSupplier(const QString& oldName, const QString& newName, const PartnerContact& contact)
{
    Change c;
    c.oldName = Sql::text(oldName);
    c.newName = StoredText(newName);
    c.contact = trimmed(contact);
    run(Master::Supplier, c);
}

}
