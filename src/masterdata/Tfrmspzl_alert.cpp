/*
 * Stock-alert list: TListWindow over DM->AQRTemp with GoodsStore::alertSelect() as its SQL, with
 * adding and deleting hidden. Modify checks right ckgl_kcalert_edit, and then the base flow calls
 * OpenEntryDialog. That method fills Tfrmspzl_alert_edit from the current row and runs it modally,
 * and the dialog writes the new limits back into the same query row. Search opens
 * Tfrmspzl_alert_search through ShowHeld.
 */
#include "Tfrmspzl_alert.h"
#include "ShowHeld.h"
#include "GoodsStore.h"
#include "Rights.h"
#include "TDBGrid.h"
#include "Tfrmspzl_alert_edit.h"
#include "Tfrmspzl_alert_search.h"
#include "yldata.h"
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

Tfrmspzl_alert* frmspzl_alert = nullptr;

Tfrmspzl_alert::Tfrmspzl_alert(QWidget* parent) : TListWindow(parent)
{
    setObjectName(QStringLiteral("frmspzl_alert"));
    Declaration d;
    d.caption = QStringLiteral("库存警戒商品");
    d.listQuery = DM->AQRTemp;
    d.listSql = GoodsStore::alertSelect();
    d.keyField = QStringLiteral("pp");
    d.rowKey = {QStringLiteral("pp"), QStringLiteral("xh"), QStringLiteral("ys")};   // a goods item
    d.alsoClose = {DM->AQRTemp4};
    d.waitCursorOnLoad = true;
    d.gridHint = QStringLiteral("双击修改商品库存警戒值");
    d.exportButton = true;
    d.exportCaption = QStringLiteral("导出Excel(&E)");
    d.exportEmpty = QStringLiteral("表格内没有要导出的数据！");
    d.exportQuestion = QStringLiteral("确实要导出库存报警商品数据到EXCEL文件吗？");
    d.printButton = true;
    d.printTitle = QStringLiteral("库存警戒商品一览");
    d.printEmpty = QStringLiteral("表格内没有要打印的数据！");
    d.nothingToModify = QStringLiteral("表格内没有要修改的商品！");
    declare(d);
    // This list neither adds nor deletes goods.
    TBtnAdd->setVisible(false);
    TBtnDelete->setVisible(false);
    // A widget added to a QToolBar is shown or hidden through its action, so each matching action
    // is hidden as well as the button.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == TBtnAdd || ToolBar1->widgetForAction(a) == TBtnDelete)
            a->setVisible(false);
    TBtnModify->setText(QStringLiteral("修改警戒值(&M)"));
    TBtnModify->setToolTip(QStringLiteral("修改该商品的库存警戒值"));
    DBGridEh1->addColumn("pp", QStringLiteral("商品名称"), 140).footerText(QStringLiteral("库存超警戒商品共："));
    DBGridEh1->addColumn("xh", QStringLiteral("型号规格"), 110).footerCount();
    DBGridEh1->addColumn("ys", QStringLiteral("颜色"), 60);
    DBGridEh1->addColumn("dw", QStringLiteral("单位"), 50);
    DBGridEh1->addColumn("cd", QStringLiteral("产地"), 80);
    DBGridEh1->addColumn("kcsl", QStringLiteral("库存数量"), 70).number().footerSum();
    DBGridEh1->addColumn("kcsx", QStringLiteral("库存上限"), 70).number();
    DBGridEh1->addColumn("kcxx", QStringLiteral("库存下限"), 70).number();
}

void Tfrmspzl_alert::TBtnModifyClick()
{
    if (!CheckOperatorRight(QStringLiteral("ckgl_kcalert_edit")))
        return;
    // Without the right, the base flow, and with it OpenEntryDialog, never runs.
    TListWindow::TBtnModifyClick();
}

// The add flag is ignored: the dialog always edits the current row, and the limits are read as
// integers.
void Tfrmspzl_alert::OpenEntryDialog(bool)
{
    TADOQuery* q = DM->AQRTemp;
    frmspzl_alert_edit = new Tfrmspzl_alert_edit(this);
    // The dialog writes the saved limits into this row, so the list changes without being
    // reloaded.
    frmspzl_alert_edit->List = q;
    frmspzl_alert_edit->Lblspmc->setText(q->FieldByName("pp").toString());
    frmspzl_alert_edit->Lblxhgg->setText(q->FieldByName("xh").toString());
    frmspzl_alert_edit->Lblys->setText(q->FieldByName("ys").toString());
    frmspzl_alert_edit->Lblcd->setText(q->FieldByName("cd").toString());
    frmspzl_alert_edit->Lbldw->setText(q->FieldByName("dw").toString());
    frmspzl_alert_edit->Edtkcsx->setText(QString::number(q->FieldByName("kcsx").toInt()));
    frmspzl_alert_edit->Edtkcxx->setText(QString::number(q->FieldByName("kcxx").toInt()));
    frmspzl_alert_edit->exec();
    delete frmspzl_alert_edit;
    frmspzl_alert_edit = nullptr;
}

void Tfrmspzl_alert::OpenSearchDialog()
{
    ShowHeld<Tfrmspzl_alert_search>(frmspzl_alert_search, this);
}
