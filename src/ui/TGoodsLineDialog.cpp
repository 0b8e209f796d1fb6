#include "TGoodsLineDialog.h"
#include "DocumentLineEdits.h"
#include "MessageService.h"
#include "Sql.h"
#include <QLabel>
#include <QLineEdit>

TGoodsLineDialog::TGoodsLineDialog(QWidget* parent, const char* objectName, const QString& caption)
    : QDialog(parent)
{
    setObjectName(QLatin1String(objectName));
    setWindowTitle(caption);
    Lblspmc = valueLabel("Lblspmc");
    Lblxhgg = valueLabel("Lblxhgg");
    Lblys = valueLabel("Lblys");
    Lbldw = valueLabel("Lbldw");
    Lblcd = valueLabel("Lblcd");
}

QLabel* TGoodsLineDialog::valueLabel(const char* name)
{
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(140);
    return l;
}

QList<QPair<QString, QLabel*>> TGoodsLineDialog::goodsRows() const
{
    return {{QStringLiteral("商品名称："), Lblspmc},
            {QStringLiteral("型号规格："), Lblxhgg},
            {QStringLiteral("颜　　色："), Lblys},
            {QStringLiteral("单　　位："), Lbldw},
            {QStringLiteral("产　　地："), Lblcd}};
}

GoodsKey TGoodsLineDialog::goods() const { return {Lblspmc->text(), Lblxhgg->text(), Lblys->text()}; }

void TGoodsLineDialog::showGoods(const GoodsKey& goods, const QString& dw, const QString& cd)
{
    Lblspmc->setText(goods.spmc);
    Lblxhgg->setText(goods.xhgg);
    Lblys->setText(goods.ys);
    Lbldw->setText(dw);
    Lblcd->setText(cd);
}

bool TGoodsLineDialog::refuse(const QString& text, const QString& title, int flags, const QString& focus)
{
    MessageBox(text, title, flags);
    if (!focus.isEmpty())
        if (auto* w = findChild<QWidget*>(focus))
            w->setFocus();
    return false;
}

bool TGoodsLineDialog::amountFits(Money price, qint64 quantity, Money otherLines, QLineEdit* priceEdit)
{
    if (DocumentLineEdits::AmountFits(price, quantity, otherLines))
        return true;
    return refuse(MoneyOverflow::text(), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation,
                  priceEdit->objectName());
}

void TGoodsLineDialog::finishLine(QLineEdit* priceEdit, const std::function<bool()>& steps)
{
    try {
        if (!steps())
            return;
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    } catch (const MoneyOverflow&) {
        refuse(MoneyOverflow::text(), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, priceEdit->objectName());
        return;
    }
    accept();
}
