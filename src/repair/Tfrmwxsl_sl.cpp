#include "Tfrmwxsl_sl.h"
#include "EntryOrder.h"
#include "FixedDialog.h"
#include "Clock.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "RepairWarranty.h"
#include "Sql.h"
#include "TextUtil.h"
#include "Tfrmwxsl_sl_select.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

Tfrmwxsl_sl* frmwxsl_sl = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
const QString kFaultHint = QStringLiteral("选取表格内的故障现象，点击中间的按钮加入！\n\n单击鼠标右键，进入高级菜单！");
const QString kAddHint = QStringLiteral("将右侧选取的待选故障现象加入到左侧的故障现象栏内");

QLabel* saleLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(160);
    l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QComboBox* combo(QWidget* parent, const char* name, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QDateEdit* date(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

QPlainTextEdit* memo(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setMinimumHeight(120);
    return m;
}

// A form of caption/field pairs in two columns.
class TwoColumns {
public:
    explicit TwoColumns(QGridLayout* g) : g_(g) {}
    void add(QWidget* parent, const QString& caption, QWidget* w, bool wide = false)
    {
        if (wide && col_ == 1)
            newRow();
        g_->addWidget(new QLabel(caption, parent), row_, col_ * 2, Qt::AlignRight | Qt::AlignVCenter);
        g_->addWidget(w, row_, col_ * 2 + 1, 1, wide ? 3 : 1);
        if (wide || col_ == 1)
            newRow();
        else
            col_ = 1;
    }
    void newRow() { col_ = 0; ++row_; }
    int row() const { return row_; }
private:
    QGridLayout* g_;
    int row_ = 0, col_ = 0;
};
}

Tfrmwxsl_sl::Tfrmwxsl_sl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmwxsl_sl"));
    setWindowTitle(QStringLiteral("维修受理"));
    RzPageControl1 = new QTabWidget(this);
    RzPageControl1->setObjectName(QStringLiteral("RzPageControl1"));
    RzPageControl1->addTab(buildSoldHereTab(), QStringLiteral("本店售出手机维修"));
    RzPageControl1->addTab(buildOtherTab(), QStringLiteral("其它手机维修"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RzPageControl1);
    FixedDialog(this);
    FormShow();
}

QListWidget* Tfrmwxsl_sl::faultList(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setToolTip(kFaultHint);
    list->setMinimumWidth(170);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(list);
    connect(menu->addAction(QStringLiteral("全部选中")), &QAction::triggered, this,
            [this, list] { TickAllFaults(list, true); });
    connect(menu->addAction(QStringLiteral("全部取消")), &QAction::triggered, this,
            [this, list] { TickAllFaults(list, false); });
    connect(list, &QWidget::customContextMenuRequested, this,
            [list, menu](const QPoint& p) { menu->popup(list->viewport()->mapToGlobal(p)); });
    return list;
}

QWidget* Tfrmwxsl_sl::buildSoldHereTab()
{
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral(" 本店售出的手机维修受理 "), page);

    Edtch = edit(group, "Edtch");
    SearchBtn = DialogButton(group, "SearchBtn", QStringLiteral("查询(&S)"));
    SearchBtn->setToolTip(QStringLiteral("从所销售商品中单独选中"));
    DTsxrq = date(group, "DTsxrq");
    Lblwxdh = saleLabel(group, "Lblwxdh");
    Lblwxdh->setStyleSheet(QStringLiteral("color: red;"));
    Lblspmc = saleLabel(group, "Lblspmc");
    Lblxhgg = saleLabel(group, "Lblxhgg");
    Lblys = saleLabel(group, "Lblys");
    Lblsj = saleLabel(group, "Lblsj");
    Lblch = saleLabel(group, "Lblch");
    Lblgmrq = saleLabel(group, "Lblgmrq");
    Lblchck = saleLabel(group, "Lblchck");
    Lblgmjsr = saleLabel(group, "Lblgmjsr");
    Lblsfgb = saleLabel(group, "Lblsfgb");
    Lblsfgb->setStyleSheet(QStringLiteral("color: red;"));
    Lblbxsj = saleLabel(group, "Lblbxsj");
    Lblbxsj->setMinimumWidth(40);
    Lblkhmc = saleLabel(group, "Lblkhmc");
    Edtphone = edit(group, "Edtphone");
    Cmbjsr = combo(group, "Cmbjsr", false);
    Edtysfy = edit(group, "Edtysfy");
    Edtbz = edit(group, "Edtbz");
    MeoGZ = memo(group, "MeoGZ");
    CheckListGz = faultList(group, "CheckListGz");
    BitBtn1 = DialogButton(group, "BitBtn1", QStringLiteral("◀"));
    BitBtn1->setToolTip(kAddHint);
    BtnClear = DialogButton(group, "BtnClear", QStringLiteral("清除(&C)"));
    BtnClear->setToolTip(QStringLiteral("清除下面所列信息"));
    Btnok = DialogButton(group, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = DialogButton(group, "Btnclose", QStringLiteral("退出(&X)"));
    NumberEdit::install(Edtysfy, NumberEdit::Money, NumberEdit::NotMoney);

    auto* serial = new QWidget(group);
    auto* sl = new QHBoxLayout(serial);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(Edtch, 1);
    sl->addWidget(SearchBtn);
    auto* months = new QWidget(group);
    auto* ml = new QHBoxLayout(months);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(Lblbxsj);
    ml->addWidget(new QLabel(QStringLiteral("个月"), months));
    ml->addStretch();

    auto* grid = new QGridLayout;
    TwoColumns f(grid);
    f.add(group, QStringLiteral("要维修的手机串号："), serial, true);
    f.add(group, QStringLiteral("送修日期："), DTsxrq);
    f.add(group, QStringLiteral("维修单号："), Lblwxdh);
    f.add(group, QStringLiteral("商品名称："), Lblspmc);
    f.add(group, QStringLiteral("型号规格："), Lblxhgg);
    f.add(group, QStringLiteral("颜    色："), Lblys);
    f.add(group, QStringLiteral("售    价："), Lblsj);
    f.add(group, QStringLiteral("串    号："), Lblch);
    f.add(group, QStringLiteral("购买日期："), Lblgmrq);
    f.add(group, QStringLiteral("出货仓库："), Lblchck);
    f.add(group, QStringLiteral("购买经手人："), Lblgmjsr);
    f.add(group, QStringLiteral("是否过保："), Lblsfgb);
    f.add(group, QStringLiteral("保修时间："), months);
    f.add(group, QStringLiteral("客    户："), Lblkhmc);
    f.add(group, QStringLiteral("联系电话："), Edtphone);
    f.add(group, QStringLiteral("送修经手人："), Cmbjsr);
    f.add(group, QStringLiteral("预收维修费用："), Edtysfy);
    f.add(group, QStringLiteral("备    注："), Edtbz, true);

    auto* faults = new QGridLayout;
    faults->addWidget(new QLabel(QStringLiteral("故障现象："), group), 0, 0);
    faults->addWidget(new QLabel(QStringLiteral("待选故障现象："), group), 0, 2);
    faults->addWidget(MeoGZ, 1, 0);
    faults->addWidget(BitBtn1, 1, 1, Qt::AlignVCenter);
    faults->addWidget(CheckListGz, 1, 2);
    faults->setColumnStretch(0, 3);
    faults->setColumnStretch(2, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnClear);
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* gl = new QVBoxLayout(group);
    gl->addLayout(grid);
    gl->addLayout(faults);
    gl->addLayout(buttons);
    auto* pl = new QVBoxLayout(page);
    pl->addWidget(group);

    connect(Edtch, &QLineEdit::returnPressed, this, &Tfrmwxsl_sl::EdtchEnter);
    connect(SearchBtn, &QPushButton::clicked, this, &Tfrmwxsl_sl::SearchBtnClick);
    connect(DTsxrq, &QDateEdit::dateChanged, this, &Tfrmwxsl_sl::ShowWarranty);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { AddFaults(CheckListGz, MeoGZ); });
    connect(BtnClear, &QPushButton::clicked, this, &Tfrmwxsl_sl::BtnClearClick);
    connect(Btnok, &QPushButton::clicked, this, &Tfrmwxsl_sl::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    const QList<QWidget*> order = {Edtphone, Cmbjsr, Edtysfy, Edtbz, CheckListGz};
    for (int i = 0; i + 1 < order.size(); ++i) {
        enterNext_.insert(order[i], order[i + 1]);
        order[i]->installEventFilter(this);
    }
    return page;
}

QWidget* Tfrmwxsl_sl::buildOtherTab()
{
    auto* page = new QWidget;
    auto* group = new QGroupBox(QStringLiteral(" 非本店售出的手机维修受理  "), page);
    Edtqtch = edit(group, "Edtqtch");
    Edtqtname = edit(group, "Edtqtname");
    Edtqtphone = edit(group, "Edtqtphone");
    Edtqtgmrq = edit(group, "Edtqtgmrq");
    Edtqtspmc = edit(group, "Edtqtspmc");
    Edtqtxhgg = edit(group, "Edtqtxhgg");
    Cmbqtys = combo(group, "Cmbqtys", true);
    Cmbqtsfgb = combo(group, "Cmbqtsfgb", false);
    Cmbqtsfgb->addItems({QStringLiteral("未过保"), QStringLiteral("已过保")});
    DTqtsxrq = date(group, "DTqtsxrq");
    Lblqtwxdh = saleLabel(group, "Lblqtwxdh");
    Lblqtwxdh->setStyleSheet(QStringLiteral("color: red;"));
    Cmbqtjsr = combo(group, "Cmbqtjsr", false);
    Edtqtysfy = edit(group, "Edtqtysfy");
    Edtqtbz = edit(group, "Edtqtbz");
    Meoqtgzxx = memo(group, "Meoqtgzxx");
    Chlqtdxgz = faultList(group, "Chlqtdxgz");
    Btnqtselect = DialogButton(group, "Btnqtselect", QStringLiteral("◀"));
    Btnqtselect->setToolTip(kAddHint);
    Btnqtclear = DialogButton(group, "Btnqtclear", QStringLiteral("清除(&C)"));
    Btnqtok = DialogButton(group, "Btnqtok", QStringLiteral("确定(&O)"));
    Btnqtclose = DialogButton(group, "Btnqtclose", QStringLiteral("退出(&X)"));
    // Typed like every money edit, so no negative or non-numeric advance gets in.
    NumberEdit::install(Edtqtysfy, NumberEdit::Money, NumberEdit::NotMoney);

    auto* grid = new QGridLayout;
    TwoColumns f(grid);
    f.add(group, QStringLiteral("要维修的手机串号："), Edtqtch);
    f.add(group, QStringLiteral("客户姓名："), Edtqtname);
    f.add(group, QStringLiteral("联系电话："), Edtqtphone);
    f.add(group, QStringLiteral("购买日期："), Edtqtgmrq);
    f.add(group, QStringLiteral("商品名称："), Edtqtspmc);
    f.add(group, QStringLiteral("型号规格："), Edtqtxhgg);
    f.add(group, QStringLiteral("颜    色："), Cmbqtys);
    f.add(group, QStringLiteral("是否过保："), Cmbqtsfgb);
    f.add(group, QStringLiteral("送修日期："), DTqtsxrq);
    f.add(group, QStringLiteral("维修单号："), Lblqtwxdh);
    f.add(group, QStringLiteral("送修经手人："), Cmbqtjsr);
    f.add(group, QStringLiteral("预收维修费用："), Edtqtysfy);
    f.add(group, QStringLiteral("备    注："), Edtqtbz, true);

    auto* faults = new QGridLayout;
    faults->addWidget(new QLabel(QStringLiteral("故障现象："), group), 0, 0);
    faults->addWidget(new QLabel(QStringLiteral("待选故障现象："), group), 0, 2);
    faults->addWidget(Meoqtgzxx, 1, 0);
    faults->addWidget(Btnqtselect, 1, 1, Qt::AlignVCenter);
    faults->addWidget(Chlqtdxgz, 1, 2);
    faults->setColumnStretch(0, 3);
    faults->setColumnStretch(2, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btnqtclear);
    buttons->addStretch();
    buttons->addWidget(Btnqtok);
    buttons->addWidget(Btnqtclose);
    auto* gl = new QVBoxLayout(group);
    gl->addLayout(grid);
    gl->addLayout(faults);
    gl->addStretch();
    gl->addLayout(buttons);
    auto* pl = new QVBoxLayout(page);
    pl->addWidget(group);

    connect(Btnqtselect, &QPushButton::clicked, this, [this] { AddFaults(Chlqtdxgz, Meoqtgzxx); });
    connect(Btnqtclear, &QPushButton::clicked, this, &Tfrmwxsl_sl::BtnqtclearClick);
    connect(Btnqtok, &QPushButton::clicked, this, &Tfrmwxsl_sl::BtnqtokClick);
    connect(Btnqtclose, &QPushButton::clicked, this, &QDialog::reject);
    const QList<QWidget*> order = {Edtqtch, Edtqtname, Edtqtphone, Edtqtgmrq, Edtqtspmc, Edtqtxhgg, Cmbqtys,
                                   Cmbqtsfgb, DTqtsxrq, Cmbqtjsr, Edtqtysfy, Edtqtbz, Chlqtdxgz};
    for (int i = 0; i + 1 < order.size(); ++i) {
        enterNext_.insert(order[i], order[i + 1]);
        order[i]->installEventFilter(this);
    }
    return page;
}

void Tfrmwxsl_sl::fillFaults(QListWidget* list)
{
    list->clear();
    QSqlQuery q = Sql::exec(Sql::InEntryOrder(QStringLiteral("select gzmc from wxgzlx")));
    while (q.next()) {
        auto* item = new QListWidgetItem(q.value(0).toString(), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void Tfrmwxsl_sl::FormShow()
{
    WaitCursor wait;
    RzPageControl1->setCurrentIndex(0);
    DTsxrq->setDate(Clock::today());
    DTqtsxrq->setDate(Clock::today());
    Edtysfy->setText(QStringLiteral("0"));
    Edtqtysfy->setText(QStringLiteral("0"));
    Guarded([&] {
        const QString number = RepairIntake::ProposedNumber(DTsxrq->date());
        Lblwxdh->setText(number);
        Lblqtwxdh->setText(number);
        FillCombo(Cmbjsr, Sql::InEntryOrder(QStringLiteral("select xm from ygxx")));
        FillCombo(Cmbqtjsr, Sql::InEntryOrder(QStringLiteral("select xm from ygxx")));
        fillFaults(CheckListGz);
        fillFaults(Chlqtdxgz);
        FillCombo(Cmbqtys, Sql::InEntryOrder(QStringLiteral("select ys from ys")));
    });
    Cmbqtsfgb->setCurrentIndex(-1);
    Edtch->setFocus();
}

void Tfrmwxsl_sl::EdtchEnter()
{
    const QString serial = TrimBlanks(Edtch->text());
    if (serial.isEmpty()) {
        MessageBox(QStringLiteral("请填写要维修的手机串号！"), kTip, Mb::Ok | Mb::IconInformation);
        Edtch->setFocus();
        return;
    }
    std::optional<SoldPhone> sale;
    if (!Guarded([&] { sale = RepairIntake::FindSoldSerial(serial); }))
        return;
    if (!sale) {
        MessageBox(QStringLiteral("在销售商品中没有该符合该串号条件的商品！"), kTip, Mb::Ok | Mb::IconInformation);
        Edtch->clear();
        Edtch->setFocus();
        return;
    }
    ShowSale(*sale);
}

void Tfrmwxsl_sl::SearchBtnClick()
{
    frmwxsl_sl_select = new Tfrmwxsl_sl_select(this);
    frmwxsl_sl_select->exec();
    const std::optional<SoldPhone> picked = frmwxsl_sl_select->Selected;
    delete frmwxsl_sl_select;
    frmwxsl_sl_select = nullptr;
    if (picked)
        ShowSale(*picked);
}

void Tfrmwxsl_sl::ShowSale(const SoldPhone& sale)
{
    sale_ = sale;
    Lblkhmc->setText(sale.kh);
    Lblgmrq->setText(sale.xsrq);
    Lblchck->setText(sale.chck);
    Lblgmjsr->setText(sale.jsr);
    Lblspmc->setText(sale.goods.spmc);
    Lblxhgg->setText(sale.goods.xhgg);
    Lblys->setText(sale.goods.ys);
    Lblsj->setText(sale.dj.text2());
    Lblch->setText(sale.ch);
    ShowWarranty();
    Edtphone->setFocus();
}

void Tfrmwxsl_sl::ShowWarranty()
{
    if (!sale_)
        return;
    Guarded([&] {
        const std::optional<int> months = RepairWarranty::Months(sale_->goods);
        Lblbxsj->setText(months ? QString::number(*months) : QString());
        Lblsfgb->setText(RepairIntake::WarrantyVerdict(sale_->goods, sale_->xsrq, DTsxrq->date()));
    });
}

void Tfrmwxsl_sl::AddFaults(QListWidget* list, QPlainTextEdit* memo)
{
    if (list->count() == 0) {
        MessageBox(QStringLiteral("没有待选故障现象！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    const QStringList present = memo->toPlainText().split(u'\n');
    QString text = memo->toPlainText();
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* item = list->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString line = item->text() + QStringLiteral("，");
        if (present.contains(line))
            continue;
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        text += line;
    }
    memo->setPlainText(text);
}

void Tfrmwxsl_sl::TickAllFaults(QListWidget* list, bool ticked)
{
    if (list->count() == 0) {
        MessageBox(QStringLiteral("没有待选故障现象！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void Tfrmwxsl_sl::BtnClearClick()
{
    sale_.reset();
    Edtch->clear();
    for (QLabel* l : {Lblspmc, Lblxhgg, Lblys, Lblsj, Lblch, Lblgmrq, Lblchck, Lblgmjsr, Lblbxsj, Lblsfgb, Lblkhmc})
        l->clear();
    Edtphone->clear();
    Cmbjsr->setCurrentIndex(-1);
    Edtbz->clear();
    MeoGZ->clear();
    Edtysfy->setText(QStringLiteral("0"));
    Edtch->setFocus();
}

void Tfrmwxsl_sl::BtnqtclearClick()
{
    for (QLineEdit* e : {Edtqtch, Edtqtname, Edtqtphone, Edtqtgmrq, Edtqtspmc, Edtqtxhgg, Edtqtbz})
        e->clear();
    Cmbqtys->setCurrentIndex(-1);
    Cmbqtys->setEditText(QString());
    Cmbqtsfgb->setCurrentIndex(-1);
    Cmbqtjsr->setCurrentIndex(-1);
    Meoqtgzxx->clear();
    Edtqtysfy->setText(QStringLiteral("0"));
    Edtqtch->setFocus();
}

bool Tfrmwxsl_sl::save(const RepairIntakeOrder& order, const QString& title, const QString& doneText)
{
    if (const auto problem = RepairIntake::Check(order)) {
        MessageBox(problem->text, kTip, Mb::Ok | Mb::IconInformation);
        if (auto* w = findChild<QWidget*>(problem->focus))
            w->setFocus();
        return false;
    }
    QLineEdit* fee = order.soldHere ? Edtysfy : Edtqtysfy;
    if (!NumberEdit::Exit(fee))
        return false;
    // The advance changes hands in whole fen, rounded once from what was typed:
    // the amount asked about is the one kept.
    RepairIntakeOrder o = order;
    o.advance = NumberEdit::WholeFen(fee);
    if (MessageBox(QStringLiteral("确实要受理本次维修记录吗？预收维修费用【") + TrimBlanks(fee->text()) +
                       QStringLiteral("】元，是否确认？"),
                   title, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return false;
    try {
        SavedNumber = RepairIntake::Save(o);
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
        return false;
    }
    Lblwxdh->setText(SavedNumber);
    Lblqtwxdh->setText(SavedNumber);
    MessageBox(doneText, QStringLiteral("成功"), Mb::Ok | Mb::IconInformation);
    accept();
    return true;
}

void Tfrmwxsl_sl::BtnokClick()
{
    RepairIntakeOrder o;
    o.soldHere = true;
    o.number = Lblwxdh->text();
    o.intakeDate = DTsxrq->date();
    o.intakeStaff = Cmbjsr->currentText();
    o.phone = Edtphone->text();
    o.advance = NumberEdit::MoneyValue(Edtysfy);
    o.faults = MeoGZ->toPlainText();
    o.note = Edtbz->text();
    if (sale_) {
        o.customer = sale_->kh;
        o.goods = sale_->goods;
        o.salePrice = sale_->dj;
        o.serial = sale_->ch;
        o.purchaseDate = sale_->xsrq;
        o.warehouse = sale_->chck;
        o.seller = sale_->jsr;
    }
    save(o, QStringLiteral("本店售出手机维修"), QStringLiteral("本店售出手机维修受理成功！"));
}

void Tfrmwxsl_sl::BtnqtokClick()
{
    RepairIntakeOrder o;
    o.soldHere = false;
    o.number = Lblqtwxdh->text();
    o.intakeDate = DTqtsxrq->date();
    o.intakeStaff = Cmbqtjsr->currentText();
    o.customer = Edtqtname->text();
    o.phone = Edtqtphone->text();
    o.goods = {Edtqtspmc->text(), Edtqtxhgg->text(), Cmbqtys->currentText()};
    o.serial = Edtqtch->text();
    o.purchaseDate = Edtqtgmrq->text();
    o.warranty = Cmbqtsfgb->currentText();
    o.advance = NumberEdit::MoneyValue(Edtqtysfy);
    o.faults = Meoqtgzxx->toPlainText();
    o.note = Edtqtbz->text();
    save(o, QStringLiteral("其它手机维修"), QStringLiteral("其它手机维修受理成功！"));
}

bool Tfrmwxsl_sl::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && enterNext_.contains(watched)) {
            enterNext_.value(watched)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}
