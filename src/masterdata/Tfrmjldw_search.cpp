/*
 * Units search dialog in Keyword mode over DM->AQRTemp6 with the ValueListStore list SQL, using
 * one keyword edit on dwmc.
 */
#include "Tfrmjldw_search.h"
#include "ValueListStore.h"
#include "yldata.h"

Tfrmjldw_search* frmjldw_search = nullptr;

Tfrmjldw_search::Tfrmjldw_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQRTemp6, ValueListStore::listSql(ValueListStore::Units), Keyword)
{
    setObjectName(QStringLiteral("frmjldw_search"));
    EdtSearchStr = addField(QStringLiteral("EdtSearchStr"), QStringLiteral("查询关键字："), QStringLiteral("dwmc"));
}
