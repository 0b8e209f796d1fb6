/*
 * The line dialog of the four kinds shows the chosen goods, the current stock, a quantity, an
 * amount per unit and the line total. LoadPick prepares a new line and LoadLine an existing one,
 * and pick_ decides whether OK adds the line or updates lineId_. The edits run their own number
 * checks first, then the stock and the total follow. OK repeats the checks and, for a supplier's
 * price protection, asks CheckCost. It also fits the total with the other lines before writing
 * through RebateLines, with the number and partner from RebateGlobals.
 */
#include "RebateLineDialog.h"
#include "FixedDialog.h"
#include "EnterKeyNavigator.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "RebateGlobals.h"
#include "TextUtil.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
}

// Only a price protection gets the hidden old-price label (Lblyjj for a supplier, Lblysj for a
// customer). For a rebate BeforeLabel stays null, and every use tests it.
RebateLineDialog::RebateLineDialog(QWidget* parent, RebateDocumentKind kind, const char* objectName,
                                   const QString& caption, const char* quantityName, const char* amountName)
    : TGoodsLineDialog(parent, objectName, caption), kind_(kind)
{
    const bool protection = RebateDocumentSave::IsProtection(kind);
    const bool supplier = RebateDocumentSave::IsSupplierSide(kind);
    Lbldqkc = valueLabel("Lbldqkc");
    Lbldqkc->setText(QStringLiteral("0"));
    Lbldqkc->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    QuantityEdit = edit(this, quantityName);
    AmountEdit = edit(this, amountName);
    Lblzje = valueLabel("Lblzje");
    Lblzje->setText(QStringLiteral("0.00"));
    Lblzje->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    BeforeLabel = nullptr;
    if (protection) {
        BeforeLabel = valueLabel(supplier ? "Lblyjj" : "Lblysj");
        BeforeLabel->hide();
    }
    Btnok = new QPushButton(QStringLiteral("确定(&O)"), this);
    Btnok->setObjectName(QStringLiteral("Btnok"));
    Btnclose = new QPushButton(QStringLiteral("取消(&C)"), this);
    Btnclose->setObjectName(QStringLiteral("Btnclose"));
    // Neither button is auto-default, so Enter in an edit goes to EnterKeyNavigator instead of
    // pressing a button.
    for (QPushButton* b : {Btnok, Btnclose})
        b->setAutoDefault(false);

    NumberEdit::install(QuantityEdit, NumberEdit::Integer, NumberEdit::NotValid, QStringLiteral("1"));
    NumberEdit::install(AmountEdit, NumberEdit::Money, NumberEdit::NotMoney, QStringLiteral("0"));
    // The number edits' own checks come first; the stock and the amount follow.
    connect(QuantityEdit, &QLineEdit::editingFinished, this, [this] {
        // An empty quantity still reaches QuantityExit, so it can be turned into 1 there.
        if (NumberEdit::IsValid(QuantityEdit->text(), NumberEdit::Integer) ||
            TrimBlanks(QuantityEdit->text()).isEmpty())
            QuantityExit();
    });
    connect(AmountEdit, &QLineEdit::editingFinished, this, [this] {
        // An invalid amount is left to NumberEdit's own check and does not update the total.
        if (NumberEdit::IsValid(AmountEdit->text(), NumberEdit::Money))
            AmountExit();
    });
    new EnterKeyNavigator({QuantityEdit, AmountEdit}, Btnok, this);
    connect(Btnok, &QPushButton::clicked, this, &RebateLineDialog::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);

    auto* group = new QGroupBox(protection ? QStringLiteral("价保商品信息") : QStringLiteral("返利商品信息"), this);
    auto* grid = new QGridLayout(group);
    QList<QPair<QString, QWidget*>> rows;
    for (const auto& [text, label] : goodsRows())
        if (protection || label != Lblcd)   // rebate lines keep no origin
            rows << QPair<QString, QWidget*>{text, label};
    if (!protection)
        Lblcd->hide();
    rows << QPair<QString, QWidget*>{QStringLiteral("当前库存："), Lbldqkc}
         << QPair<QString, QWidget*>{protection ? QStringLiteral("价保数量：") : QStringLiteral("数    量："), QuantityEdit}
         << QPair<QString, QWidget*>{protection ? QStringLiteral("价保单价：") : QStringLiteral("返利单价："), AmountEdit}
         << QPair<QString, QWidget*>{QStringLiteral("总 金 额："), Lblzje};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows[i].first, group), i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    FixedDialog(this);
}

// A new line: a price protection proposes the whole stock as quantity and a rebate proposes 1. The
// amount per unit starts at 0, so the total shows 0.00.
void RebateLineDialog::LoadPick(const GoodsKey& goods, const QString& dw, const QString& cd, qint64 stock,
                                Money before)
{
    pick_ = true;
    showGoods(goods, dw, cd);
    Lbldqkc->setText(QString::number(stock));
    QuantityEdit->setText(RebateDocumentSave::IsProtection(kind_) ? QString::number(stock) : QStringLiteral("1"));
    AmountEdit->setText(QStringLiteral("0"));
    Lblzje->setText(QStringLiteral("0.00"));
    if (BeforeLabel)
        BeforeLabel->setText(MoneyText(before));
}

