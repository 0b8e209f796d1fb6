/*
 * Staff list over ygxx on DM->AQR1, declared to TListWindow with key column xm, export, print and
 * eleven grid columns, two shown as money. The base class calls back here for the entry and search
 * dialogs and for deletes. DeleteRefusal returns a refusal text for staff StaffStore reports as
 * having handled business, or an empty string otherwise. DeleteRecord removes by the current row's
 * number.
 */
#include "Tfrmygxx.h"
#include "ShowHeld.h"
#include "StaffStore.h"
#include "TDBGrid.h"
#include "Tfrmygxx_add.h"
#include "Tfrmygxx_search.h"
#include "yldata.h"

Tfrmygxx* frmygxx = nullptr;

Tfrmygxx::Tfrmygxx(QWidget* parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("frmygxx"));
    resize(960, 520);
    Declaration d;
    d.caption = QStringLiteral("员工设置");
    d.listQuery = DM->AQR1;
    d.listSql = QStringLiteral("select * from ygxx");
    d.keyField = QStringLiteral("xm");
    d.alsoClose = {DM->AQRTemp6};
    d.waitCursorOnLoad = true;
    d.gridHint = QStringLiteral("双击员工所在栏进行修改，单击列表头进行排序！");
    d.exportButton = true;
    d.exportCaption = QStringLiteral("导出EXCEL(&E)");
    d.exportEmpty = QStringLiteral("表格内没有要导出的员工数据！");
    d.printButton = true;
    d.printTitle = QStringLiteral("员工信息一览");
    d.printEmpty = QStringLiteral("表格内没有要打印的员工信息数据！");
    d.nothingToModify = QStringLiteral("没有要修改的员工数据！");
    d.nothingToDelete = QStringLiteral("没有要删除的员工数据！");
    d.deleteQuestion = QStringLiteral("确实要删除员工");
    declare(d);
    TDBGrid* g = DBGridEh1;
    g->addColumn(QStringLiteral("gh"), QStringLiteral("工号"), 70).footerText(QStringLiteral("合计："));
    g->addColumn(QStringLiteral("xm"), QStringLiteral("姓名"), 80).footerCount();
    g->addColumn(QStringLiteral("pyjm"), QStringLiteral("姓名简拼"), 70);
    g->addColumn(QStringLiteral("xb"), QStringLiteral("性别"), 40);
    g->addColumn(QStringLiteral("sfzh"), QStringLiteral("身份证号"), 150);
    g->addColumn(QStringLiteral("zw"), QStringLiteral("职务"), 70);
    g->addColumn(QStringLiteral("lxdh"), QStringLiteral("联系电话"), 100);
    g->addColumn(QStringLiteral("zz"), QStringLiteral("住址"), 150);
    g->addColumn(QStringLiteral("rzrq"), QStringLiteral("入职日期"), 80);
    g->addColumn(QStringLiteral("jbgz"), QStringLiteral("基本工资"), 80).money();
    g->addColumn(QStringLiteral("btgz"), QStringLiteral("补贴工资"), 80).money();
}

void Tfrmygxx::OpenEntryDialog(bool add)
{
    ShowHeld<Tfrmygxx_add>(frmygxx_add, add, this);
}

void Tfrmygxx::OpenSearchDialog()
{
    ShowHeld<Tfrmygxx_search>(frmygxx_search, this);
}

QString Tfrmygxx::DeleteRefusal(const QString& key)
{
    return StaffStore::hasHandledBusiness(key) ? QStringLiteral("该员工已参与过业务，暂时不能删除！") : QString();
}

void Tfrmygxx::DeleteRecord(const QString&)
{
    // The key argument is not used. The row is removed by the gh of the list's current row, so
    // that row must be the one chosen for deletion.
    StaffStore::remove(ListQuery()->FieldByName(QStringLiteral("gh")).toString());
}
