/*
 * Reruns the fault-type list query on DM->AQRTemp6 with a condition on gzmc taken from its single
 * field.
 */
#include "Tfrmwxgzlx_search.h"
#include "ValueListStore.h"
#include "yldata.h"

Tfrmwxgzlx_search* frmwxgzlx_search = nullptr;

Tfrmwxgzlx_search::Tfrmwxgzlx_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQRTemp6, ValueListStore::listSql(ValueListStore::FaultTypes), EveryField)
{
    setObjectName(QStringLiteral("frmwxgzlx_search"));
    Edtgzmc = addField(QStringLiteral("Edtgzmc"), QStringLiteral("故障类型："), QStringLiteral("gzmc"));
}
