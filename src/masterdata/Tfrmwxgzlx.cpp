/*
 * Declares the fault-type list to TValueListWindow: caption, query DM->AQRTemp6 with the
 * ValueListStore select for fault types, key column gzmc, empty-list and delete texts, and an
 * export button. The base class runs the list. This class supplies only which entry and search
 * dialogs open, each passed to ShowHeld with its global pointer.
 */
#include "Tfrmwxgzlx.h"
#include "ShowHeld.h"
#include "MessageService.h"
#include "TDBGrid.h"
#include "Tfrmwxgzlx_add.h"
#include "Tfrmwxgzlx_search.h"
#include "yldata.h"

Tfrmwxgzlx* frmwxgzlx = nullptr;

Tfrmwxgzlx::Tfrmwxgzlx(QWidget* parent) : TValueListWindow(parent, ValueListStore::FaultTypes)
{
    setObjectName(QStringLiteral("frmwxgzlx"));
    Declaration d;
    d.caption = QStringLiteral("维修故障类型设置");
    d.listQuery = DM->AQRTemp6;
    d.listSql = ValueListStore::listSql(kind_);
    d.keyField = QStringLiteral("gzmc");
    d.alsoClose = {DM->AQRTemp5};
    d.gridHint = QStringLiteral("双击故障类型所在栏进行修改，单击列表头进行排序！");
    d.nothingToModify = QStringLiteral("没有要修改的故障类型数据！");
    d.nothingToDelete = QStringLiteral("没有要删除的故障类型数据！");
    d.deleteQuestion = QStringLiteral("确实要删除故障类型");
    d.exportButton = true;
    d.exportCaption = QStringLiteral("导出EXCEL");
    d.exportEmpty = QStringLiteral("表格内没有要导出的维修故障类型数据！");
    declare(d);
    DBGridEh1->addColumn(QStringLiteral("gzmc"), QStringLiteral("故障名称"), 240);
}

void Tfrmwxgzlx::OpenEntryDialog(bool add)
{
    ShowHeld<Tfrmwxgzlx_add>(frmwxgzlx_add, add, this);
}

void Tfrmwxgzlx::OpenSearchDialog()
{
    ShowHeld<Tfrmwxgzlx_search>(frmwxgzlx_search, this);
}
