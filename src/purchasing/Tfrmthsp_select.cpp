#include "Tfrmthsp_select.h"
#include "CandidateListActions.h"
#include "MessageService.h"
#include "PurchaseReturnSelection.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "Tfrmthsp_select_add.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

Tfrmthsp_select* frmthsp_select = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
QAction* menuAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}
GoodsKey goodsOf(const TADOQuery* q)
{
    return {q->FieldByName(QStringLiteral("spmc")).toString(), q->FieldByName(QStringLiteral("xhgg")).toString(),
            q->FieldByName(QStringLiteral("ys")).toString()};
}
}

Tfrmthsp_select::Tfrmthsp_select(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmthsp_select"));
    setWindowTitle(QStringLiteral("选择退货商品      (双击第一个表格选取要退货的商品)"));
    Edtspmc = edit(this, "Edtspmc");
    Edtxhgg = edit(this, "Edtxhgg");
    Cmbys = new QComboBox(this);
    Cmbys->setObjectName(QStringLiteral("Cmbys"));
    Cmbys->setEditable(true);
    Cmbys->setInsertPolicy(QComboBox::NoInsert);
    Edtcd = edit(this, "Edtcd");
    Btnsearch = new QPushButton(QStringLiteral("查询(&S)"), this);
    Btnsearch->setObjectName(QStringLiteral("Btnsearch"));
    Btnsearch->setDefault(true);
    Btnclear = new QPushButton(QStringLiteral("清空条件"), this);
    Btnclear->setObjectName(QStringLiteral("Btnclear"));
    CheckBox1 = new QCheckBox(QStringLiteral("只显示有库存的商品"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Btnok = new QPushButton(QStringLiteral("确定(&O)"), this);
    Btnok->setObjectName(QStringLiteral("Btnok"));
    Btnclose = new QPushButton(QStringLiteral("取消(&C)"), this);
    Btnclose->setObjectName(QStringLiteral("Btnclose"));
    for (QPushButton* b : {Btnclear, Btnok, Btnclose})
        b->setAutoDefault(false);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("双击选取商品，单击鼠标右键，弹出快捷菜单！"));
    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 120);
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 55);
    DBGridEh1->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    DBGridEh1->addColumn(QStringLiteral("rksl"), QStringLiteral("库存数量"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("cbj"), QStringLiteral("平均进价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("zjjhrq"), QStringLiteral("最近进货日期"), 90);
    DBGridEh1->setDataSet(DM->AQRTemp);
    DBGridEh2 = CandidateListActions::CandidateGrid(this, QStringLiteral("单价"));

    PopupMenu1 = new QMenu(this);
    SubMenu_Select = menuAction(PopupMenu1, "SubMenu_Select", QStringLiteral("选取商品(&S)"));
    SubMenu_ShowAll = menuAction(PopupMenu1, "SubMenu_ShowAll", QStringLiteral("显示所有(&A)"));
    PopupMenu2 = new QMenu(this);
    SubMenu_Edit = menuAction(PopupMenu2, "SubMenu_Edit", QStringLiteral("修改(&E)"));
    SubMenu_Delete = menuAction(PopupMenu2, "SubMenu_Delete", QStringLiteral("删除当前(&D)"));
    SubMenu_DeleteAll = menuAction(PopupMenu2, "SubMenu_DeleteAll", QStringLiteral("删除所有(&A)"));
    PopupMenu2->addSeparator();
    SubMenu_ViewCh = menuAction(PopupMenu2, "SubMenu_ViewCh", QStringLiteral("查看串号(&C)"));
    for (auto [grid, menu] : {std::pair{DBGridEh1, PopupMenu1}, std::pair{DBGridEh2, PopupMenu2}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& p) { menu->popup(grid->viewport()->mapToGlobal(p)); });
    }
    connect(SubMenu_Select, &QAction::triggered, this, &Tfrmthsp_select::PickReturnGoods);
    connect(SubMenu_ShowAll, &QAction::triggered, this, &Tfrmthsp_select::SubMenu_ShowAllClick);
    connect(SubMenu_Edit, &QAction::triggered, this, &Tfrmthsp_select::SubMenu_EditClick);
    connect(SubMenu_Delete, &QAction::triggered, this, &Tfrmthsp_select::SubMenu_DeleteClick);
    connect(SubMenu_DeleteAll, &QAction::triggered, this, &Tfrmthsp_select::SubMenu_DeleteAllClick);
    connect(SubMenu_ViewCh, &QAction::triggered, this, &Tfrmthsp_select::SubMenu_ViewChClick);
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmthsp_select::PickReturnGoods);
    connect(DBGridEh2, &TDBGrid::DblClick, this, &Tfrmthsp_select::SubMenu_EditClick);
    connect(Btnsearch, &QPushButton::clicked, this, &Tfrmthsp_select::BtnsearchClick);
    connect(Btnclear, &QPushButton::clicked, this, &Tfrmthsp_select::BtnclearClick);
    connect(CheckBox1, &QCheckBox::clicked, this, &Tfrmthsp_select::CheckBox1Click);
    connect(Btnok, &QPushButton::clicked, this, &Tfrmthsp_select::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &Tfrmthsp_select::BtncloseClick);

    auto* search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("商品名称："), this), 0, 0);
    search->addWidget(Edtspmc, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("型号规格："), this), 0, 2);
    search->addWidget(Edtxhgg, 0, 3);
    search->addWidget(Btnsearch, 0, 4);
    search->addWidget(Btnok, 0, 5);
    search->addWidget(new QLabel(QStringLiteral("颜　　色："), this), 1, 0);
    search->addWidget(Cmbys, 1, 1);
    search->addWidget(new QLabel(QStringLiteral("产　　地："), this), 1, 2);
    search->addWidget(Edtcd, 1, 3);
    search->addWidget(Btnclear, 1, 4);
    search->addWidget(Btnclose, 1, 5);
    search->addWidget(CheckBox1, 2, 0, 1, 2);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DBGridEh1);
    splitter->addWidget(DBGridEh2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(splitter);
    resize(900, 600);
    FormShow();
}

