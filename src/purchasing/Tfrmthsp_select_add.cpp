#include "Tfrmthsp_select_add.h"
#include "EnterKeyNavigator.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "Tfrmrksp_select_rkinfo.h"
#include "share.h"
#include "yldata.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmthsp_select_add* frmthsp_select_add = nullptr;
Tfrmthsp_select_edit* frmthsp_select_edit = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");

QLabel* label(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
bool showProblem(QWidget* form, const StockInProblem& p)
{
    MessageBox(p.text, p.title, p.flags);
    if (!p.focus.isEmpty())
        if (auto* w = form->findChild<QWidget*>(p.focus))
            w->setFocus();
    return false;
}
void goodsLabels(QFormLayout* form, QLabel* const (&labels)[6])
{
    const char* captions[] = {"商品名称：", "型号规格：", "颜　　色：", "单　　位：", "产　　地：", "库存数量："};
    for (int i = 0; i < 6; ++i)
        form->addRow(QString::fromUtf8(captions[i]), labels[i]);
}
int ticked(const QListWidget* list)
{
    int n = 0;
    for (int i = 0; i < list->count(); ++i)
        n += list->item(i)->checkState() == Qt::Checked;
    return n;
}
void addCheckable(QListWidget* list, const QString& serial)
{
    auto* item = new QListWidgetItem(serial, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}
}

// ---------------------------------------------------------------------------
Tfrmthsp_select_add::Tfrmthsp_select_add(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmthsp_select_add"));
    setWindowTitle(QStringLiteral("填写退货商品信息"));
    Lblspmc = label(this, "Lblspmc");
    Lblxhgg = label(this, "Lblxhgg");
    Lblys = label(this, "Lblys");
    Lbldw = label(this, "Lbldw");
    Lblcd = label(this, "Lblcd");
    Lblkcsl = label(this, "Lblkcsl");
    Edtthjg = edit(this, "Edtthjg");
    Edtthsl = edit(this, "Edtthsl");
    Edtch = edit(this, "Edtch");
    CheckList = new QListWidget(this);
    CheckList->setObjectName(QStringLiteral("CheckList"));
    CheckList->setToolTip(QStringLiteral("单击鼠标右键，弹出高级菜单！"));
    Btnok = button(this, "Btnok", QStringLiteral("确定(&O)"));
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("该商品进货记录(&H)"));
    Btnclose = button(this, "Btnclose", QStringLiteral("取消(&C)"));

    NumberEdit::install(Edtthjg, NumberEdit::Money, NumberEdit::NotMoney);
    NumberEdit::install(Edtthsl, NumberEdit::Integer, NumberEdit::NotValid, QStringLiteral("1"));
    new EnterKeyNavigator({Edtthjg, Edtthsl}, Btnok, this);
    connect(Edtthsl, &QLineEdit::editingFinished, this, [this] {
        if (TrimBlanks(Edtthsl->text()) == QLatin1String("0"))
            Edtthsl->setText(QStringLiteral("1"));
    });
    connect(CheckList, &QListWidget::itemChanged, this, &Tfrmthsp_select_add::CheckListClickCheck);
    connect(Edtch, &QLineEdit::returnPressed, this, &Tfrmthsp_select_add::EdtchEnter);
    connect(Btnok, &QPushButton::clicked, this, &Tfrmthsp_select_add::BtnokClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmthsp_select_add::BitBtn1Click);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("全部选中")), &QAction::triggered, this, [this] { CheckAll(true); });
    connect(menu->addAction(QStringLiteral("全部取消")), &QAction::triggered, this, [this] { CheckAll(false); });
    CheckList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CheckList, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(CheckList->viewport()->mapToGlobal(p)); });

    auto* form = new QFormLayout;
    goodsLabels(form, {Lblspmc, Lblxhgg, Lblys, Lbldw, Lblcd, Lblkcsl});
    form->addRow(QStringLiteral("退货单价："), Edtthjg);
    form->addRow(QStringLiteral("退货数量："), Edtthsl);
    form->addRow(QStringLiteral("直接输入要退货的手机串号："), Edtch);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("请在下表内选择退货手机串号："), this));
    right->addWidget(CheckList);
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void Tfrmthsp_select_add::LoadGoods(const GoodsKey& goods, const QString& dw, const QString& cd, Money cbj,
                                    qint64 stockLeft, const QStringList& serials)
{
    Lblspmc->setText(goods.spmc);
    Lblxhgg->setText(goods.xhgg);
    Lblys->setText(goods.ys);
    Lbldw->setText(dw);
    Lblcd->setText(cd);
    Lblkcsl->setText(QString::number(stockLeft));
    Edtthjg->setText(MoneyText(cbj));
    Edtthsl->setText(QStringLiteral("1"));
    const QSignalBlocker block(CheckList);
    CheckList->clear();
    for (const QString& s : serials)
        addCheckable(CheckList, s);
}

