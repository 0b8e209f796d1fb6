/*
 * Dialog for one goods item's stock limits. Labels show the row's fields, and two integer edits
 * hold the upper and the lower limit. Saving checks that both edits are non-blank and that
 * NumberEdit::CheckAll passes. It then writes through GoodsStore::setLimits, keyed by the name
 * label, and copies both values into List's current row.
 */
#include "Tfrmspzl_alert_edit.h"
#include "EnterKeyNavigator.h"
#include "FixedDialog.h"
#include "GoodsStore.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "yldata.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmspzl_alert_edit* frmspzl_alert_edit = nullptr;

Tfrmspzl_alert_edit::Tfrmspzl_alert_edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmspzl_alert_edit"));
    setWindowTitle(QStringLiteral("修改商品库存警戒值"));
    auto* form = new QFormLayout;
    Lblspmc = FormValue(form, "Lblspmc", QStringLiteral("商品名称"));
    Lblxhgg = FormValue(form, "Lblxhgg", QStringLiteral("型号规格"));
    Lbldw = FormValue(form, "Lbldw", QStringLiteral("单　　位"));
    Lblys = FormValue(form, "Lblys", QStringLiteral("颜　　色"));
    Lblcd = FormValue(form, "Lblcd", QStringLiteral("产　　地"));
    Edtkcsx = FormEdit(form, "Edtkcsx", QStringLiteral("库存上限"));
    Edtkcxx = FormEdit(form, "Edtkcxx", QStringLiteral("库存下限"));
    NumberEdit::install(Edtkcsx, NumberEdit::Integer);
    NumberEdit::install(Edtkcxx, NumberEdit::Integer);
    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &Tfrmspzl_alert_edit::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &Tfrmspzl_alert_edit::BtnExitClick);
    new EnterKeyNavigator({Edtkcsx, Edtkcxx}, BtnSave, this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    FixedDialog(this);
}

void Tfrmspzl_alert_edit::BtnSaveClick()
{
    // The blank check runs before CheckAll: an edit holding only spaces, such as "  ", gets its
    // own message and the focus.
    if (TrimBlanks(Edtkcsx->text()).isEmpty()) {
        MessageBox(QStringLiteral("库存上限数值不能为空！"), QStringLiteral("提醒"), Mb::Ok | Mb::IconInformation);
        Edtkcsx->setFocus();
        return;
    }
    if (TrimBlanks(Edtkcxx->text()).isEmpty()) {
        MessageBox(QStringLiteral("库存下限数值不能为空！"), QStringLiteral("提醒"), Mb::Ok | Mb::IconInformation);
        Edtkcxx->setFocus();
        return;
    }
    if (!NumberEdit::CheckAll(this))
        return;
    const int upper = NumberEdit::IntValue(Edtkcsx);
    const int lower = NumberEdit::IntValue(Edtkcxx);
    // On failure the dialog stays open and the list row is left unchanged.
    if (!Guarded([&] { GoodsStore::setLimits(Lblspmc->text(), upper, lower); }))
        return;
    // With no List or no current row, only the stored limits change.
    if (List && List->RecNo() >= 0) {
        List->SetValue(List->RecNo(), QStringLiteral("kcsx"), upper);
        List->SetValue(List->RecNo(), QStringLiteral("kcxx"), lower);
    }
    MessageBox(QStringLiteral("库存警戒数值修改成功！"), QStringLiteral("提醒"), Mb::Ok | Mb::IconInformation);
    // The opener deletes the dialog after exec returns.
    accept();
}