// The stored quantity, unit amount and total are kept so amountOf can derive the edited total from
// them instead of from quantity times unit alone.
void RebateLineDialog::LoadLine(qint64 id, const GoodsKey& goods, const QString& dw, const QString& cd, qint64 stock,
                                qint64 sl, Money unitAmount, Money amount, Money before)
{
    pick_ = false;
    lineId_ = id;
    wasQuantity_ = sl;
    wasUnit_ = unitAmount;
    wasAmount_ = amount;
    showGoods(goods, dw, cd);
    Lbldqkc->setText(QString::number(stock));
    QuantityEdit->setText(QString::number(sl));
    // The amount per unit with every decimal it was stored with, as the stock-in
    // and sales line dialogs load their prices.
    AmountEdit->setText(MoneyText(unitAmount));
    if (BeforeLabel)
        BeforeLabel->setText(MoneyText(before));
    showAmount();
}

Money RebateLineDialog::amountOf(qint64 quantity, Money unit) const
{
    // A picked line takes LineAmount of unit and quantity; an edited line passes its stored triple
    // and the new values to EditedLineAmount.
    return pick_ ? LineAmount(unit, quantity) : EditedLineAmount(wasUnit_, wasQuantity_, wasAmount_, unit, quantity);
}

void RebateLineDialog::showAmount()
{
    // While either edit holds an invalid number, the shown total stays unchanged.
    if (!NumberEdit::IsValid(QuantityEdit->text(), NumberEdit::Integer) ||
        !NumberEdit::IsValid(AmountEdit->text(), NumberEdit::Money))
        return;
    try {
        Lblzje->setText(amountOf(NumberEdit::IntValue(QuantityEdit), NumberEdit::MoneyValue(AmountEdit)).text2());
    } catch (const MoneyOverflow&) {
        Lblzje->setText(QStringLiteral("0.00"));   // refused at OK
    }
}

bool RebateLineDialog::QuantityExit()
{
    // An empty or "0" quantity becomes 1 ("00" stays: OK refuses it).
    if (TrimBlanks(QuantityEdit->text()).isEmpty() || TrimBlanks(QuantityEdit->text()) == QLatin1String("0"))
        QuantityEdit->setText(QStringLiteral("1"));
    if (!NumberEdit::Exit(QuantityEdit))
        return false;
    // Only a supplier's price protection is bounded by the stock: with stock 5, a quantity of 6 is
    // refused and focus returns to the quantity.
    if (kind_ == RebateDocumentKind::SupplierProtection &&
        NumberEdit::IntValue(QuantityEdit) > Lbldqkc->text().toLongLong()) {
        MessageBox(QStringLiteral("价保数量不能大于库存数量！"), QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
        QuantityEdit->setFocus();
        return false;
    }
    showAmount();
    return true;
}

bool RebateLineDialog::AmountExit()
{
    if (!NumberEdit::Exit(AmountEdit))
        return false;
    showAmount();
    return true;
}

void RebateLineDialog::BtnokClick()
{
    // Order of refusals: every number edit, then the quantity by CheckLine against the stock, then
    // inside finishLine the cost price and the fit of the total with the other lines, and the
    // write comes last.
    if (!NumberEdit::CheckAll(this))
        return;
    const qint64 quantity = NumberEdit::IntValue(QuantityEdit);
    if (auto p = RebateLines::CheckLine(kind_, quantity, Lbldqkc->text().toLongLong(), QuantityEdit->objectName())) {
        Refuse(*p);
        return;
    }
    const Money unit = NumberEdit::MoneyValue(AmountEdit);
    const bool pick = pick_;
    // The number comes from the window's hand-off, so the dialog has to run while that HandOff is
    // held.
    const QString number = RebateGlobals::Number(kind_);
    finishLine(AmountEdit, [&] {
        if (kind_ == RebateDocumentKind::SupplierProtection)
            if (auto p = RebateDocumentSave::CheckCost(number, goods(), unit, pick ? 0 : lineId_,
                                                       AmountEdit->objectName()))
                return Refuse(*p);
        // The total of the document's other lines, leaving out the edited one, which the new total
        // has to fit with.
        const Money others = RebateLines::OtherLinesTotal(kind_, number, pick ? 0 : lineId_);
        if (!amountFits(unit, quantity, others, AmountEdit))
            return false;
        const Money amount = amountOf(quantity, unit);
        Lblzje->setText(amount.text2());
        if (pick) {
            RebateLine l;
            l.goods = goods();
            l.dw = Lbldw->text();
            l.cd = Lblcd->text();
            l.sl = quantity;
            l.unitAmount = unit;
            l.amount = amount;
            // A rebate has no old-price label and stores a zero Money as before.
            l.before = BeforeLabel ? MoneyValue(BeforeLabel->text()) : Money();
            // The new line's id is kept in lineId_.
            lineId_ = RebateLines::AddLine(kind_, number, RebateGlobals::Partner(kind_), l);
        } else {
            RebateLines::UpdateLine(kind_, number, lineId_, quantity, unit, amount);
        }
        return true;
    });
}