QStringList Tfrmthsp_select_add::TickedSerials() const
{
    QStringList out;
    for (int i = 0; i < CheckList->count(); ++i)
        if (CheckList->item(i)->checkState() == Qt::Checked)
            out << CheckList->item(i)->text().trimmed();
    return out;
}

void Tfrmthsp_select_add::CheckListClickCheck() { Edtthsl->setText(QString::number(ticked(CheckList))); }

void Tfrmthsp_select_add::CheckAll(bool checked)
{
    if (CheckList->count() == 0) {
        MessageBox(checked ? QStringLiteral("没有要选取的退货手机串号！") : QStringLiteral("没有要取消的退货手机串号！"),
                   kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    {
        const QSignalBlocker block(CheckList);
        for (int i = 0; i < CheckList->count(); ++i)
            CheckList->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    CheckListClickCheck();
}

void Tfrmthsp_select_add::EdtchEnter()
{
    const QString text = TrimBlanks(Edtch->text());
    bool found = false;
    {
        const QSignalBlocker block(CheckList);
        for (int i = 0; i < CheckList->count(); ++i)
            if (CheckList->item(i)->text() == text) {
                CheckList->item(i)->setCheckState(Qt::Checked);
                found = true;
            }
    }
    if (!found)
        MessageBox(QStringLiteral("没有找到这个串号：") + text + QStringLiteral("！"), QStringLiteral("提醒"),
                   Mb::Ok | Mb::IconInformation);
    Edtch->clear();
    CheckListClickCheck();
}

void Tfrmthsp_select_add::BitBtn1Click()
{
    const GoodsKey goods{Lblspmc->text(), Lblxhgg->text(), Lblys->text()};
    try {
        if (!StockInSelection::HasPurchaseHistory(goods)) {
            MessageBox(QStringLiteral("没有该商品的进货记录！"), kTip, Mb::Ok | Mb::IconInformation);
            return;
        }
        SelectedGoodsName = goods.spmc;
        SelectedGoodsModel = goods.xhgg;
        SelectedGoodsColour = goods.ys;
        frmrksp_select_rkinfo = new Tfrmrksp_select_rkinfo;
        frmrksp_select_rkinfo->setWindowTitle(QStringLiteral("商品“") + goods.spmc + QStringLiteral("”的进货历史记录"));
        frmrksp_select_rkinfo->exec();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    delete frmrksp_select_rkinfo;
    frmrksp_select_rkinfo = nullptr;
}

void Tfrmthsp_select_add::BtnokClick()
{
    if (!NumberEdit::CheckAll(this))
        return;
    const qint64 quantity = NumberEdit::IntValue(Edtthsl);
    if (auto p = PurchaseReturnSelection::CheckAddLine(quantity, Lblkcsl->text().toLongLong(), CheckList->count(),
                                                       ticked(CheckList))) {
        showProblem(this, *p);
        return;
    }
    PurchaseReturnLine l;
    l.goods = {Lblspmc->text(), Lblxhgg->text(), Lblys->text()};
    l.dw = Lbldw->text();
    l.cd = Lblcd->text();
    l.jhj = NumberEdit::MoneyValue(Edtthjg);
    l.sl = quantity;
    l.zje = StockInSelection::LineAmount(l.jhj, quantity);
    l.ch = StockTables::JoinSerials(TickedSerials());
    try {
        StockInSelection::AddCandidate(l);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    accept();
}

// ---------------------------------------------------------------------------
Tfrmthsp_select_edit::Tfrmthsp_select_edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmthsp_select_edit"));
    setWindowTitle(QStringLiteral("修改退货商品信息"));
    Lblspmc = label(this, "Lblspmc");
    Lblxhgg = label(this, "Lblxhgg");
    Lblys = label(this, "Lblys");
    Lbldw = label(this, "Lbldw");
    Lblcd = label(this, "Lblcd");
    Lblkcsl = label(this, "Lblkcsl");
    Edtthjg = edit(this, "Edtthjg");
    Edtthsl = edit(this, "Edtthsl");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setToolTip(QStringLiteral("双击取消已选串号\r可按Shift或Ctrl键配合鼠标进行连续选取"));
    CheckList = new QListWidget(this);
    CheckList->setObjectName(QStringLiteral("CheckList"));
    CheckList->setToolTip(QStringLiteral("鼠标右键，可弹出高级菜单"));
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("<<"));
    BitBtn1->setToolTip(QStringLiteral("将右侧选取的手机串号加入到左侧的已选栏内"));
    BitBtn2 = button(this, "BitBtn2", QStringLiteral(">>"));
    BitBtn2->setToolTip(QStringLiteral("移除左侧选中的手机串号"));
    Btnok = button(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = button(this, "Btnclose", QStringLiteral("取消(&C)"));

    NumberEdit::install(Edtthjg, NumberEdit::Money, NumberEdit::NotMoney);
    NumberEdit::install(Edtthsl, NumberEdit::Integer, NumberEdit::NotValid, QString());
    new EnterKeyNavigator({Edtthjg, Edtthsl}, Btnok, this);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmthsp_select_edit::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmthsp_select_edit::BitBtn2Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Tfrmthsp_select_edit::BitBtn2Click);
    connect(Btnok, &QPushButton::clicked, this, &Tfrmthsp_select_edit::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("全部选中")), &QAction::triggered, this, [this] { CheckAll(true); });
    connect(menu->addAction(QStringLiteral("全部取消")), &QAction::triggered, this, [this] { CheckAll(false); });
    CheckList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CheckList, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(CheckList->viewport()->mapToGlobal(p)); });

    auto* form = new QFormLayout;
    goodsLabels(form, {Lblspmc, Lblxhgg, Lblys, Lbldw, Lblcd, Lblkcsl});
    form->addRow(QStringLiteral("退货单价："), Edtthjg);
    form->addRow(QStringLiteral("退货数量："), Edtthsl);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(BitBtn1);
    moves->addWidget(BitBtn2);
    moves->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("已选串号："), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("待选手机串号："), this), 0, 2);
    lists->addWidget(ListBox1, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(CheckList, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

void Tfrmthsp_select_edit::LoadLine(const PurchaseReturnLine& line, qint64 limit, const QStringList& serialsInStock)
{
    line_ = line;
    Lblspmc->setText(line.goods.spmc);
    Lblxhgg->setText(line.goods.xhgg);
    Lblys->setText(line.goods.ys);
    Lbldw->setText(line.dw);
    Lblcd->setText(line.cd);
    Lblkcsl->setText(QString::number(limit));
    Edtthjg->setText(MoneyText(line.jhj));
    Edtthsl->setText(QString::number(line.sl));
    const QStringList chosen = StockTables::SplitSerials(line.ch);
    ListBox1->clear();
    ListBox1->addItems(chosen);
    CheckList->clear();
    for (const QString& s : serialsInStock)
        if (!chosen.contains(s, Qt::CaseInsensitive))
            addCheckable(CheckList, s);
}

void Tfrmthsp_select_edit::BitBtn1Click()
{
    if (CheckList->count() == 0) {
        MessageBox(QStringLiteral("没有待选手机串号！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    for (int i = CheckList->count() - 1; i >= 0; --i)
        if (CheckList->item(i)->checkState() == Qt::Checked) {
            ListBox1->addItem(CheckList->item(i)->text());
            delete CheckList->takeItem(i);
        }
    Edtthsl->setText(QString::number(ListBox1->count()));
}

void Tfrmthsp_select_edit::BitBtn2Click()
{
    if (ListBox1->count() == 0) {
        MessageBox(QStringLiteral("还没有已选手机串号！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    for (QListWidgetItem* item : ListBox1->selectedItems()) {
        addCheckable(CheckList, item->text());
        delete ListBox1->takeItem(ListBox1->row(item));
    }
    Edtthsl->setText(QString::number(ListBox1->count()));
}

void Tfrmthsp_select_edit::CheckAll(bool checked)
{
    if (CheckList->count() == 0) {
        MessageBox(QStringLiteral("没有待选手机串号！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    for (int i = 0; i < CheckList->count(); ++i)
        CheckList->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void Tfrmthsp_select_edit::BtnokClick()
{
    if (!NumberEdit::Exit(Edtthjg))
        return;
    try {
        const qint64 sameGoods = ReturnLineFromDocument
                                     ? PurchaseReturnSelection::DocumentGoodsQuantity(line_.goods, PurchaseReturnNumber)
                                     : PurchaseReturnSelection::CandidateQuantity(line_.goods);
        if (auto p = PurchaseReturnSelection::CheckEditLine(Edtthsl->text(), Lblkcsl->text().toLongLong(),
                                                            ListBox1->count(), CheckList->count(), sameGoods,
                                                            line_.sl)) {
            showProblem(this, *p);
            return;
        }
        const qint64 quantity = TrimBlanks(Edtthsl->text()).toLongLong();
        if (PurchaseReturnSelection::AskSerialCountMismatch(quantity, ListBox1->count()) &&
            MessageBox(QStringLiteral("已选手机串号数量与退货数量不相等，是否继续？"), kTip,
                       Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
            return;
        QStringList chosen;
        for (int i = 0; i < ListBox1->count(); ++i)
            chosen << ListBox1->item(i)->text();
        const Money price = NumberEdit::MoneyValue(Edtthjg);
        const QString serials = StockTables::JoinSerials(chosen);
        if (ReturnLineFromDocument)
            PurchaseReturnSelection::UpdateDocumentLine(PurchaseReturnNumber, line_.id, price, quantity, serials);
        else
            StockInSelection::UpdateCandidate(line_.id, price, quantity, serials);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    accept();
}
