#include "Tfrmrksp_select.h"
#include "CandidateListActions.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockInSelection.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "Tfrmrksp_select_add.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

Tfrmrksp_select* frmrksp_select = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");

// The warranty column reads "12个月", in months as the goods entry asks for them.
class MonthsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const QString t = QStyledItemDelegate::displayText(value, locale);
        return t.isEmpty() ? t : t + QStringLiteral("个月");
    }
};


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
}

Tfrmrksp_select::Tfrmrksp_select(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmrksp_select"));
    setWindowTitle(QStringLiteral("选择入库商品      (双击第一个表格选取入库商品)"));
    Edtspmc = edit(this, "Edtspmc");
    Edtpyjm = edit(this, "Edtpyjm");
    Cmbsplb = new QComboBox(this);
    Cmbsplb->setObjectName(QStringLiteral("Cmbsplb"));
    Cmbsplb->setEditable(true);
    Cmbsplb->setInsertPolicy(QComboBox::NoInsert);
    Cmbsplb->setToolTip(QStringLiteral("输入商品类别首拼快速定位"));
    Edtxhgg = edit(this, "Edtxhgg");
    BtnSearch = new QPushButton(QStringLiteral("查询(&S)"), this);
    BtnSearch->setObjectName(QStringLiteral("BtnSearch"));
    BtnClear = new QPushButton(QStringLiteral("清空条件"), this);
    BtnClear->setObjectName(QStringLiteral("BtnClear"));
    BtnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* b : {BtnClear, BtnOK, BtnCancel})
        b->setAutoDefault(false);
    BtnSearch->setDefault(true);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("双击选取商品，单击鼠标右键，弹出快捷菜单！"));
    DBGridEh1->addColumn(QStringLiteral("pp"), QStringLiteral("商品名称"), 120);
    DBGridEh1->addColumn(QStringLiteral("xh"), QStringLiteral("型号规格"), 100);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 55);
    DBGridEh1->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    DBGridEh1->addColumn(QStringLiteral("kcsl"), QStringLiteral("库存数量"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("jj"), QStringLiteral("预设进价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("sj"), QStringLiteral("预设售价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("pfj"), QStringLiteral("预设批发价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("bxsj"), QStringLiteral("保修时间"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("kcsx"), QStringLiteral("库存上限"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("kcxx"), QStringLiteral("库存下限"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("gdtc"), QStringLiteral("固定提成金额"), 85).number();
    DBGridEh1->addColumn(QStringLiteral("sjtc"), QStringLiteral("售价提成金额"), 85).number();
    DBGridEh1->addColumn(QStringLiteral("lrtc"), QStringLiteral("利润提成金额"), 85).number();
    DBGridEh1->addColumn(QStringLiteral("bz"), QStringLiteral("备注"), 120);
    DBGridEh1->setDataSet(DM->AQRTemp);
    DBGridEh1->setItemDelegateForColumn(DBGridEh1->columnOfField(QStringLiteral("bxsj")),
                                        new MonthsDelegate(DBGridEh1));

    DBGridEh2 = CandidateListActions::CandidateGrid(this, QStringLiteral("进货单价"));

    PopupMenu1 = new QMenu(this);
    N_Select = menuAction(PopupMenu1, "N_Select", QStringLiteral("选取商品(&S)"));
    N_ShowAll = menuAction(PopupMenu1, "N_ShowAll", QStringLiteral("显示所有(&A)"));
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
    connect(N_Select, &QAction::triggered, this, &Tfrmrksp_select::PickStockInGoods);
    connect(N_ShowAll, &QAction::triggered, this, &Tfrmrksp_select::N_ShowAllClick);
    connect(SubMenu_Edit, &QAction::triggered, this, &Tfrmrksp_select::SubMenu_EditClick);
    connect(SubMenu_Delete, &QAction::triggered, this, &Tfrmrksp_select::SubMenu_DeleteClick);
    connect(SubMenu_DeleteAll, &QAction::triggered, this, &Tfrmrksp_select::SubMenu_DeleteAllClick);
    connect(SubMenu_ViewCh, &QAction::triggered, this, &Tfrmrksp_select::SubMenu_ViewChClick);
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmrksp_select::PickStockInGoods);
    connect(DBGridEh2, &TDBGrid::DblClick, this, &Tfrmrksp_select::SubMenu_EditClick);
    connect(BtnSearch, &QPushButton::clicked, this, &Tfrmrksp_select::BtnSearchClick);
    connect(BtnClear, &QPushButton::clicked, this, &Tfrmrksp_select::BtnClearClick);
    connect(BtnOK, &QPushButton::clicked, this, &Tfrmrksp_select::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &Tfrmrksp_select::BtnCancelClick);
    Cmbsplb->installEventFilter(this);

    auto* search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("商品名称："), this), 0, 0);
    search->addWidget(Edtspmc, 0, 1);
    search->addWidget(new QLabel(QStringLiteral("拼音简码："), this), 0, 2);
    search->addWidget(Edtpyjm, 0, 3);
    search->addWidget(BtnSearch, 0, 4);
    search->addWidget(BtnOK, 0, 5);
    search->addWidget(new QLabel(QStringLiteral("商品类别："), this), 1, 0);
    search->addWidget(Cmbsplb, 1, 1);
    search->addWidget(new QLabel(QStringLiteral("型号规格："), this), 1, 2);
    search->addWidget(Edtxhgg, 1, 3);
    search->addWidget(BtnClear, 1, 4);
    search->addWidget(BtnCancel, 1, 5);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DBGridEh1);
    splitter->addWidget(DBGridEh2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(splitter);
    resize(900, 600);
    FormShow();
}