void Tfrmthsp_select::FormShow()
{
    SelectionConfirmed = false;
    try {
        QSqlQuery q = Sql::exec(QStringLiteral("select ys from ys"));
        while (q.next())
            Cmbys->addItem(q.value(0).toString());
        Cmbys->setCurrentIndex(-1);
        Cmbys->setEditText(QString());
        SubMenu_ShowAllClick();
        openCandidates();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmthsp_select::listGoods(bool onlyInStock)
{
    WaitCursor wait;
    const BoundSql b = PurchaseReturnSelection::GoodsList(PurchaseReturnSupplier, PurchaseReturnWarehouse, onlyInStock);
    DM->AQRTemp->setSQL(b.sql, b.params);
    DM->AQRTemp->Open();
}

void Tfrmthsp_select::SubMenu_ShowAllClick()
{
    CheckBox1->setChecked(false);
    listGoods(false);
}

void Tfrmthsp_select::CheckBox1Click()
{
    try {
        listGoods(CheckBox1->isChecked());
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmthsp_select::openCandidates() { CandidateListActions::Reopen(); }

void Tfrmthsp_select::BtnsearchClick()
{
    try {
        const auto s = PurchaseReturnSelection::GoodsSearch(Edtspmc->text(), Edtxhgg->text(), Cmbys->currentText(),
                                                            Edtcd->text(), PurchaseReturnSupplier,
                                                            PurchaseReturnWarehouse);
        if (!s) {
            MessageBox(QStringLiteral("请填写查询条件！"), kTip, Mb::Ok | Mb::IconInformation);
            return;
        }
        WaitCursor wait;
        DM->AQRTemp->setSQL(s->sql, s->params);
        DM->AQRTemp->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmthsp_select::BtnclearClick()
{
    Edtspmc->clear();
    Edtxhgg->clear();
    Cmbys->setEditText(QString());
    Edtcd->clear();
}

void Tfrmthsp_select::PickReturnGoods()
{
    TADOQuery* q = DM->AQRTemp;
    if (!CandidateListActions::HasRow(q)) {
        MessageBox(QStringLiteral("表格内没有要选择的商品！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    if (auto p = PurchaseReturnSelection::CheckPick(q->FieldByName(QStringLiteral("rksl")).toLongLong())) {
        MessageBox(p->text, p->title, p->flags);
        return;
    }
    const GoodsKey goods = goodsOf(q);
    frmthsp_select_add = new Tfrmthsp_select_add;
    try {
        frmthsp_select_add->LoadGoods(
            goods, q->FieldByName(QStringLiteral("dw")).toString(), q->FieldByName(QStringLiteral("cd")).toString(),
            Money::fromVariant(q->FieldByName(QStringLiteral("cbj"))),
            PurchaseReturnSelection::StockLeft(goods, PurchaseReturnSupplier, PurchaseReturnWarehouse,
                                               PurchaseReturnNumber),
            PurchaseReturnSelection::SerialsInStock(goods, PurchaseReturnWarehouse, PurchaseReturnSupplier));
        frmthsp_select_add->exec();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    delete frmthsp_select_add;
    frmthsp_select_add = nullptr;
    openCandidates();
}

void Tfrmthsp_select::SubMenu_EditClick()
{
    TADOQuery* q = DM->AQRlssp;
    if (!CandidateListActions::HasRow(q)) {
        MessageBox(QStringLiteral("没有要修改退货明细商品！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    PurchaseReturnLine l;
    l.id = q->FieldByName(QStringLiteral("ID")).toLongLong();
    l.goods = goodsOf(q);
    l.dw = q->FieldByName(QStringLiteral("dw")).toString();
    l.cd = q->FieldByName(QStringLiteral("cd")).toString();
    l.jhj = Money::fromVariant(q->FieldByName(QStringLiteral("jhj")));
    l.sl = q->FieldByName(QStringLiteral("sl")).toLongLong();
    l.ch = q->FieldByName(QStringLiteral("ch")).toString();
    ReturnLineFromDocument = false;
    frmthsp_select_edit = new Tfrmthsp_select_edit;
    try {
        const qint64 limit =
            PurchaseReturnSelection::SupplierStock(l.goods, PurchaseReturnSupplier, PurchaseReturnWarehouse) -
            PurchaseReturnSelection::DocumentQuantity(l.goods, PurchaseReturnNumber);
        frmthsp_select_edit->LoadLine(
            l, limit, PurchaseReturnSelection::SerialsInStock(l.goods, PurchaseReturnWarehouse, PurchaseReturnSupplier));
        frmthsp_select_edit->exec();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    delete frmthsp_select_edit;
    frmthsp_select_edit = nullptr;
    openCandidates();
}

void Tfrmthsp_select::SubMenu_DeleteClick()
{
    CandidateListActions::DeleteCurrent();
    openCandidates();
}

void Tfrmthsp_select::SubMenu_DeleteAllClick()
{
    CandidateListActions::DeleteAll();
    openCandidates();
}

void Tfrmthsp_select::SubMenu_ViewChClick() { ShowSerialList(DM->AQRlssp); }

void Tfrmthsp_select::BtnokClick()
{
    if (CandidateListActions::Confirm(PurchaseReturnSelection::CheckCandidates, SelectionConfirmed))
        close();
}

void Tfrmthsp_select::BtncloseClick()
{
    SelectionConfirmed = false;
    close();
}

bool Tfrmthsp_select::FormCloseQuery()
{
    try {
        if (!SelectionConfirmed && StockInSelection::CandidateCount() > 0) {
            const int answer = MessageBox(QStringLiteral("表格内所选商品是否要保存？"), kTip,
                                          Mb::YesNoCancel | Mb::IconQuestion);
            if (answer == Mb::IdCancel)
                return false;
            if (answer == Mb::IdNo) {
                StockInSelection::ClearCandidates();
                return true;
            }
        }
        PurchaseReturnSelection::CopySelectedLines(PurchaseReturnNumber);
        return true;
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
}

void Tfrmthsp_select::done(int r)
{
    if (!FormCloseQuery())
        return;
    for (TADOQuery* q : {DM->AQRTemp3, DM->AQRTemp, DM->AQRlssp})
        q->Close();
    QDialog::done(r);
}
