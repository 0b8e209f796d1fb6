#include "Tfrmdbsp_select_add.h"
#include "EnterKeyNavigator.h"
#include "MasterForms.h"
#include "NumberEdit.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "TransferSelection.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmdbsp_select_add* frmdbsp_select_add = nullptr;

Tfrmdbsp_select_add::Tfrmdbsp_select_add(QWidget* parent)
    : TSerialLineDialog(parent, "frmdbsp_select_add", QStringLiteral("填写调拨商品信息"),
                        QStringLiteral("单击鼠标右键，弹出高级菜单！"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Lbldqkc = valueLabel("Lbldqkc");
    Edtdbsl = new QLineEdit(this);
    Edtdbsl->setObjectName(QStringLiteral("Edtdbsl"));
    NumberEdit::install(Edtdbsl, NumberEdit::Integer, NumberEdit::NotValid, QStringLiteral("1"));
    connect(Edtdbsl, &QLineEdit::editingFinished, this, [this] {
        if (TrimBlanks(Edtdbsl->text()) == QLatin1String("0"))
            Edtdbsl->setText(QStringLiteral("1"));
    });
    setQuantityEdit(Edtdbsl);
    setEmptyOfferTexts(QStringLiteral("没有要选取的欲调拨手机串号！"), QStringLiteral("没有要取消的欲调拨手机串号！"));
    addScanner();
    Btnok = DialogButton(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = DialogButton(this, "Btnclose", QStringLiteral("取消(&C)"));
    connect(Btnok, &QPushButton::clicked, this, &Tfrmdbsp_select_add::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    new EnterKeyNavigator({Edtdbsl, CheckList}, Btnok, this);

    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    auto* form = new QFormLayout(group);
    for (const auto& [caption, label] : goodsRows())
        form->addRow(caption, label);
    form->addRow(QStringLiteral("当前库存："), Lbldqkc);
    form->addRow(QStringLiteral("调拨数量："), Edtdbsl);
    form->addRow(QStringLiteral("扫描或输入手机串号后回车："), Edtch);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("请在下表内选择要调拨的手机串号："), this));
    right->addWidget(CheckList);
    auto* top = new QHBoxLayout;
    top->addWidget(group);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void Tfrmdbsp_select_add::LoadGoods(const GoodsKey& goods, const QString& dw, const QString& cd, qint64 stockLeft,
                                    const QStringList& serials)
{
    showGoods(goods, dw, cd);
    Lbldqkc->setText(QString::number(stockLeft));
    Edtdbsl->setText(QStringLiteral("1"));
    offerSerials(serials);
    if (CheckList->count() == 1)
        CheckList->item(0)->setCheckState(Qt::Checked);
}

void Tfrmdbsp_select_add::BtnokClick()
{
    if (!NumberEdit::CheckAll(this))
        return;
    finishLine(Edtdbsl, [&] {
        const qint64 quantity = NumberEdit::IntValue(Edtdbsl);
        if (auto p = TransferSelection::CheckAddLine(quantity, Lbldqkc->text().toLongLong(), CheckList->count(),
                                                     tickedCount()))
            return Refuse(*p);
        TransferLine l;
        l.goods = goods();
        l.dw = Lbldw->text();
        l.cd = Lblcd->text();
        l.sl = quantity;
        l.ch = StockTables::JoinSerials(TickedSerials());
        TransferSelection::AddCandidate(l);
        return true;
    });
}
