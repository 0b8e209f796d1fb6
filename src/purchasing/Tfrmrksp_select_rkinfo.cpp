#include "Tfrmrksp_select_rkinfo.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockInSelection.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmrksp_select_rkinfo* frmrksp_select_rkinfo = nullptr;

Tfrmrksp_select_rkinfo::Tfrmrksp_select_rkinfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmrksp_select_rkinfo"));
    setWindowTitle(QStringLiteral("商品进货历史记录"));
    BtnClose = new QPushButton(QStringLiteral("关闭(&X)"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnRefresh = new QPushButton(QStringLiteral("刷新(&R)"), this);
    BtnRefresh->setObjectName(QStringLiteral("BtnRefresh"));
    for (QPushButton* b : {BtnClose, BtnRefresh})
        b->setAutoDefault(false);
    Edit1 = new QComboBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEditable(true);
    Edit1->setInsertPolicy(QComboBox::NoInsert);
    Edit1->setMinimumWidth(180);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("双击查看串号，单击鼠标右键，弹出快捷菜单！"));
    DBGridEh1->addColumn(QStringLiteral("kdrq"), QStringLiteral("开单日期"), 85);
    DBGridEh1->addColumn(QStringLiteral("djh"), QStringLiteral("单据编号"), 120);
    DBGridEh1->addColumn(QStringLiteral("ghs"), QStringLiteral("供货商"), 120);
    DBGridEh1->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 85).money();
    DBGridEh1->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 60).number().footerSum();
    DBGridEh1->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 95).money().footerSum();
    DBGridEh1->addColumn(QStringLiteral("ck"), QStringLiteral("仓库名称"), 85);
    DBGridEh1->addColumn(QStringLiteral("jsr"), QStringLiteral("经手人"), 70);
    DBGridEh1->addColumn(QStringLiteral("czy"), QStringLiteral("操作员"), 70);
    DBGridEh1->setDataSet(DM->AQRTemp4);
    DBGridEh1->setMinimumSize(760, 300);

    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("查看串号"));
    N1->setObjectName(QStringLiteral("N1"));
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p)); });
    connect(N1, &QAction::triggered, this, &Tfrmrksp_select_rkinfo::N1Click);
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmrksp_select_rkinfo::N1Click);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnRefresh, &QPushButton::clicked, this, &Tfrmrksp_select_rkinfo::BtnRefreshClick);

    auto* top = new QHBoxLayout;
    top->addWidget(BtnClose);
    top->addWidget(BtnRefresh);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("查询供货商名称："), this));
    top->addWidget(Edit1);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGridEh1);
    FormShow();
    connect(Edit1, &QComboBox::editTextChanged, this, &Tfrmrksp_select_rkinfo::Edit1Change);
}

void Tfrmrksp_select_rkinfo::FormShow()
{
    try {
        QSqlQuery q = Sql::exec(QStringLiteral("select ghsmc from ghsxx order by rowid"));
        while (q.next())
            Edit1->addItem(q.value(0).toString());
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    Edit1->setCurrentIndex(-1);
    Edit1->setEditText(QString());
}

void Tfrmrksp_select_rkinfo::Edit1Change()
{
    try {
        const BoundSql history = StockInSelection::PurchaseHistory(
            {SelectedGoodsName, SelectedGoodsModel, SelectedGoodsColour}, Edit1->currentText());
        DM->AQRTemp4->setSQL(history.sql, history.params);
        DM->AQRTemp4->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmrksp_select_rkinfo::BtnRefreshClick()
{
    const QSignalBlocker block(Edit1);
    Edit1->setEditText(QString());
    Edit1Change();
}

void Tfrmrksp_select_rkinfo::N1Click() { ShowSerialList(DM->AQRTemp4); }

void Tfrmrksp_select_rkinfo::done(int r)
{
    DM->AQRTemp5->Close();
    DM->AQRTemp4->Close();
    QDialog::done(r);
}

void ShowPurchaseHistory(const GoodsKey& goods)
{
    try {
        WaitCursor wait;
        if (!StockInSelection::HasPurchaseHistory(goods)) {
            MessageBox(QStringLiteral("没有该商品的进货记录！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
            return;
        }
        const BoundSql history = StockInSelection::PurchaseHistory(goods);
        DM->AQRTemp4->setSQL(history.sql, history.params);
        DM->AQRTemp4->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    SelectedGoodsName = goods.spmc;
    SelectedGoodsModel = goods.xhgg;
    SelectedGoodsColour = goods.ys;
    frmrksp_select_rkinfo = new Tfrmrksp_select_rkinfo;
    frmrksp_select_rkinfo->setWindowTitle(QStringLiteral("商品“") + goods.spmc + QStringLiteral("”的进货历史记录"));
    frmrksp_select_rkinfo->exec();
    delete frmrksp_select_rkinfo;
    frmrksp_select_rkinfo = nullptr;
}
