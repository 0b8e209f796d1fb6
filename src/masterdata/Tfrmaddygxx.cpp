/*
 * Quick-add dialog for staff members, held in the global frmaddygxx. It lays out eleven entry
 * fields and derives the name's pinyin initials as it is typed. A save checks, in order, the
 * required number and name, a duplicate number, a duplicate name and the two money fields, then
 * stores the record. Each stored name goes to AddedNames and nameAdded before the form is reset
 * for the next member; done() refills the opener's TargetBox with every staff name.
 */
#include "Tfrmaddygxx.h"
#include "Clock.h"
#include "EnterKeyNavigator.h"
#include "EntryOrder.h"
#include "EntryProblem.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MnemonicCode.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "StaffStore.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmaddygxx* frmaddygxx = nullptr;

Tfrmaddygxx::Tfrmaddygxx(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmaddygxx"));
    setWindowTitle(QStringLiteral("新增员工信息"));
    auto* form = new QFormLayout;
    Edtgh = FormEdit(form, "Edtgh", QStringLiteral("工　　号："));
    Edtname = FormEdit(form, "Edtname", QStringLiteral("姓　　名："));
    LimitName(Edtgh);
    LimitName(Edtname);
    Edtsex = FormCombo(form, "Edtsex", QStringLiteral("性　　别："), false);
    // Only 男 and 女 are offered, and 男 is preselected.
    Edtsex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    Edtsex->setCurrentIndex(0);
    Edtpyjm = FormEdit(form, "Edtpyjm", QStringLiteral("姓名简拼："));
    Edtzhiwu = FormEdit(form, "Edtzhiwu", QStringLiteral("职　　务："));
    Edtphone = FormEdit(form, "Edtphone", QStringLiteral("联系电话："));
    DTDate = FormDate(this, form, "DTDate", QStringLiteral("入职日期："));
    Edtjbgz = FormEdit(form, "Edtjbgz", QStringLiteral("基本工资："));
    Edtbtgz = FormEdit(form, "Edtbtgz", QStringLiteral("补贴工资："));
    Edtsfz = FormEdit(form, "Edtsfz", QStringLiteral("身份证号："));
    Edtzz = FormEdit(form, "Edtzz", QStringLiteral("住　　址："));
    // Both salary edits take money input through NumberEdit, which the save later checks with
    // CheckAll.
    NumberEdit::install(Edtjbgz, NumberEdit::Money, NumberEdit::NotMoney);
    NumberEdit::install(Edtbtgz, NumberEdit::Money, NumberEdit::NotMoney);
    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &Tfrmaddygxx::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &Tfrmaddygxx::BtnExitClick);
    connect(Edtname, &QLineEdit::textChanged, this, &Tfrmaddygxx::EdtnameChange);
    // Enter walks the fields in this order and ends on 保存.
    new EnterKeyNavigator({Edtgh, Edtname, Edtsex, Edtpyjm, Edtzhiwu, Edtphone, DTDate, Edtjbgz, Edtbtgz, Edtsfz, Edtzz},
                          BtnSave, this);
    LayOutFormDialog(this, form, BtnSave, BtnExit);
    // The defaults are set once here, at construction.
    FormShow();
    FixedDialog(this);
}

void Tfrmaddygxx::FormShow()
{
    // Both salaries start at 0 and the join date at Clock::today().
    Edtjbgz->setText(QStringLiteral("0"));
    Edtbtgz->setText(QStringLiteral("0"));
    DTDate->setDate(Clock::today());
}

void Tfrmaddygxx::EdtnameChange()
{
    if (!TrimBlanks(Edtname->text()).isEmpty())
        Edtpyjm->setText(MnemonicCode(Edtname->text(), MnemonicMode::PinyinInitials));
}

// Leave-checks of the two salary edits; each returns what NumberEdit::Exit decides for its edit.
bool Tfrmaddygxx::EdtjbgzExit() { return NumberEdit::Exit(Edtjbgz); }
bool Tfrmaddygxx::EdtbtgzExit() { return NumberEdit::Exit(Edtbtgz); }

void Tfrmaddygxx::BtnSaveClick()
{
    StaffRecord s;
    s.gh = StoredText(Edtgh->text());
    s.xm = StoredText(Edtname->text());
    // Without both a number and a name nothing else is checked or read.
    if (!staffKeysGiven(s.gh, s.xm))
        return;
    try {
        // The number is checked before the name, and each refusal puts focus on the edit at fault.
        if (StaffStore::numberTaken(s.gh)) {
            MessageBox(QStringLiteral("员工的工号重复，请检查！"), QStringLiteral("提示"), Mb::Ok | Mb::IconError);
            Edtgh->setFocus();
            return;
        }
        // Commission is booked by name, so two staff members of one name are refused.
        if (StaffStore::nameTaken(s.xm)) {
            MessageBox(QStringLiteral("员工姓名【") + s.xm +
                           QStringLiteral("】有重复，可能会影响到该员工计算提成金额，请最好区分一下！"),
                       QStringLiteral("姓名重复"), Mb::Ok | Mb::IconError);
            Edtname->setFocus();
            return;
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    // The amounts are checked only after the database checks pass, so a duplicate is reported
    // before a bad amount.
    if (!NumberEdit::CheckAll(this))
        return;
    // The remaining fields are read only once every check has passed.
    s.pyjm = StoredText(Edtpyjm->text());
    s.xb = StoredText(Edtsex->currentText());
    s.sfzh = StoredText(Edtsfz->text());
    s.zw = StoredText(Edtzhiwu->text());
    s.lxdh = StoredText(Edtphone->text());
    s.zz = StoredText(Edtzz->text());
    s.rzrq = DTDate->date();
    s.jbgz = NumberEdit::MoneyValue(Edtjbgz);
    s.btgz = NumberEdit::MoneyValue(Edtbtgz);
    // When Guarded reports failure, nothing is announced or cleared, and the entries stay for
    // another try.
    if (!Guarded([&] { StaffStore::add(s); }))
        return;
    MessageBox(QStringLiteral("员工〖") + s.xm + QStringLiteral("〗资料录入成功！"), QStringLiteral("提示"),
               Mb::Ok | Mb::IconInformation);
    // The name is listed before the signal is sent, so a receiver of nameAdded already sees it in
    // AddedNames.
    AddedNames << s.xm;
    emit nameAdded(s.xm);
    clearForNextStaff();
}

void Tfrmaddygxx::done(int r)
{
    // TargetBox is a QPointer, so a box deleted meanwhile reads as null; the refill lists names in
    // entry order.
    if (TargetBox) {
        Guarded([&] { FillCombo(TargetBox, Sql::InEntryOrder(QStringLiteral("select xm from ygxx"))); });
    }
    QDialog::done(r);
}
