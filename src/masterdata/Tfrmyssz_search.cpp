/*
 * A single keyword field over the ys column. It runs the colour list statement on DM->AQRTemp6,
 * the same query the colour window lists from.
 */
#include "Tfrmyssz_search.h"
#include "ValueListStore.h"
#include "yldata.h"

Tfrmyssz_search* frmyssz_search = nullptr;

Tfrmyssz_search::Tfrmyssz_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQRTemp6, ValueListStore::listSql(ValueListStore::Colours), Keyword)
{
    setObjectName(QStringLiteral("frmyssz_search"));
    EdtSearchStr = addField(QStringLiteral("EdtSearchStr"), QStringLiteral("查询关键字："), QStringLiteral("ys"));
}
