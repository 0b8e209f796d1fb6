/*
 * List window of units of measure: a TValueListWindow of kind Units over DM->AQRTemp6, keyed on
 * dwmc, with one grid column. Its overrides open the held entry and search dialogs.
 */
#include "Tfrmjldw.h"
#include "ShowHeld.h"
#include "MessageService.h"
#include "TDBGrid.h"
#include "Tfrmjldw_add.h"
#include "Tfrmjldw_search.h"
#include "yldata.h"

Tfrmjldw* frmjldw = nullptr;

Tfrmjldw::Tfrmjldw(QWidget* parent) : TValueListWindow(parent, ValueListStore::Units)
{
    setObjectName(QStringLiteral("frmjldw"));
    Declaration d;
    d.caption = QStringLiteral("计量单位设置");
    d.listQuery = DM->AQRTemp6;
    // The list SQL comes from ValueListStore for kind_, the same text that Tfrmjldw_search runs.
    d.listSql = ValueListStore::listSql(kind_);
    d.keyField = QStringLiteral("dwmc");
    d.alsoClose = {DM->AQRTemp5};
    d.gridHint = QStringLiteral("双击计量单位所在栏进行修改，单击列表头进行排序！");
    d.nothingToModify = QStringLiteral("没有要修改的计量单位数据！");
    d.nothingToDelete = QStringLiteral("没有要删除的计量单位数据！");
    d.deleteQuestion = QStringLiteral("确实要删除计量单位");
    declare(d);
    DBGridEh1->addColumn(QStringLiteral("dwmc"), QStringLiteral("单位名称"), 200);
}

void Tfrmjldw::OpenEntryDialog(bool add)
{
    ShowHeld<Tfrmjldw_add>(frmjldw_add, add, this);
}

void Tfrmjldw::OpenSearchDialog()
{
    ShowHeld<Tfrmjldw_search>(frmjldw_search, this);
}
