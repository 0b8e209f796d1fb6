/*
 * Builds the list window of bonus and penalty records over DM->AQRTemp4. It shows either every
 * record or only those of the staff number given at construction. The constructor declares the
 * list, then hides the add and modify buttons and moves delete ahead of export in the toolbar.
 * FormShow reads the records with the SQL that fits the staff number. Search hands the same number
 * on. Delete removes the current record from the database and then drops its row from the open
 * query.
 */
#include "Tfrmyggz_jc_info.h"
#include "Guarded.h"
#include "ShowHeld.h"
#include "MessageService.h"
#include "Money.h"
#include "Sql.h"
#include "StaffRewards.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmyggz_jc_info_search.h"
#include "yldata.h"
#include <QToolBar>
#include <QToolButton>

Tfrmyggz_jc_info* frmyggz_jc_info = nullptr;

Tfrmyggz_jc_info::Tfrmyggz_jc_info(QWidget* parent, std::optional<QString> oneEmployee)
    : TListWindow(parent), OneEmployee(std::move(oneEmployee))
{
    setObjectName(QStringLiteral("frmyggz_jc_info"));
    resize(900, 520);
    Declaration d;
    d.caption = QStringLiteral("员工奖惩信息查询");
    d.listQuery = DM->AQRTemp4;
    // This is the starting statement; FormShow replaces it with the filtered one when a staff
    // number is set.
    d.listSql = QStringLiteral("select * from ygz_jc_info");
    d.keyField = QStringLiteral("ID");
    d.waitCursorOnLoad = true;
    d.exportButton = true;
    d.exportCaption = QStringLiteral("导出Excel(&E)");
    d.exportEmpty = QStringLiteral("表格内没有要导出的奖惩信息数据！");
    d.exportQuestion = QStringLiteral("确实要导出员工奖惩信息数据到EXCEL文件吗？");
    d.printButton = true;
    d.printTitle = QStringLiteral("员工奖惩信息");
    d.printEmpty = QStringLiteral("没有要打印的员工奖惩数据！");
    d.nothingToDelete = QStringLiteral("表格内没有要删除的奖惩信息数据！");
    declare(d);

    // The toolbar reads 查找, 刷新, 删除, 导出, 打印, 关闭: records are neither
    // added nor changed here.
    for (QAction* a : ToolBar1->actions()) {
        QWidget* w = ToolBar1->widgetForAction(a);
        if (w == TBtnAdd || w == TBtnModify)
            a->setVisible(false);
    }
    // The actions are collected first and moved only when both are found. The insert then places
    // delete just before export.
    QAction* deleteAction = nullptr;
    QAction* exportAction = nullptr;
    for (QAction* a : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(a) == TBtnDelete)
            deleteAction = a;
        if (ToolBar1->widgetForAction(a) == TBtnExport)
            exportAction = a;
    }
    if (deleteAction && exportAction) {
        ToolBar1->removeAction(deleteAction);
        ToolBar1->insertAction(exportAction, deleteAction);
    }
    TBtnDelete->setToolTip(QStringLiteral("删除当前选中的奖惩记录"));

    // Column layout: a label and a record count sit in the footer under date and staff number, and
    // the amounts are summed.
    TDBGrid* g = DBGridEh1;
    g->addColumn(QStringLiteral("jcrq"), QStringLiteral("奖惩日期"), 90).footerText(QStringLiteral("奖惩记录共："));
    g->addColumn(QStringLiteral("gh"), QStringLiteral("员工工号"), 80).footerCount();
    g->addColumn(QStringLiteral("xm"), QStringLiteral("姓名"), 90);
    g->addColumn(QStringLiteral("zw"), QStringLiteral("职务"), 90);
    g->addColumn(QStringLiteral("je"), QStringLiteral("金额"), 100).money().footerSum();
    g->addColumn(QStringLiteral("czy"), QStringLiteral("操作员"), 90);
    g->addColumn(QStringLiteral("jcsy"), QStringLiteral("奖惩事由"), 260);
}

void Tfrmyggz_jc_info::FormShow()
{
    Guarded([&] {
        WaitCursor wait;
        // The staff number goes in as a bound parameter of the query.
        if (OneEmployee)
            DM->AQRTemp4->setSQL(QStringLiteral("select * from ygz_jc_info where gh=?"), {*OneEmployee});
        else
            DM->AQRTemp4->setSQL(QStringLiteral("select * from ygz_jc_info"));
        DM->AQRTemp4->Open();
    });
}

void Tfrmyggz_jc_info::OpenSearchDialog()
{
    // The search dialog receives the same staff number, so its filter keeps to that member.
    ShowHeld<Tfrmyggz_jc_info_search>(frmyggz_jc_info_search, this, OneEmployee);
}

void Tfrmyggz_jc_info::TBtnDeleteClick()
{
    TADOQuery* q = DM->AQRTemp4;
    // Empty means the list is closed, has no rows, or has no current record.
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(QStringLiteral("表格内没有要删除的奖惩信息数据！"), QStringLiteral("提示"),
                   Mb::Ok | Mb::IconInformation);
        return;
    }
    // The row is noted before the question and the database call so that the same row is removed
    // from the grid afterwards.
    const int row = q->RecNo();
    if (MessageBox(QStringLiteral("确实要删除员工【") + q->FieldByName(QStringLiteral("xm")).toString() +
                       QStringLiteral("】，奖惩金额〖") + Money::fromVariant(q->FieldByName(QStringLiteral("je"))).text() +
                       QStringLiteral("〗元的这条奖惩信息数据吗？"),
                   QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    // The grid row is removed only when Guarded completes the database delete without failing.
    if (!Guarded([&] {
        WaitCursor wait;
        StaffRewards::Remove(q->FieldByName(QStringLiteral("ID")).toLongLong());
    }))
        return;
    // The row is dropped from the open query rather than read again, which keeps the current
    // filter and position.
    q->RemoveRow(row);
    MessageBox(QStringLiteral("奖惩信息记录删除成功！您需要重新生成该月的工资表！"), QStringLiteral("提示"),
               Mb::Ok | Mb::IconInformation);
}
