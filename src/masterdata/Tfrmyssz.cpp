#include "Tfrmyssz.h"
#include "MessageService.h"
#include "TDBGrid.h"
#include "Tfrmyssz_add.h"
#include "Tfrmyssz_search.h"
#include "share.h"
#include "yldata.h"

Tfrmyssz* frmyssz = nullptr;
Tfrmyssz_add* frmyssz_add = nullptr;
Tfrmyssz_search* frmyssz_search = nullptr;

Tfrmyssz::Tfrmyssz(QWidget* parent) : TValueListWindow(parent, ValueListStore::Colours)
{
    setObjectName(QStringLiteral("frmyssz"));
    Declaration d;
    d.caption = QStringLiteral("颜色信息设置");
    d.listQuery = DM->AQRTemp6;
    d.listSql = ValueListStore::listSql(kind_);
    d.keyField = QStringLiteral("ys");
    d.alsoClose = {DM->AQRTemp5};
    d.gridHint = QStringLiteral("双击颜色所在栏进行修改，单击列表头进行排序！");
    d.nothingToModify = QStringLiteral("没有要修改的颜色信息数据！");
    d.nothingToDelete = QStringLiteral("没有要删除的颜色信息数据！");
    d.deleteQuestion = QStringLiteral("确实要删除颜色信息");
    declare(d);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色名称"), 200);
}

void Tfrmyssz::OpenEntryDialog(bool add)
{
    ColourOrCategoryAddMode = add;
    frmyssz_add = new Tfrmyssz_add(this);
    frmyssz_add->exec();
    delete frmyssz_add;
    frmyssz_add = nullptr;
}

void Tfrmyssz::OpenSearchDialog()
{
    frmyssz_search = new Tfrmyssz_search(this);
    frmyssz_search->exec();
    delete frmyssz_search;
    frmyssz_search = nullptr;
}

Tfrmyssz_add::Tfrmyssz_add(QWidget* parent)
    : TValueEntryDialog(parent, ValueListStore::Colours, &ColourOrCategoryAddMode,
                        {"EdtYs", QStringLiteral("颜    色："), QStringLiteral("新增颜色信息"),
                         QStringLiteral("修改颜色信息"), QStringLiteral("请填写颜色信息！"),
                         QStringLiteral("添加的颜色名称重复！"), QStringLiteral("所修改的颜色名称重复！"),
                         QStringLiteral("提醒"), Mb::IconInformation, false, false})
{
    setObjectName(QStringLiteral("frmyssz_add"));
    EdtYs = edit_;
    FormShow();
}

Tfrmyssz_search::Tfrmyssz_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQRTemp6, ValueListStore::listSql(ValueListStore::Colours), Keyword)
{
    setObjectName(QStringLiteral("frmyssz_search"));
    EdtSearchStr = addField(QStringLiteral("EdtSearchStr"), QStringLiteral("查询关键字："), QStringLiteral("ys"));
}
