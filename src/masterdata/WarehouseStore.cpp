/*
 * Keeps the ckxx rows. checkSave vets a name before add or modify. applyModify updates the row and
 * then passes the rename to RenameCascade. modify wraps applyModify in DM->Transaction. holdsStock
 * is a separate query over sprkinfo.
 */
#include "WarehouseStore.h"
#include "MasterName.h"
#include "RenameCascade.h"
#include "Sql.h"
#include "yldata.h"

bool WarehouseStore::nameTaken(const QString& name, const QString& except)
{
    if (except.isNull())
        return Sql::count(QStringLiteral("select count(*) from ckxx where ckmc = ?"), {name}) > 0;
    return Sql::count(QStringLiteral("select count(*) from ckxx where ckmc = ? and ckmc <> ?"), {name, except}) > 0;
}

std::optional<EntryProblem> WarehouseStore::checkSave(const QString& name, const QString& oldName)
{
    // The checks run on the name as StoredText returns it.
    const QString n = StoredText(name);
    const QString focus = QStringLiteral("Edtckmc");
    if (n.isEmpty())
        return EntryProblem{QStringLiteral("请填写仓库名称信息！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, focus};
    if (auto refusal = MasterName::refusal(n, QStringLiteral("仓库名称"), focus))
        return refusal;
    // Keeping the same name skips the query. When adding, oldName is null, so any non-empty n
    // differs from it and is checked against every row.
    if (n != oldName && nameTaken(n, oldName))
        return EntryProblem{QStringLiteral("仓库名称重复，请检查！"), QStringLiteral("提示"), Mb::Ok | Mb::IconError, focus};
    return std::nullopt;
}

void WarehouseStore::add(const WarehouseRecord& w)
{
    Sql::exec(QStringLiteral("insert into ckxx (ckmc, pyjm, fzr, lxdh) values (?, ?, ?, ?)"),
              {w.ckmc, w.pyjm, w.fzr, w.lxdh});
}

void WarehouseStore::applyModify(const QString& oldName, const WarehouseRecord& w)
{
    Sql::exec(QStringLiteral("update ckxx set ckmc = ?, pyjm = ?, fzr = ?, lxdh = ? where ckmc = ?"),
              {w.ckmc, w.pyjm, w.fzr, w.lxdh, oldName});
    // The cascade runs after the warehouse's own row, even when the name is unchanged. Both run in
    // this call, so one transaction around it covers both.
    RenameCascade::renameWarehouse(oldName, w.ckmc);
}

void WarehouseStore::modify(const QString& oldName, const WarehouseRecord& w)
{
    DM->Transaction([&] { applyModify(oldName, w); });
}

bool WarehouseStore::holdsStock(const QString& name)
{
    // One row is enough to decide, hence limit 1.
    return Sql::exists(QStringLiteral("select 1 from sprkinfo where ck = ? limit 1"), {name});
}

void WarehouseStore::remove(const QString& name)
{
    // This deletes without looking at stock; holdsStock is a separate call.
    Sql::exec(QStringLiteral("delete from ckxx where ckmc = ?"), {name});
}
