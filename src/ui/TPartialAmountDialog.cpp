#include "TPartialAmountDialog.h"
#include "DocumentMoney.h"
#include "EnterKeyNavigator.h"
#include "FixedDialog.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
}

TPartialAmountDialog::TPartialAmountDialog(const Declaration& d, const QString& number, Money total, Money current,
                                           QWidget* parent)
    : QDialog(parent), total_(total), verb_(d.verb)
{
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);
    Lblid = named(new QLabel(number, this), "Lblid");
    DueLabel = named(new QLabel(total.text2(), this), d.dueName);
    Edtbenci = named(new QLineEdit(MoneyText(current), this), "Edtbenci");
    OutstandingLabel = named(new QLabel(OpenAmount{total}.leftAfter(current).text2(), this), d.outstandingName);
    OkButton = named(new QPushButton(QStringLiteral("确定(&O)"), this), d.okName);
    ExitButton = named(new QPushButton(QStringLiteral("退出(&X)"), this), d.exitName);
    for (QPushButton* b : {OkButton, ExitButton})
        b->setAutoDefault(false);

    NumberEdit::install(Edtbenci, NumberEdit::Money, NumberEdit::NotMoney);
    new EnterKeyNavigator({Edtbenci}, OkButton, this);
    // The total check follows the money check of the number edit.
    connect(Edtbenci, &QLineEdit::textChanged, this, &TPartialAmountDialog::EdtbenciChange);
    connect(Edtbenci, &QLineEdit::editingFinished, this, [this] {
        if (NumberEdit::IsValid(Edtbenci->text(), NumberEdit::Money))
            EdtbenciExit();
    });
    connect(OkButton, &QPushButton::clicked, this, &TPartialAmountDialog::OkClick);
    connect(ExitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(d.idCaption, Lblid);
    form->addRow(QStringLiteral("应") + verb_ + QStringLiteral("金额："), DueLabel);
    form->addRow(QStringLiteral("本次实") + verb_ + QStringLiteral("："), Edtbenci);
    form->addRow(QStringLiteral("未") + verb_ + QStringLiteral("金额："), OutstandingLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(ExitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The dialog opens on the amount, selected: what is typed replaces it.
    Edtbenci->setFocus();
    Edtbenci->selectAll();
    FixedDialog(this);
}

void TPartialAmountDialog::EdtbenciChange()
{
    const Money settled = NumberEdit::FenValue(Edtbenci);
    OutstandingLabel->setText(OpenAmount{total_}.leftAfter(settled).text2());
}

bool TPartialAmountDialog::EdtbenciExit()
{
    if (!NumberEdit::Exit(Edtbenci))
        return false;
    // Money changes hands in whole fen: what is asked about is what the save settles.
    const Money settled = NumberEdit::WholeFen(Edtbenci);
    // The total as the dialog shows it is what may be paid.
    if (OpenAmount{total_}.exceededBy(settled)) {
        MessageBox(QStringLiteral("本次实") + verb_ + QStringLiteral("金额不得大于应") + verb_ + QStringLiteral("金额！"),
                   QStringLiteral("错误"), Mb::Ok | Mb::IconError);
        Edtbenci->setText(DueLabel->text());   // the amount due as the dialog shows it
        Edtbenci->setFocus();
        return false;
    }
    return true;
}

void TPartialAmountDialog::OkClick()
{
    if (!EdtbenciExit())
        return;
    const Money settled = NumberEdit::MoneyValue(Edtbenci);
    const QString question = QStringLiteral("应") + verb_ + QStringLiteral("金额【") + total_.text2() +
                             QStringLiteral("】元，本次实") + verb_ + QStringLiteral("〖") + settled.text2() +
                             QStringLiteral("〗元，还有〖") + OpenAmount{total_}.leftAfter(settled).text2() +
                             QStringLiteral("〗元未") +
                             verb_ + QStringLiteral("，是否确认？");
    if (MessageBox(question, QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    Confirmed = true;
    Amount = settled;
    accept();
}
