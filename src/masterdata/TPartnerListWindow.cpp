/*
 * Builds the customer or supplier list window from one PartnerStore. The constructor declares the
 * list query over the partner table, the texts named by the store's noun and the grid columns of
 * that kind. The entry, search and delete hooks of TListWindow are overridden here to open the
 * kind's dialogs and to ask the store about usage and deletion. The statement buttons, made by
 * addStatementButtons, lead to StatementClick. It checks the right of the statements and that
 * there is a current row, then calls the static OpenStatement with the current key.
 */
#include "TPartnerListWindow.h"
#include "ShowHeld.h"
#include "TDBGrid.h"
#include "Tfrmghsxx_add.h"
#include "Tfrmghsxx_search.h"
#include "Tfrmkhxx_add.h"
#include "Tfrmkhxx_search.h"
#include "ToolBarButton.h"
#include "MessageService.h"
#include "Rights.h"
#include "yldata.h"
#include <QToolBar>
#include <QToolButton>

// One opener, shared by every partner list window; it stays empty until something assigns it.
TPartnerListWindow::StatementOpener TPartnerListWindow::OpenStatement;

TPartnerListWindow::TPartnerListWindow(PartnerStore::Kind kind, QWidget* parent)
    : TListWindow(parent), store_(kind)
{
    const bool customer = kind == PartnerStore::Customer;
    const QString noun = store_.noun();
    Declaration d;
    d.caption = customer ? QStringLiteral("客户信息设置") : QStringLiteral("供货商设置");
    d.listQuery = DM->AQR1;
    // Every column of the partner table is loaded, and rows are identified by the store's key
    // column.
    d.listSql = QStringLiteral("select * from ") + store_.table();
    d.keyField = store_.keyColumn();
    d.alsoClose = {DM->AQRTemp6};
    d.waitCursorOnLoad = true;
    d.gridHint = QStringLiteral("双击") + noun + QStringLiteral("所在栏进行修改，单击列表头进行排序！");
    d.exportButton = true;
    d.exportCaption = QStringLiteral("导出EXCEL");
    d.exportEmpty = QStringLiteral("表格内没有要导出的") + noun + QStringLiteral("数据！");
    d.printButton = true;
    d.printTitle = noun + QStringLiteral("信息一览");
    d.printEmpty = QStringLiteral("表格内没有要打印的") + noun + QStringLiteral("信息数据！");
    d.nothingToModify = QStringLiteral("没有要修改的") + noun + QStringLiteral("数据！");
    d.nothingToDelete = QStringLiteral("没有要删除的") + noun + QStringLiteral("数据！");
    d.deleteQuestion = QStringLiteral("确实要删除") + noun;
    declare(d);
    if (customer) {
        // The key column's footer shows 合计： and the 拼音简码 footer shows the row count.
        DBGridEh1->addColumn("khmc", QStringLiteral("客户名称"), 130).footerText(QStringLiteral("合计："));
        DBGridEh1->addColumn("pyjm", QStringLiteral("拼音简码"), 86).footerCount();
        DBGridEh1->addColumn("lxr", QStringLiteral("联系人"), 96);
        DBGridEh1->addColumn("dh", QStringLiteral("电话"), 96);
        DBGridEh1->addColumn("cz", QStringLiteral("传真"), 96);
        DBGridEh1->addColumn("yhzh", QStringLiteral("银行帐号"), 110);
        DBGridEh1->addColumn("lxdz", QStringLiteral("联系地址"), 200);
    } else {
        DBGridEh1->addColumn("ghsmc", QStringLiteral("供货商名称"), 130).footerText(QStringLiteral("合计："));
        DBGridEh1->addColumn("pyjm", QStringLiteral("拼音简码"), 80).footerCount();
        DBGridEh1->addColumn("lxr", QStringLiteral("联系人"), 90);
        DBGridEh1->addColumn("dh", QStringLiteral("电话"), 100);
        DBGridEh1->addColumn("cz", QStringLiteral("传真"), 100);
        DBGridEh1->addColumn("yhzh", QStringLiteral("银行帐号"), 120);
        DBGridEh1->addColumn("lxdz", QStringLiteral("联系地址"), 150);
    }
}

QToolButton* TPartnerListWindow::addStatementButtons(const char* firstName, const QString& firstCaption)
{
    // Before 关闭, like the other buttons of the toolbar; live once the
    // statement windows have registered their opener.
    QAction* closeAction = ToolBar1->actions().isEmpty() ? nullptr : ToolBar1->actions().last();
    auto make = [&](const char* name, const QString& caption) {
        QToolButton* b = ToolBarButton(ToolBar1, name, caption, {}, closeAction);
        // The enabled state is read once, when the button is made; assigning OpenStatement later
        // does not enable buttons already made.
        b->setEnabled(bool(OpenStatement));
        return b;
    };
    QToolButton* first = make(firstName, firstCaption);
    TBtnBill = make("TBtnBill", QStringLiteral("往来帐务(&B)"));
    // The first button opens the goods tab (false) and TBtnBill the accounts tab (true).
    connect(first, &QToolButton::clicked, this, [this] { StatementClick(false); });
    connect(TBtnBill, &QToolButton::clicked, this, [this] { TBtnBillClick(); });
    return first;
}

void TPartnerListWindow::StatementClick(bool accounts)
{
    const bool customer = store_.kind() == PartnerStore::Customer;
    // The right checked depends on the kind: tjcx_khbill for customers, tjcx_ghsbill for
    // suppliers.
    if (!CheckOperatorRight(customer ? QStringLiteral("tjcx_khbill") : QStringLiteral("tjcx_ghsbill")))
        return;
    TADOQuery* q = DM->AQR1;
    // A closed or empty query, or one without a current row, gets a message instead of a
    // statement.
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(QStringLiteral("没有要查询") + store_.noun() + QStringLiteral("数据！"), QStringLiteral("提示"),
                   Mb::Ok | Mb::IconInformation);
        return;
    }
    // Checked again because TBtnBillClick can be called even while the button is disabled.
    if (OpenStatement)
        OpenStatement(store_.kind(), CurrentKey(), accounts);
}

void TPartnerListWindow::OpenEntryDialog(bool add)
{
    if (store_.kind() == PartnerStore::Customer) {
        // The dialog gets AQR1 so it can read and update the current row; after the modal exec it
        // is deleted and the pointer reset, so it never points to a freed dialog.
        frmkhxx_add = new Tfrmkhxx_add(add, this);
        frmkhxx_add->List = DM->AQR1;
        frmkhxx_add->exec();
        delete frmkhxx_add;
        frmkhxx_add = nullptr;
    } else {
        frmghsxx_add = new Tfrmghsxx_add(add, this);
        frmghsxx_add->List = DM->AQR1;
        frmghsxx_add->exec();
        delete frmghsxx_add;
        frmghsxx_add = nullptr;
    }
}

void TPartnerListWindow::OpenSearchDialog()
{
    if (store_.kind() == PartnerStore::Customer) {
        ShowHeld<Tfrmkhxx_search>(frmkhxx_search, this);
    } else {
        ShowHeld<Tfrmghsxx_search>(frmghsxx_search, this);
    }
}

QString TPartnerListWindow::DeleteRefusal(const QString& key)
{
    // An empty text lets the delete go ahead; otherwise the store's refusal text is shown.
    return store_.hasBusiness(key) ? store_.deleteRefusedText() : QString();
}

void TPartnerListWindow::DeleteRecord(const QString& key) { store_.remove(key); }
