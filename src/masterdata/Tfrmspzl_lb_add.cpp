/*
 * Adds a goods category under the parent named in Lbllbname, or modifies the category named
 * OldName, with its pinyin code and three commission amounts. Typing the name refills the code
 * with pinyin initials. Saving checks, in order, the required fields, MasterName's name rule, the
 * number edits and uniqueness in CategoryStore. Only then does it write through CategoryStore,
 * emit Saved and close. addMode_ is fixed at construction; the title and zero defaults follow it
 * on first show.
 */
#include "Tfrmspzl_lb_add.h"
#include "CategoryStore.h"
#include "EnterKeyNavigator.h"
#include "MasterName.h"
#include "FixedDialog.h"
#include "MasterForms.h"
#include "MnemonicCode.h"
#include "NumberEdit.h"
#include "Sql.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmspzl_lb_add* frmspzl_lb_add = nullptr;

Tfrmspzl_lb_add::Tfrmspzl_lb_add(bool addMode, QWidget* parent) : QDialog(parent), addMode_(addMode)
{
    setObjectName(QStringLiteral("frmspzl_lb_add"));
    setWindowTitle(QStringLiteral("添加商品类别及提成"));
    auto* form = new QFormLayout;
    Lbllbname = FormValue(form, "Lbllbname", QStringLiteral("上级类别："));
    Edtsplb = FormEdit(form, "Edtsplb", QStringLiteral("类别名称："));
    LimitName(Edtsplb);
    Edtpyjm = FormEdit(form, "Edtpyjm", QStringLiteral("拼音简码："));
    Edtgdtcje = FormEdit(form, "Edtgdtcje", QStringLiteral("固定提成金额："), QStringLiteral("元"));
    Edtsjtcl = FormEdit(form, "Edtsjtcl", QStringLiteral("售价提成率："), QStringLiteral("%"));
    Edtlrtcl = FormEdit(form, "Edtlrtcl", QStringLiteral("利润提成率："), QStringLiteral("%"));
    form->addRow(new QLabel(QStringLiteral("总提成=固定提成+售价提成+利润提成"), this));
    NumberEdit::install(Edtgdtcje, NumberEdit::Money, NumberEdit::NotMoney);
    NumberEdit::install(Edtsjtcl, NumberEdit::Money, NumberEdit::NotValid);
    NumberEdit::install(Edtlrtcl, NumberEdit::Money, NumberEdit::NotValid);

    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &Tfrmspzl_lb_add::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &Tfrmspzl_lb_add::BtnExitClick);
    connect(Edtsplb, &QLineEdit::textChanged, this, &Tfrmspzl_lb_add::EdtsplbChange);
    new EnterKeyNavigator({Edtsplb, Edtpyjm, Edtgdtcje, Edtsjtcl, Edtlrtcl}, BtnSave, this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    FixedDialog(this);
}

void Tfrmspzl_lb_add::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // shown_ makes FormShow run on the first show only.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void Tfrmspzl_lb_add::FormShow()
{
    if (addMode_) {
        setWindowTitle(QStringLiteral("新增商品类别及提成"));
        // In add mode the three amounts start at 0, so they pass the emptiness check unless
        // cleared. In modify mode the fields keep whatever they held before showing.
        for (QLineEdit* e : {Edtgdtcje, Edtsjtcl, Edtlrtcl})
            e->setText(QStringLiteral("0"));
    } else {
        setWindowTitle(QStringLiteral("修改商品类别及提成"));
    }
    Edtsplb->setFocus();
}

void Tfrmspzl_lb_add::EdtsplbChange()
{
    // A blank name leaves the code as it is. Every non-blank change of the name overwrites the
    // code, including one typed by hand.
    if (!TrimBlanks(Edtsplb->text()).isEmpty())
        Edtpyjm->setText(MnemonicCode(Edtsplb->text(), MnemonicMode::PinyinInitials));
}

void Tfrmspzl_lb_add::BtnSaveClick()
{
    struct Required { QLineEdit* edit; const char* text; };
    // The fields are checked in this order. The first empty one, blanks counting as empty, gets
    // its message and the focus.
    for (const Required& r : {Required{Edtsplb, "请填写商品类别名称！"},
                              Required{Edtgdtcje, "请填写此商品类别的固定提成金额！"},
                              Required{Edtsjtcl, "请填写此商品类别的售价提成率！"},
                              Required{Edtlrtcl, "请填写此商品类别的利润提成率！"}}) {
        if (TrimBlanks(r.edit->text()).isEmpty()) {
            MessageBox(QString::fromUtf8(r.text), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
            r.edit->setFocus();
            return;
        }
    }
    // The name rule is checked on the trimmed text. When refusal returns something, it is shown,
    // the name edit gets focus and nothing is saved.
    if (auto refusal = MasterName::refusal(TrimBlanks(Edtsplb->text()), QStringLiteral("类别名称"), Edtsplb->objectName())) {
        refusal->show();
        Edtsplb->setFocus();
        return;
    }
    // Only filled amounts are read as numbers: an emptied one is asked for above.
    if (!NumberEdit::CheckAll(this))
        return;
    CategoryRecord c;
    c.lb_name = StoredText(Edtsplb->text());
    c.pyjm = StoredText(Edtpyjm->text());
    c.gdtc = NumberEdit::MoneyValue(Edtgdtcje);
    c.sjtc = NumberEdit::MoneyValue(Edtsjtcl);
    c.lrtc = NumberEdit::MoneyValue(Edtlrtcl);
    try {
        // In modify mode the category's own old name is excepted, so keeping the name unchanged is
        // not a duplicate. In add mode a null string is passed instead.
        const QString except = addMode_ ? QString() : OldName;
        if (CategoryStore::nameTaken(c.lb_name, except)) {
            MessageBox(QStringLiteral("所填写的商品类别已经存在！请检查。"), QStringLiteral("重复"), Mb::Ok | Mb::IconError);
            Edtsplb->setFocus();
            return;
        }
        // A new category goes under the parent label's text. A modified one is found by OldName,
        // so its name can change.
        if (addMode_)
            CategoryStore::add(Lbllbname->text(), c);
        else
            CategoryStore::modify(OldName, c);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    // Saved goes out before accept, while the dialog is still open.
    emit Saved();
    accept();
}
