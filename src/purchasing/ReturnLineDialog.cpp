#include "ReturnLineDialog.h"
#include "EnterKeyNavigator.h"
#include "NumberEdit.h"
#include "share.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
}

ReturnLineDialog::ReturnLineDialog(QWidget* parent, const char* objectName, const QString& caption,
                                   const QString& checkListHint, const QString& quantityEmpty)
    : TSerialLineDialog(parent, objectName, caption, checkListHint)
{
    Lblkcsl = valueLabel("Lblkcsl");
    Edtthjg = edit(this, "Edtthjg");
    Edtthsl = edit(this, "Edtthsl");
    Btnok = button(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = button(this, "Btnclose", QStringLiteral("取消(&C)"));
    NumberEdit::install(Edtthjg, NumberEdit::Money, NumberEdit::NotMoney);
    NumberEdit::install(Edtthsl, NumberEdit::Integer, NumberEdit::NotValid, quantityEmpty);
    new EnterKeyNavigator({Edtthjg, Edtthsl}, Btnok, this);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    setQuantityEdit(Edtthsl);
}

QFormLayout* ReturnLineDialog::goodsForm()
{
    auto* form = new QFormLayout;
    for (const auto& [caption, label] : goodsRows())
        form->addRow(caption, label);
    form->addRow(QStringLiteral("库存数量："), Lblkcsl);
    form->addRow(QStringLiteral("退货单价："), Edtthjg);
    form->addRow(QStringLiteral("退货数量："), Edtthsl);
    return form;
}

bool ReturnLineDialog::amountFits(Money price, qint64 quantity, qint64 leaveOutLine, qint64 leaveOutCandidate)
{
    return TGoodsLineDialog::amountFits(
        price, quantity,
        PurchaseReturnSelection::OtherLinesTotal(PurchaseReturnNumber, leaveOutLine, leaveOutCandidate), Edtthjg);
}
