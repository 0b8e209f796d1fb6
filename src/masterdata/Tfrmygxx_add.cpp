/*
 * Adds a staff member, or edits the current row of the staff list on DM->AQR1. In add mode the
 * form starts with today's date and zero pay. In modify mode FormShow copies the row into the
 * fields and keeps its number and name in OldMasterKey and OldStaffName. BtnSaveClick checks the
 * keys and amounts, then looks for duplicates through StaffStore. An add inserts, reopens an open
 * list at the new row and clears the form; a modify runs StaffStore::applyModify in a transaction
 * and writes the values into the list row.
 */
#include "Tfrmygxx_add.h"
#include "RenameProgress.h"
#include "Clock.h"
#include "EnterKeyNavigator.h"
#include "FixedDialog.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "MnemonicCode.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "StaffStore.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmygxx_add* frmygxx_add = nullptr;

Tfrmygxx_add::Tfrmygxx_add(bool addMode, QWidget* parent) : QDialog(parent), addMode_(addMode)
{
    setObjectName(QStringLiteral("frmygxx_add"));
    auto* form = new QFormLayout;
    // Every text edit is made by OwnedFormEdit at width 220.
    auto edit = [&](const char* name, const QString& label) { return OwnedFormEdit(this, form, name, label, 220); };
    Edtgh = edit("Edtgh", QStringLiteral("工　　号："));
    Edtname = edit("Edtname", QStringLiteral("姓　　名："));
    LimitName(Edtgh);
    LimitName(Edtname);
    Edtsex = new QComboBox(this);
    Edtsex->setObjectName(QStringLiteral("Edtsex"));
    Edtsex->setEditable(true);
    Edtsex->setInsertPolicy(QComboBox::NoInsert);
    // Editable with NoInsert: a typed value other than 男 or 女 is saved as typed but never added to
    // the list.
    Edtsex->addItems({QStringLiteral("男"), QStringLiteral("女")});
    form->addRow(QStringLiteral("性　　别："), Edtsex);
    Edtpyjm = edit("Edtpyjm", QStringLiteral("姓名简拼："));
    Edtzhiwu = edit("Edtzhiwu", QStringLiteral("职　　务："));
    Edtphone = edit("Edtphone", QStringLiteral("联系电话："));
    DTDate = FormDate(this, form, "DTDate", QStringLiteral("入职日期："));
    Edtjbgz = edit("Edtjbgz", QStringLiteral("基本工资："));
    Edtbtgz = edit("Edtbtgz", QStringLiteral("补贴工资："));
    Edtsfz = edit("Edtsfz", QStringLiteral("身份证号："));
    Edtzz = edit("Edtzz", QStringLiteral("住　　址："));

    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &Tfrmygxx_add::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edtname, &QLineEdit::textChanged, this, &Tfrmygxx_add::EdtnameChange);
    new EnterKeyNavigator({Edtgh, Edtname, Edtsex, Edtpyjm, Edtzhiwu, Edtphone, DTDate, Edtjbgz, Edtbtgz, Edtsfz,
                           Edtzz},
                          BtnSave, this);
    // Pay takes digits and the decimal point only; an emptied edit is 0 again.
    NumberEdit::install(Edtjbgz, NumberEdit::Money, NumberEdit::NotMoney);
    NumberEdit::install(Edtbtgz, NumberEdit::Money, NumberEdit::NotMoney);

    LayOutFormDialog(this, form, BtnSave, BtnExit);
    // FormShow runs in the constructor, so in modify mode AQR1's current row must already be the
    // staff member to edit.
    FormShow();
    FixedDialog(this);
}

void Tfrmygxx_add::FormShow()
{
    if (addMode_) {
        setWindowTitle(QStringLiteral("新增员工资料"));
        DTDate->setDate(Clock::today());
        Edtjbgz->setText(QStringLiteral("0"));
        Edtbtgz->setText(QStringLiteral("0"));
        return;
    }
    setWindowTitle(QStringLiteral("修改员工资料"));
    TADOQuery* q = DM->AQR1;
    auto field = [q](const char* name) { return q->FieldByName(QLatin1String(name)).toString(); };
    ShowName(Edtgh, field("gh"));
    ShowName(Edtname, field("xm"));
    Edtpyjm->setText(field("pyjm")); // after the name, whose change would recompute it
    Edtsex->setEditText(field("xb"));
    Edtsfz->setText(field("sfzh"));
    Edtzhiwu->setText(field("zw"));
    Edtphone->setText(field("lxdh"));
    Edtzz->setText(field("zz"));
    const QDate joined = DateFromText(field("rzrq"));
    // A join date that does not parse falls back to today, so the date edit always holds a valid
    // date.
    DTDate->setDate(joined.isValid() ? joined : Clock::today());
    Edtjbgz->setText(Money::fromVariant(q->FieldByName(QStringLiteral("jbgz"))).text());
    Edtbtgz->setText(Money::fromVariant(q->FieldByName(QStringLiteral("btgz"))).text());
    // Kept so BtnSaveClick can tell whether the number or name changed, and can pass the old keys
    // to applyModify.
    OldMasterKey = field("gh");
    OldStaffName = field("xm");
}

