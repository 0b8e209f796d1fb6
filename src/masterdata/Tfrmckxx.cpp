/*
 * Warehouse list window. The constructor declares the list to TListWindow: query DM->AQR1 over
 * ckxx, key ckmc, with export and print. It then adds four grid columns. The overrides open the
 * held add/modify and search dialogs and check and carry out deletion. Tfrmckxx_add and
 * Tfrmckxx_search read and reload the same AQR1 query.
 */
#include "Tfrmckxx.h"
#include "ShowHeld.h"
#include "TDBGrid.h"
#include "Tfrmckxx_add.h"
#include "Tfrmckxx_search.h"
#include "WarehouseStore.h"
#include "yldata.h"

Tfrmckxx* frmckxx = nullptr;

Tfrmckxx::Tfrmckxx(QWidget* parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("frmckxx"));
    Declaration d;
    d.caption = QStringLiteral("仓库信息设置");
    d.listQuery = DM->AQR1;
    d.listSql = QStringLiteral("select * from ckxx");
    d.keyField = QStringLiteral("ckmc");
    d.alsoClose = {DM->AQRTemp6};
    d.waitCursorOnLoad = true;
    d.gridHint = QStringLiteral("双击仓库所在栏进行修改，单击列表头进行排序！");
    d.exportButton = true;
    d.exportCaption = QStringLiteral("导出 EXCEL");
    d.exportEmpty = QStringLiteral("表格内没有要导出的仓库数据！");
    d.printButton = true;
    d.printTitle = QStringLiteral("仓库信息一览");
    d.printEmpty = QStringLiteral("表格内没有要打印的仓库信息数据！");
    d.nothingToModify = QStringLiteral("没有要修改的仓库信息数据！");
    d.nothingToDelete = QStringLiteral("没有要删除的仓库信息数据！");
    d.deleteQuestion = QStringLiteral("确实要删除仓库信息");
    declare(d);
    // The first column's footer carries the 合计： label, and the footer under 拼音简码 counts the rows.
    DBGridEh1->addColumn(QStringLiteral("ckmc"), QStringLiteral("仓库名称"), 160).footerText(QStringLiteral("合计："));
    DBGridEh1->addColumn(QStringLiteral("pyjm"), QStringLiteral("拼音简码"), 100).footerCount();
    DBGridEh1->addColumn(QStringLiteral("fzr"), QStringLiteral("负责人"), 100);
    DBGridEh1->addColumn(QStringLiteral("lxdh"), QStringLiteral("联系电话"), 140);
}

void Tfrmckxx::OpenEntryDialog(bool add)
{
    // add selects between the add and modify modes of Tfrmckxx_add.
    ShowHeld<Tfrmckxx_add>(frmckxx_add, add, this);
}

void Tfrmckxx::OpenSearchDialog()
{
    ShowHeld<Tfrmckxx_search>(frmckxx_search, this);
}

// An empty string lets the deletion go ahead; a warehouse still holding stock gets a message
// instead.
QString Tfrmckxx::DeleteRefusal(const QString& key)
{
    return WarehouseStore::holdsStock(key) ? QStringLiteral("该仓库还存有商品，暂时不能删除！") : QString();
}

void Tfrmckxx::DeleteRecord(const QString& key) { WarehouseStore::remove(key); }
