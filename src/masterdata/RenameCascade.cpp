// TEMPORARY stand-in until the rename cascades are merged: only the goods
// journal is rewritten, enough to see that a caller runs it.
#include "RenameCascade.h"
#include "Sql.h"

namespace RenameCascade {
void renameWarehouse(const QString&, const QString&) {}
void renameStaff(const QString&, const QString&, const QString&, const QString&) {}
void renameGoods(const GoodsKey& o, const GoodsKey& n, const QString& u, const QString& c)
{
    Sql::exec("update spzhd set spmc=?, xhgg=?, ys=?, dw=?, cd=? where spmc=? and xhgg=? and ys=?",
              {n.name.trimmed(), n.model.trimmed(), n.colour.trimmed(), u.trimmed(), c.trimmed(), o.name, o.model, o.colour});
}
void renameCustomer(const QString& o, const QString& n, const PartnerContact&)
{
    Sql::exec("update spzhd set kh=? where kh=?", {n.trimmed(), o});
}
void renameSupplier(const QString& o, const QString& n, const PartnerContact&)
{
    Sql::exec("update spzhd set ghs=? where ghs=?", {n.trimmed(), o});
}
}