void Tfrmygxx_add::EdtnameChange()
{
    if (!TrimBlanks(Edtname->text()).isEmpty())
        Edtpyjm->setText(MnemonicCode(Edtname->text()));
}

bool Tfrmygxx_add::EdtjbgzExit() { return NumberEdit::Exit(Edtjbgz); }
bool Tfrmygxx_add::EdtbtgzExit() { return NumberEdit::Exit(Edtbtgz); }

void Tfrmygxx_add::BtnSaveClick()
{
    StaffRecord s;
    s.gh = TrimBlanks(Edtgh->text());
    s.xm = TrimBlanks(Edtname->text());
    if (!staffKeysGiven(s.gh, s.xm))
        return;
    // An amount that is no number (pasted, say) is refused here rather than
    // failing half-way.
    if (!NumberEdit::CheckAll(this))
        return;
    s.pyjm = TrimBlanks(Edtpyjm->text());
    s.xb = TrimBlanks(Edtsex->currentText());
    s.sfzh = TrimBlanks(Edtsfz->text());
    s.zw = TrimBlanks(Edtzhiwu->text());
    s.lxdh = TrimBlanks(Edtphone->text());
    s.zz = TrimBlanks(Edtzz->text());
    s.rzrq = DTDate->date();
    s.jbgz = NumberEdit::MoneyValue(Edtjbgz);
    s.btgz = NumberEdit::MoneyValue(Edtbtgz);

    // Both helpers return void, so return numberTaken() shows the message and leaves the save in
    // one step.
    auto numberTaken = [&] {
        MessageBox(QStringLiteral("员工的工号重复，请检查！"), QStringLiteral("提示"), Mb::Ok | Mb::IconError);
        Edtgh->setFocus();
    };
    auto nameTaken = [&] {
        MessageBox(QStringLiteral("员工姓名【") + s.xm + QStringLiteral("】有重复，可能会影响到该员工计算提成金额，请区分一下！"),
                   QStringLiteral("姓名重复"), Mb::Ok | Mb::IconError);
        Edtname->setFocus();
    };
    TADOQuery* list = DM->AQR1;
    try {
        if (addMode_) {
            if (StaffStore::numberTaken(s.gh))
                return numberTaken();
            if (StaffStore::nameTaken(s.xm))
                return nameTaken();
            StaffStore::add(s);
            // Only an open list is reopened and moved to the new number; a closed list stays
            // closed.
            if (list->Active()) {
                list->Open();
                LocateRow(list, QStringLiteral("gh"), s.gh);
            }
            MessageBox(QStringLiteral("员工〖") + s.xm + QStringLiteral("〗资料录入成功！"), QStringLiteral("提示"),
                       Mb::Ok | Mb::IconInformation);
            // After an add the dialog stays open for the next entry.
            clearForNextStaff();
            return;
        }
        // Duplicate checks run only for changed values, each excepting the old value. Changing
        // number 001 to 002 checks 002 against the other rows; an unchanged row never reports
        // itself.
        if (s.gh != OldMasterKey && StaffStore::numberTaken(s.gh, OldMasterKey))
            return numberTaken();
        if (s.xm != OldStaffName && StaffStore::nameTaken(s.xm, OldStaffName))
            return nameTaken();
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    // The staff row and the new name, number and post in the books go together.
    const QString oldGh = OldMasterKey, oldName = OldStaffName;
    RenameProgress progress(this);
    // When RunTransaction returns false, the dialog stays open and the list row is untouched.
    if (!DM->RunTransaction([&] { StaffStore::applyModify(oldGh, oldName, s); }))
        return;
    // The list row is updated in place instead of reopening the query, so AQR1's current row must
    // still be the one FormShow read.
    const int row = list->RecNo();
    const QList<QPair<const char*, QVariant>> values{
        {"gh", s.gh}, {"xm", s.xm}, {"pyjm", s.pyjm}, {"xb", s.xb}, {"sfzh", s.sfzh}, {"zw", s.zw},
        {"lxdh", s.lxdh}, {"zz", s.zz}, {"rzrq", DateText(s.rzrq)}, {"jbgz", s.jbgz.toVariant()},
        {"btgz", s.btgz.toVariant()}};
    // The date goes in as DateText and the pay through toVariant, the forms FormShow reads back
    // with DateFromText and Money::fromVariant.
    for (const auto& [field, value] : values)
        list->SetValue(row, QLatin1String(field), value);
    MessageBox(QStringLiteral("该员工资料修改成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    // Unlike an add, a modify closes the dialog.
    accept();
}
