/*
 * Builds the part every stock-line dialog shares from its Declaration: the stock label, the price
 * and quantity edits with their number rules, the serial offer and the 确定 and 取消 buttons. The
 * declaration is kept for goodsForm and amountFits. Without priceName the price edit is still
 * created, but it is hidden, fixed at 0, and left out of the form and of the Enter chain. 全部选中 and
 * 全部取消 from the offer list go to the concrete dialog's CheckAll.
 */
#include "TStockLineDialog.h"
#include "EnterKeyNavigator.h"
#include "NumberEdit.h"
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

TStockLineDialog::TStockLineDialog(QWidget* parent, const Declaration& d)
    : TGoodsLineDialog(parent, d.objectName, d.caption), decl_(d)
{
    StockLabel = valueLabel(d.stockName);
    // The price edit always exists so that code reading PriceEdit works the same for lines without
    // a price.
    PriceEdit = edit(this, d.priceName ? d.priceName : "PriceEdit");
    if (!d.priceName) {
        // A hidden price of 0 makes MoneyValue read zero, so such lines carry no money.
        PriceEdit->setText(QStringLiteral("0"));
        PriceEdit->hide();
    }
    QuantityEdit = edit(this, d.quantityName);
    CheckList = new TSerialCheckList(this, d.serialsHint);
    Btnok = button(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = button(this, "Btnclose", QStringLiteral("取消(&C)"));
    NumberEdit::install(PriceEdit, NumberEdit::Money, NumberEdit::NotMoney);
    // An emptied quantity is restored to d.quantityEmpty on leaving the edit, for example "1". An
    // empty declaration keeps it empty.
    NumberEdit::install(QuantityEdit, NumberEdit::Integer, NumberEdit::NotValid, d.quantityEmpty);
    // Enter moves through the visible edits in order and then reaches Btnok.
    if (d.priceName)
        new EnterKeyNavigator({PriceEdit, QuantityEdit}, Btnok, this);
    else
        new EnterKeyNavigator({QuantityEdit}, Btnok, this);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda calls the virtual CheckAll, so the concrete dialog's own message and ticking
    // apply.
    connect(CheckList, &TSerialCheckList::checkAllRequested, this, [this](bool ticked) { CheckAll(ticked); });
}

QFormLayout* TStockLineDialog::goodsForm()
{
    auto* form = new QFormLayout;
    for (const auto& [caption, label] : goodsRows())
        form->addRow(caption, label);
    form->addRow(decl_.stockCaption, StockLabel);
    if (decl_.priceName)
        form->addRow(decl_.priceCaption, PriceEdit);
    form->addRow(decl_.quantityCaption, QuantityEdit);
    return form;
}

bool TStockLineDialog::amountFits(Money price, qint64 quantity, qint64 leaveOutLine, qint64 leaveOutCandidate)
{
    // Without otherLines any price and quantity pass.
    if (!decl_.otherLines)
        return true;   // lines without money
    // The two ids keep the edited line out of the document's other amount, so it is not counted
    // twice.
    return TGoodsLineDialog::amountFits(price, quantity, decl_.otherLines(leaveOutLine, leaveOutCandidate), PriceEdit);
}
