#include "Tfrmzhifubufen.h"
#include "FixedDialog.h"
#include "EnterKeyNavigator.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmzhifubufen* frmzhifubufen = nullptr;

Tfrmzhifubufen::Tfrmzhifubufen(const QString& caption, const QString& number, Money total, Money current,
                               QWidget* parent)
    : Tfrmzhifubufen(caption, QStringLiteral("单据编号："), QStringLiteral("付"), number, total, current, parent)
{
}

Tfrmzhifubufen::Tfrmzhifubufen(const QString& caption, const QString& idCaption, const QString& verb,
                               const QString& number, Money total, Money current, QWidget* parent)
    : QDialog(parent), total_(total), verb_(verb)
{
    setObjectName(QStringLiteral("frmzhifubufen"));
    setWindowTitle(caption);
    Lblid = new QLabel(number, this);
    Lblid->setObjectName(QStringLiteral("Lblid"));
    Lblyingfu = new QLabel(total.text2(), this);
    Lblyingfu->setObjectName(QStringLiteral("Lblyingfu"));
    Edtbenci = new QLineEdit(MoneyText(current), this);
    Edtbenci->setObjectName(QStringLiteral("Edtbenci"));
    Lblweifu = new QLabel(this);
    Lblweifu->setObjectName(QStringLiteral("Lblweifu"));
    Lblweifu->setText((current > Money() ? total - current : total).text2());
    BtnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnExit = new QPushButton(QStringLiteral("退出(&X)"), this);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    for (QPushButton* b : {BtnOK, BtnExit})
        b->setAutoDefault(false);

    NumberEdit::install(Edtbenci, NumberEdit::Money, NumberEdit::NotMoney);
    new EnterKeyNavigator({Edtbenci}, BtnOK, this);
    // The total check follows the money check of the number edit.
    connect(Edtbenci, &QLineEdit::textChanged, this, &Tfrmzhifubufen::EdtbenciChange);
    connect(Edtbenci, &QLineEdit::editingFinished, this, [this] {
        if (NumberEdit::IsValid(Edtbenci->text(), NumberEdit::Money))
            EdtbenciExit();
    });
    connect(BtnOK, &QPushButton::clicked, this, &Tfrmzhifubufen::BtnOKClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(idCaption, Lblid);
    form->addRow(QStringLiteral("应") + verb + QStringLiteral("金额："), Lblyingfu);
    form->addRow(QStringLiteral("本次实") + verb + QStringLiteral("："), Edtbenci);
    form->addRow(QStringLiteral("未") + verb + QStringLiteral("金额："), Lblweifu);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    FixedDialog(this);
}

void Tfrmzhifubufen::EdtbenciChange()
{
    const Money paid = NumberEdit::MoneyValue(Edtbenci);
    Lblweifu->setText((total_ - paid).text2());
}

bool Tfrmzhifubufen::EdtbenciExit()
{
    if (!NumberEdit::Exit(Edtbenci))
        return false;
    if (NumberEdit::MoneyValue(Edtbenci) > total_) {
        MessageBox(QStringLiteral("本次实") + verb_ + QStringLiteral("金额不得大于应") + verb_ + QStringLiteral("金额！"), QStringLiteral("错误"), Mb::Ok | Mb::IconError);
        Edtbenci->setText(MoneyText(total_));
        Edtbenci->setFocus();
        return false;
    }
    return true;
}

void Tfrmzhifubufen::BtnOKClick()
{
    if (!EdtbenciExit())
        return;
    const Money paid = NumberEdit::MoneyValue(Edtbenci);
    const QString question = QStringLiteral("应") + verb_ + QStringLiteral("金额【") + total_.text2() +
                             QStringLiteral("】元，本次实") + verb_ + QStringLiteral("〖") + paid.text2() +
                             QStringLiteral("〗元，还有〖") + (total_ - paid).text2() + QStringLiteral("〗元未") +
                             verb_ + QStringLiteral("，是否确认？");
    if (MessageBox(question, QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    Confirmed = true;
    Amount = paid;
    accept();
}
