#include "Tfrmthsp_select_add.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "Tfrmrksp_select_rkinfo.h"
#include "share.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmthsp_select_add* frmthsp_select_add = nullptr;

Tfrmthsp_select_add::Tfrmthsp_select_add(QWidget* parent)
    : ReturnLineDialog(parent, "frmthsp_select_add", QStringLiteral("填写退货商品信息"),
                       QStringLiteral("单击鼠标右键，弹出高级菜单！"), QStringLiteral("1"))
{
    setEmptyOfferTexts(QStringLiteral("没有要选取的退货手机串号！"), QStringLiteral("没有要取消的退货手机串号！"));
    addScanner();
    BitBtn1 = new QPushButton(QStringLiteral("该商品进货记录(&H)"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    connect(Edtthsl, &QLineEdit::editingFinished, this, [this] {
        if (TrimBlanks(Edtthsl->text()) == QLatin1String("0"))
            Edtthsl->setText(QStringLiteral("1"));
    });
    connect(Btnok, &QPushButton::clicked, this, &Tfrmthsp_select_add::BtnokClick);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmthsp_select_add::BitBtn1Click);

    QFormLayout* form = goodsForm();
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
    showGoods(goods, dw, cd);
    Lblkcsl->setText(QString::number(stockLeft));
    Edtthjg->setText(MoneyText(cbj));
    Edtthsl->setText(QStringLiteral("1"));
    offerSerials(serials);
}

void Tfrmthsp_select_add::BitBtn1Click() { ShowPurchaseHistory(goods()); }

void Tfrmthsp_select_add::BtnokClick()
{
    if (!NumberEdit::CheckAll(this))
        return;
    const qint64 quantity = NumberEdit::IntValue(Edtthsl);
    if (auto p = PurchaseReturnSelection::CheckAddLine(quantity, Lblkcsl->text().toLongLong(), CheckList->count(),
                                                       tickedCount())) {
        Refuse(*p);
        return;
    }
    PurchaseReturnLine l;
    l.goods = goods();
    l.dw = Lbldw->text();
    l.cd = Lblcd->text();
    l.jhj = NumberEdit::MoneyValue(Edtthjg);
    l.sl = quantity;
    l.ch = StockTables::JoinSerials(TickedSerials());
    finishLine(Edtthjg, [&] {
        if (!amountFits(l.jhj, quantity, 0, 0))
            return false;
        l.zje = StockInSelection::LineAmount(l.jhj, quantity);
        PurchaseReturnSelection::AddCandidate(l);
        return true;
    });
}
