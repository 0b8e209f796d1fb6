/*
 * Reads and writes goods categories in the splb table through the Sql helpers. Rows become
 * CategoryRecord through read, which depends on the column order of kColumns. Single lookups go
 * through first, which keeps only the lowest-id match, and name lists go through names, which
 * collects the first column. add runs its parent lookup, id choice and insert inside one
 * DM->Transaction. The refusal methods hand an EntryProblem back to the dialog rather than
 * throwing.
 */
#include "CategoryStore.h"
#include "Sql.h"
#include "yldata.h"
#include <QSqlQuery>

const QString CategoryStore::RootName = QStringLiteral("所有类别");
const QString CategoryStore::AccessoriesName = QStringLiteral("配件类");

namespace {
// read takes these columns by position 0 to 6, so a column added or moved here must move there
// too.
const char* kColumns = "select id, lb_name, pyjm, pid, gdtc, sjtc, lrtc from splb";

CategoryRecord read(const QSqlQuery& q)
{
    CategoryRecord r;
    r.id = q.value(0).toInt();
    r.lb_name = q.value(1).toString();
    r.pyjm = q.value(2).toString();
    r.pid = q.value(3).toInt();
    r.gdtc = Money::fromVariant(q.value(4));
    r.sjtc = Money::fromVariant(q.value(5));
    r.lrtc = Money::fromVariant(q.value(6));
    return r;
}

std::optional<CategoryRecord> first(const QString& where, const QVariantList& params)
{
    // Ordered by id so that the first row, the only one read, is the lowest-id match.
    QSqlQuery q = Sql::exec(QLatin1String(kColumns) + QStringLiteral(" where ") + where + QStringLiteral(" order by id"), params);
    if (q.next())
        return read(q);
    return std::nullopt;
}

QStringList names(const QString& sql, const QVariantList& params = {})
{
    QStringList r;
    QSqlQuery q = Sql::exec(sql, params);
    while (q.next())
        r << q.value(0).toString();
    return r;
}
}

bool CategoryStore::isFixed(const QString& name)
{
    // Compared in the StoredText form that add and modify bind, so a name that is saved the same
    // way as a fixed name counts as fixed.
    const QString n = StoredText(name);
    return n == RootName || n == AccessoriesName;
}

QList<CategoryRecord> CategoryStore::all()
{
    QList<CategoryRecord> r;
    QSqlQuery q = Sql::exec(QLatin1String(kColumns) + QStringLiteral(" order by id"));
    while (q.next())
        r << read(q);
    return r;
}

std::optional<CategoryRecord> CategoryStore::byName(const QString& name)
{
    return first(QStringLiteral("lb_name=?"), {StoredText(name)});
}

std::optional<CategoryRecord> CategoryStore::byId(int id)
{
    return first(QStringLiteral("id=?"), {id});
}

bool CategoryStore::nameTaken(const QString& name, const QString& except)
{
    const QString n = StoredText(name);
    // A null except (the default QString()) means adding. An empty but non-null except takes the
    // modify path instead.
    if (except.isNull())
        return Sql::count(QStringLiteral("select count(*) from splb where lb_name=?"), {n}) > 0;
    if (n == StoredText(except))
        return false;
    // The category being modified is not a duplicate of itself, also when
    // only the case of its letters changes (phone -> Phone).
    return Sql::count(QStringLiteral("select count(*) from splb where lb_name=? and lb_name<>?"), {n, except}) > 0;
}

int CategoryStore::add(const QString& parentName, const CategoryRecord& r)
{
    int id = 0;
    DM->Transaction([&] {
        // A parent name with no row yields no valid value, and the category goes under id 1, the
        // root. For example, an unknown parentName gives pid 1.
        QVariant parent = Sql::scalar(QStringLiteral("select id from splb where lb_name=?"), {StoredText(parentName)});
        if (!parent.isValid())
            parent = 1;
        // coalesce makes the first id 1 in an empty table. With ids 1, 2 and 5 present, the new id
        // is 6.
        id = Sql::scalar(QStringLiteral("select coalesce(max(id), 0) + 1 from splb")).toInt();
        Sql::exec(QStringLiteral("insert into splb (id, lb_name, pyjm, pid, gdtc, sjtc, lrtc) values (?,?,?,?,?,?,?)"),
                  {id, StoredText(r.lb_name), StoredText(r.pyjm), parent.toInt(),
                   r.gdtc.toVariant(), r.sjtc.toVariant(), r.lrtc.toVariant()});
    });
    return id;
}

