/*
 * Sets up TValueListWindow for the Colours kind: its list query, its key field and its messages,
 * plus one grid column. The entry and search dialogs open through ShowHeld, which keeps them in
 * the global pointers frmyssz_add and frmyssz_search.
 */
#include "Tfrmyssz.h"
#include "ShowHeld.h"
#include "MessageService.h"
#include "TDBGrid.h"
#include "Tfrmyssz_add.h"
#include "Tfrmyssz_search.h"
#include "yldata.h"

Tfrmyssz* frmyssz = nullptr;

Tfrmyssz::Tfrmyssz(QWidget* parent) : TValueListWindow(parent, ValueListStore::Colours)
{
    setObjectName(QStringLiteral("frmyssz"));
    Declaration d;
    d.caption = QStringLiteral("颜色信息设置");
    d.listQuery = DM->AQRTemp6;
    // The statement comes from ValueListStore, so this window and Tfrmyssz_search read the same
    // table.
    d.listSql = ValueListStore::listSql(kind_);
    d.keyField = QStringLiteral("ys");
    d.alsoClose = {DM->AQRTemp5};
    d.gridHint = QStringLiteral("双击颜色所在栏进行修改，单击列表头进行排序！");
    d.nothingToModify = QStringLiteral("没有要修改的颜色信息数据！");
    d.nothingToDelete = QStringLiteral("没有要删除的颜色信息数据！");
    d.deleteQuestion = QStringLiteral("确实要删除颜色信息");
    declare(d);
    // The only column shown is the key field itself.
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色名称"), 200);
}

void Tfrmyssz::OpenEntryDialog(bool add)
{
    // The add flag is passed on, so one dialog class serves both adding and modifying.
    ShowHeld<Tfrmyssz_add>(frmyssz_add, add, this);
}

void Tfrmyssz::OpenSearchDialog()
{
    ShowHeld<Tfrmyssz_search>(frmyssz_search, this);
}
