/*
 * Implements both the customer and the supplier register in one class: kind_ picks the table, key
 * column and noun that every query and message uses. checkSave validates a name before add or
 * modify. modify wraps applyModify in a transaction, so the partner's row and the RenameCascade
 * updates commit or roll back together. hasBusiness looks in the goods journal and the
 * price-protection list before remove is allowed. Names are written through StoredText, while
 * lookups by an old name pass it as given.
 */
#include "PartnerStore.h"
#include "MasterName.h"
#include "RenameCascade.h"
#include "Sql.h"
#include "yldata.h"

// Table and column names below come from this fixed list only.
QString PartnerStore::table() const { return kind_ == Customer ? QStringLiteral("khxx") : QStringLiteral("ghsxx"); }
QString PartnerStore::keyColumn() const { return kind_ == Customer ? QStringLiteral("khmc") : QStringLiteral("ghsmc"); }
QString PartnerStore::noun() const { return kind_ == Customer ? QStringLiteral("客户") : QStringLiteral("供货商"); }

// A null except means adding, so any row with the stored name counts. Otherwise a name equal to
// the old one after StoredText is never taken, and the query leaves out rows whose key equals
// except.
bool PartnerStore::nameTaken(const QString& name, const QString& except) const
{
    const QString n = StoredText(name);
    if (except.isNull())
        return Sql::count(QStringLiteral("select count(*) from %1 where %2=?").arg(table(), keyColumn()), {n}) > 0;
    if (n == StoredText(except))
        return false;
    // The partner being modified is not a duplicate of itself, also when only
    // the case of its letters changes (abc店 -> ABC店).
    return Sql::count(QStringLiteral("select count(*) from %1 where %2=? and %2<>?").arg(table(), keyColumn()),
                      {n, except}) > 0;
}

std::optional<EntryProblem> PartnerStore::checkSave(const QString& name, const QString& oldName) const
{
    const QString n = StoredText(name);
    if (n.isEmpty())
        return EntryProblem{QStringLiteral("请填写") + noun() + QStringLiteral("名称信息！"), QStringLiteral("提示"),
                            Mb::Ok | Mb::IconInformation, QStringLiteral("Edtkhmc")};
    // Checks run in order: empty first, then control characters, then duplicates. The database is
    // therefore queried only for a well-formed name.
    if (auto refusal = MasterName::refusal(n, noun() + QStringLiteral("名称"), QStringLiteral("Edtkhmc")))
        return refusal;
    if (nameTaken(n, oldName))
        return EntryProblem{noun() + QStringLiteral("名称重复，请检查！"), QStringLiteral("提示"),
                            Mb::Ok | Mb::IconError, QStringLiteral("Edtkhmc")};
    return std::nullopt;
}

void PartnerStore::add(const PartnerRecord& p) const
{
    Sql::exec(QStringLiteral("insert into %1 (%2,pyjm,lxr,dh,cz,yhzh,lxdz) values (?,?,?,?,?,?,?)").arg(table(), keyColumn()),
              {StoredText(p.name), StoredText(p.pyjm), StoredText(p.lxr), StoredText(p.dh), StoredText(p.cz),
               StoredText(p.yhzh), StoredText(p.lxdz)});
}

void PartnerStore::applyModify(const QString& oldName, const PartnerRecord& p) const
{
    // The where clause matches oldName as given, not through StoredText, so it has to be the key
    // exactly as stored.
    Sql::exec(QStringLiteral("update %1 set %2=?,pyjm=?,lxr=?,dh=?,cz=?,yhzh=?,lxdz=? where %2=?").arg(table(), keyColumn()),
              {StoredText(p.name), StoredText(p.pyjm), StoredText(p.lxr), StoredText(p.dh), StoredText(p.cz),
               StoredText(p.yhzh), StoredText(p.lxdz), oldName});
    // Only the contact person, telephone and bank account go to the ledger copies; fax and address
    // stay in this row.
    const RenameCascade::PartnerContact contact{StoredText(p.lxr), StoredText(p.dh), StoredText(p.yhzh)};
    if (kind_ == Customer)
        RenameCascade::renameCustomer(oldName, StoredText(p.name), contact);
    else
        RenameCascade::renameSupplier(oldName, StoredText(p.name), contact);
}

void PartnerStore::modify(const QString& oldName, const PartnerRecord& p) const
{
    DM->Transaction([&] { applyModify(oldName, p); });
}

bool PartnerStore::hasBusiness(const QString& name) const
{
    const QString journal = kind_ == Customer ? QStringLiteral("select 1 from spzhd where kh=? limit 1")
                                              : QStringLiteral("select 1 from spzhd where ghs=? limit 1");
    // The journal is checked first, and the protection list is queried only when the journal has
    // no row.
    if (Sql::exists(journal, {name}))
        return true;
    const QString protection = kind_ == Customer ? QStringLiteral("select 1 from khjbfldtemp where khmc=? limit 1")
                                                 : QStringLiteral("select 1 from ghsjbfldtemp where ghsmc=? limit 1");
    return Sql::exists(protection, {name});
}

void PartnerStore::remove(const QString& name) const
{
    // remove does no check of its own; hasBusiness is the guard.
    Sql::exec(QStringLiteral("delete from %1 where %2=?").arg(table(), keyColumn()), {name});
}

QString PartnerStore::addedText(const QString& name) const
{
    return noun() + QStringLiteral("〖") + StoredText(name) + QStringLiteral("〗信息录入成功！");
}

QString PartnerStore::modifiedText() const
{
    return kind_ == Customer ? QStringLiteral("该客户信息资料修改成功！") : QStringLiteral("该供货商资料修改成功！");
}

QString PartnerStore::deleteRefusedText() const
{
    return QStringLiteral("该") + noun() + QStringLiteral("已产生过业务，暂时不能删除！");
}

QString PartnerStore::deleteQuestion(const QString& name) const
{
    return QStringLiteral("确实要删除") + noun() + QStringLiteral("〖") + name + QStringLiteral("〗吗？");
}