void CategoryStore::modify(const QString& oldName, const CategoryRecord& r)
{
    // pid is not in the set list, so the category keeps its parent. The row is found by its old
    // name, so a renamed category keeps its id.
    Sql::exec(QStringLiteral("update splb set lb_name=?, pyjm=?, gdtc=?, sjtc=?, lrtc=? where lb_name=?"),
              {StoredText(r.lb_name), StoredText(r.pyjm), r.gdtc.toVariant(), r.sjtc.toVariant(),
               r.lrtc.toVariant(), StoredText(oldName)});
}

std::optional<EntryProblem> CategoryStore::modifyRefusal(const QString& name)
{
    const QString n = StoredText(name);
    if (isFixed(n))
        return EntryProblem{QStringLiteral("【") + n + QStringLiteral("】为系统默认类别，不能被修改！"),
                            QStringLiteral("错误"), Mb::Ok | Mb::IconError, {}};
    return std::nullopt;
}

std::optional<EntryProblem> CategoryStore::deleteRefusal(const QString& name)
{
    const QString n = StoredText(name);
    if (isFixed(n))
        return EntryProblem{QStringLiteral("【") + n + QStringLiteral("】为系统默认类别，不能被删除！"),
                            QStringLiteral("错误"), Mb::Ok | Mb::IconError, {}};
    // A sub-category is any row whose pid is the id of a row named n; limit 1 stops at the first
    // one found.
    if (Sql::exists(QStringLiteral("select 1 from splb where pid in (select id from splb where lb_name=?) limit 1"), {n}))
        return EntryProblem{QStringLiteral("所删除的类别下还有子类别，不能被删除！"),
                            QStringLiteral("错误"), Mb::Ok | Mb::IconError, {}};
    return std::nullopt;
}

bool CategoryStore::holdsGoods(const QString& name)
{
    return Sql::exists(QStringLiteral("select 1 from kcxx where lbid in (select id from splb where lb_name=?) limit 1"),
                       {StoredText(name)});
}

void CategoryStore::remove(const QString& name)
{
    // Deletes with no checks of its own; the refusals are deleteRefusal and holdsGoods.
    Sql::exec(QStringLiteral("delete from splb where lb_name=?"), {StoredText(name)});
}

QStringList CategoryStore::goodsCategoryNames()
{
    return names(QStringLiteral("select lb_name from splb where lb_name<>? and lb_name<>? order by id"),
                 {RootName, AccessoriesName});
}

std::optional<CategoryRecord> CategoryStore::recognise(const QString& text)
{
    // Blank text matches nothing and makes no query.
    if (StoredText(text).isEmpty())
        return std::nullopt;
    const QString like = LikeContains(text);
    // One pattern is bound for both code and name, and the two fixed rows are left out. For
    // example, text sj finds the lowest-id category whose pyjm or lb_name contains sj.
    return first(QStringLiteral("(pyjm like ? escape '\\' or lb_name like ? escape '\\') and lb_name<>? and lb_name<>?"),
                 {like, like, RootName, AccessoriesName});
}

QString CategoryStore::findForTree(const QString& text)
{
    const QString like = LikeContains(text);
    // Unlike recognise, there is no blank check here and the fixed rows are not excluded. A null
    // QString means no match.
    auto r = first(QStringLiteral("pyjm like ? escape '\\' or lb_name like ? escape '\\'"), {like, like});
    return r ? r->lb_name : QString();
}

QStringList CategoryStore::topLevelNames()
{
    return names(QStringLiteral("select lb_name from splb where pid=1 order by id"));
}

QStringList CategoryStore::childNames(int id)
{
    return names(QStringLiteral("select lb_name from splb where pid=? order by id"), {id});
}

int CategoryStore::setGoodsCommission(int categoryId, const Money& sjtc, const Money& lrtc, const Money& gdtc)
{
    // Values are bound in the order of the set clause (sjtc, gdtc, lrtc), not in the order of the
    // parameters. Only goods whose lbid equals this id change.
    QSqlQuery q = Sql::exec(QStringLiteral("update kcxx set sjtc=?, gdtc=?, lrtc=? where lbid=?"),
                            {sjtc.toVariant(), gdtc.toVariant(), lrtc.toVariant(), categoryId});
    return q.numRowsAffected();
}
