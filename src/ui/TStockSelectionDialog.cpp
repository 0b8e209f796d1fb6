/*
 * Sets up the stock selection dialog on top of TSelectionDialog. declareStock fills in the usual
 * object names, declares the dialog, takes over the base's buttons and actions under the stock
 * names, and adds the four criteria and the in-stock box. Listing and searching both load
 * DM->AQRTemp from a statement the concrete dialog supplies (StockRows or StockSearch) and then
 * call RowsListed. FillSearchLists fills the colour list from the ys table.
 */
#include "TStockSelectionDialog.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void TStockSelectionDialog::declareStock(Declaration d)
{
    // The names every stock selection has, unless the dialog names its own (选择 and 取消 of a stocktaking).
    auto name = [](const char*& given, const char* usual) {
        if (!given)
            given = usual;
    };
    name(d.searchName, "Btnsearch");
    name(d.clearName, "Btnclear");
    name(d.okName, "Btnok");
    name(d.cancelName, "Btnclose");
    name(d.pickName, "SubMenu_Select");
    name(d.showAllName, "SubMenu_ShowAll");
    declare(d);
    // The base creates these buttons and actions in declare, so they can be taken over only after
    // that call.
    Btnsearch = SearchButton;
    Btnclear = ClearButton;
    Btnok = OkButton;
    Btnclose = CancelButton;
    SubMenu_Select = PickAction;
    SubMenu_ShowAll = ShowAllAction;

    Edtspmc = searchEdit("Edtspmc");
    Edtxhgg = searchEdit("Edtxhgg");
    Cmbys = new QComboBox(this);
    Cmbys->setObjectName(QStringLiteral("Cmbys"));
    // Typed text can be searched for, but NoInsert keeps it out of the colour list.
    Cmbys->setEditable(true);
    Cmbys->setInsertPolicy(QComboBox::NoInsert);
    Edtcd = searchEdit("Edtcd");
    CheckBox1 = new QCheckBox(QStringLiteral("只显示有库存的商品"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::clicked, this, &TStockSelectionDialog::CheckBox1Click);
    addSearchField(0, 0, QStringLiteral("商品名称："), Edtspmc);
    addSearchField(0, 1, QStringLiteral("型号规格："), Edtxhgg);
    addSearchField(1, 0, QStringLiteral("颜　　色："), Cmbys);
    addSearchField(1, 1, QStringLiteral("产　　地："), Edtcd);
    addSearchRow(CheckBox1);
}

void TStockSelectionDialog::FillSearchLists()
{
    for (const QVariantList& r : Sql::rows(Sql::InEntryOrder(QStringLiteral("select ys from ys"))))
        Cmbys->addItem(r[0].toString());
    // No colour is preselected, and the text is cleared, so colour is no criterion until one is
    // picked or typed.
    Cmbys->setCurrentIndex(-1);
    Cmbys->setEditText(QString());
}

void TStockSelectionDialog::listRows(bool onlyInStock)
{
    WaitCursor wait;
    const BoundSql b = StockRows(onlyInStock);
    DM->AQRTemp->setSQL(b.sql, b.params);
    DM->AQRTemp->Open();
    RowsListed();
}

void TStockSelectionDialog::ShowAllGoods()
{
    // The box is unticked so it agrees with the unfiltered list that follows.
    CheckBox1->setChecked(false);
    listRows(false);
}

void TStockSelectionDialog::CheckBox1Click()
{
    // The box's state decides between all rows and rows in stock, read afresh on each click.
    Guarded([&] { listRows(CheckBox1->isChecked()); });
}

void TStockSelectionDialog::SearchGoods()
{
    Guarded([&] {
        const auto s = StockSearch(Edtspmc->text(), Edtxhgg->text(), Cmbys->currentText(), Edtcd->text());
        // StockSearch gives nullopt when none of the four criteria holds text. Nothing is then
        // queried.
        if (!s) {
            MessageBox(QStringLiteral("请填写查询条件！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
            return;
        }
        WaitCursor wait;
        DM->AQRTemp->setSQL(s->sql, s->params);
        DM->AQRTemp->Open();
        RowsListed();
    });
}
