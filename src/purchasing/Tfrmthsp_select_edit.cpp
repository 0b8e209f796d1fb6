#include "Tfrmthsp_select_edit.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "StockTables.h"
#include "TSerialCheckList.h"
#include "TextUtil.h"
#include "share.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmthsp_select_edit* frmthsp_select_edit = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
}

Tfrmthsp_select_edit::Tfrmthsp_select_edit(QWidget* parent)
    : ReturnLineDialog(parent, "frmthsp_select_edit", QStringLiteral("修改退货商品信息"),
                       QStringLiteral("鼠标右键，可弹出高级菜单"), QString())
{
    ListBox1 = TSerialCheckList::ChosenList(this);
    BitBtn1 = new QPushButton(QStringLiteral("<<"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->setToolTip(QStringLiteral("将右侧选取的手机串号加入到左侧的已选栏内"));
    BitBtn2 = new QPushButton(QStringLiteral(">>"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    BitBtn2->setToolTip(QStringLiteral("移除左侧选中的手机串号"));
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmthsp_select_edit::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmthsp_select_edit::BitBtn2Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &Tfrmthsp_select_edit::BitBtn2Click);
    connect(Btnok, &QPushButton::clicked, this, &Tfrmthsp_select_edit::BtnokClick);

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
    layout->addLayout(goodsForm());
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

void Tfrmthsp_select_edit::LoadLine(const PurchaseReturnLine& line, qint64 limit, const QStringList& serialsInStock)
{
    line_ = line;
    showGoods(line.goods, line.dw, line.cd);
    Lblkcsl->setText(QString::number(limit));
    Edtthjg->setText(MoneyText(line.jhj));
    Edtthsl->setText(QString::number(line.sl));
    const QStringList chosen = StockTables::SplitSerials(line.ch);
    ListBox1->clear();
    ListBox1->addItems(chosen);
    CheckList->offerAll(serialsInStock, chosen);
}

void Tfrmthsp_select_edit::BitBtn1Click()
{
    if (CheckList->chooseTickedInto(ListBox1))
        Edtthsl->setText(QString::number(ListBox1->count()));
}

void Tfrmthsp_select_edit::BitBtn2Click()
{
    if (CheckList->takeBackSelectedFrom(ListBox1))
        Edtthsl->setText(QString::number(ListBox1->count()));
}

void Tfrmthsp_select_edit::CheckAll(bool checked)
{
    if (CheckList->count() == 0) {
        MessageBox(QStringLiteral("没有待选手机串号！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    CheckList->setAllTicked(checked);
}

void Tfrmthsp_select_edit::BtnokClick()
{
    if (!NumberEdit::Exit(Edtthjg))
        return;
    finishLine(Edtthjg, [&] {
        const qint64 sameGoods = ReturnLineFromDocument
                                     ? PurchaseReturnSelection::DocumentQuantity(line_.goods, PurchaseReturnNumber)
                                     : PurchaseReturnSelection::CandidateQuantity(line_.goods);
        if (auto p = PurchaseReturnSelection::CheckEditLine(Edtthsl->text(), Lblkcsl->text().toLongLong(),
                                                            ListBox1->count(), CheckList->count(), sameGoods,
                                                            line_.sl))
            return Refuse(*p);
        const qint64 quantity = TrimBlanks(Edtthsl->text()).toLongLong();
        const Money price = NumberEdit::MoneyValue(Edtthjg);
        if (!amountFits(price, quantity, ReturnLineFromDocument ? line_.id : 0, ReturnLineFromDocument ? 0 : line_.id))
            return false;
        QStringList chosen;
        for (int i = 0; i < ListBox1->count(); ++i)
            chosen << ListBox1->item(i)->text();
        const QString serials = StockTables::JoinSerials(chosen);
        if (ReturnLineFromDocument)
            PurchaseReturnSelection::DocumentLines().update(PurchaseReturnNumber, line_.id, price, quantity, serials);
        else
            PurchaseReturnSelection::Scratch().update(line_.id, price, quantity, serials);
        return true;
    });
}