void Tfrmrksp_select::FormShow()
{
    SelectionConfirmed = false;
    try {
        Cmbsplb->addItems(StockInSelection::CategoryNames());
        Cmbsplb->setCurrentIndex(-1);
        Cmbsplb->setEditText(QString());
        N_ShowAllClick();
        openCandidates();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmrksp_select::openCandidates() { CandidateListActions::Reopen(); }

void Tfrmrksp_select::N_ShowAllClick()
{
    WaitCursor wait;
    const BoundSql all = StockInSelection::GoodsSearch({}, {}, {}, {});
    DM->AQRTemp->setSQL(all.sql, all.params);
    DM->AQRTemp->Open();
}

void Tfrmrksp_select::BtnSearchClick()
{
    try {
        const BoundSql s = StockInSelection::GoodsSearch(Edtspmc->text(), Edtpyjm->text(), Cmbsplb->currentText(),
                                                         Edtxhgg->text());
        DM->AQRTemp->setSQL(s.sql, s.params);
        DM->AQRTemp->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmrksp_select::BtnClearClick()
{
    Edtspmc->clear();
    Edtpyjm->clear();
    Cmbsplb->setEditText(QString());
    Edtxhgg->clear();
}

void Tfrmrksp_select::CmbsplbExit()
{
    try {
        const QString found = StockInSelection::RecogniseCategory(Cmbsplb->currentText());
        if (!found.isEmpty())
            Cmbsplb->setEditText(found);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

bool Tfrmrksp_select::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cmbsplb && event->type() == QEvent::FocusOut)
        CmbsplbExit();
    return QDialog::eventFilter(watched, event);
}

void Tfrmrksp_select::PickStockInGoods()
{
    TADOQuery* q = DM->AQRTemp;
    if (!CandidateListActions::HasRow(q)) {
        MessageBox(QStringLiteral("表格内没有要选择的商品！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    StockInLineFromPick = true;
    frmrksp_select_add = new Tfrmrksp_select_add;
    try {
        frmrksp_select_add->LoadGoods({q->FieldByName(QStringLiteral("pp")).toString(),
                                       q->FieldByName(QStringLiteral("xh")).toString(),
                                       q->FieldByName(QStringLiteral("ys")).toString()},
                                      q->FieldByName(QStringLiteral("dw")).toString(),
                                      q->FieldByName(QStringLiteral("cd")).toString(),
                                      Money::fromVariant(q->FieldByName(QStringLiteral("jj"))));
        frmrksp_select_add->exec();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    delete frmrksp_select_add;
    frmrksp_select_add = nullptr;
    StockInLineFromPick = false;
    openCandidates();
}

void Tfrmrksp_select::SubMenu_EditClick()
{
    TADOQuery* q = DM->AQRlssp;
    if (!CandidateListActions::HasRow(q)) {
        MessageBox(QStringLiteral("没有要修改入库明细商品！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    StockInLine l;
    l.id = q->FieldByName(QStringLiteral("ID")).toLongLong();
    l.goods = {q->FieldByName(QStringLiteral("spmc")).toString(), q->FieldByName(QStringLiteral("xhgg")).toString(),
               q->FieldByName(QStringLiteral("ys")).toString()};
    l.dw = q->FieldByName(QStringLiteral("dw")).toString();
    l.cd = q->FieldByName(QStringLiteral("cd")).toString();
    l.jhj = Money::fromVariant(q->FieldByName(QStringLiteral("jhj")));
    l.sl = q->FieldByName(QStringLiteral("sl")).toLongLong();
    l.ch = q->FieldByName(QStringLiteral("ch")).toString();
    StockInLineFromSelection = true;
    frmrksp_select_add = new Tfrmrksp_select_add;
    try {
        frmrksp_select_add->LoadLine(l);
        frmrksp_select_add->exec();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    delete frmrksp_select_add;
    frmrksp_select_add = nullptr;
    StockInLineFromSelection = false;
    openCandidates();
}

void Tfrmrksp_select::SubMenu_DeleteClick()
{
    CandidateListActions::DeleteCurrent();
    openCandidates();
}

void Tfrmrksp_select::SubMenu_DeleteAllClick()
{
    CandidateListActions::DeleteAll();
    openCandidates();
}

void Tfrmrksp_select::SubMenu_ViewChClick() { ShowSerialList(DM->AQRlssp); }

void Tfrmrksp_select::BtnOKClick()
{
    if (CandidateListActions::Confirm(StockInSelection::CheckCandidates, SelectionConfirmed))
        close();
}

void Tfrmrksp_select::BtnCancelClick()
{
    SelectionConfirmed = false;
    close();
}

void Tfrmrksp_select::CopySelectedLines() { StockInSelection::CopySelectedLines(StockInNumber); }

bool Tfrmrksp_select::FormCloseQuery()
{
    try {
        if (SelectionConfirmed) {
            CopySelectedLines();
            return true;
        }
        if (StockInSelection::CandidateCount() == 0)
            return true;
        const int answer = MessageBox(QStringLiteral("表格内所选商品是否要保存？"), kTip,
                                      Mb::YesNoCancel | Mb::IconQuestion);
        if (answer == Mb::IdNo) {
            StockInSelection::ClearCandidates();
            return true;
        }
        if (answer == Mb::IdYes) {
            CopySelectedLines();
            return true;
        }
        return false;
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
}

void Tfrmrksp_select::done(int r)
{
    if (!FormCloseQuery())
        return;
    for (TADOQuery* q : {DM->AQRTemp3, DM->AQRTemp, DM->AQRlssp})
        q->Close();
    QDialog::done(r);
}
