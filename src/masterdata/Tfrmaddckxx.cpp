/*
 * Quick-add dialog for warehouses, held in the global frmaddckxx. Typing a name fills in its
 * pinyin initials. Each save checks the name, stores the record, reports it through AddedNames and
 * nameAdded, and empties the form for the next warehouse. done() refills the opener's TargetBox on
 * every way out.
 */
#include "Tfrmaddckxx.h"
#include "EnterKeyNavigator.h"
#include "EntryOrder.h"
#include "EntryProblem.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MnemonicCode.h"
#include "Sql.h"
#include "WarehouseStore.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmaddckxx* frmaddckxx = nullptr;

Tfrmaddckxx::Tfrmaddckxx(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmaddckxx"));
    setWindowTitle(QStringLiteral("新增仓库信息"));
    auto* form = new QFormLayout;
    Edtckmc = FormEdit(form, "Edtckmc", QStringLiteral("仓库名称："));
    LimitName(Edtckmc);
    Edtpyjm = FormEdit(form, "Edtpyjm", QStringLiteral("拼音简码："));
    Edtfzr = FormEdit(form, "Edtfzr", QStringLiteral("负 责 人："));
    Edtphone = FormEdit(form, "Edtphone", QStringLiteral("联系电话："));
    Edtckmc->setMinimumWidth(240);
    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &Tfrmaddckxx::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &Tfrmaddckxx::BtnExitClick);
    // The pinyin code follows each edit of the name.
    connect(Edtckmc, &QLineEdit::textChanged, this, &Tfrmaddckxx::EdtckmcChange);
    new EnterKeyNavigator({Edtckmc, Edtpyjm, Edtfzr, Edtphone}, BtnSave, this);
    LayOutFormDialog(this, form, BtnSave, BtnExit);
    FixedDialog(this);
}

void Tfrmaddckxx::EdtckmcChange()
{
    // An emptied or blank name leaves the last code in place.
    if (!TrimBlanks(Edtckmc->text()).isEmpty())
        Edtpyjm->setText(MnemonicCode(Edtckmc->text(), MnemonicMode::PinyinInitials));
}

void Tfrmaddckxx::BtnSaveClick()
{
    // All four fields are read once through StoredText; the same record is saved, announced and
    // listed.
    const WarehouseRecord w{StoredText(Edtckmc->text()), StoredText(Edtpyjm->text()), StoredText(Edtfzr->text()),
                            StoredText(Edtphone->text())};
    try {
        // A non-null problem from checkSave means the name is refused; its message is shown and
        // focus returns to the name.
        if (auto problem = WarehouseStore::checkSave(w.ckmc)) {
            problem->show();
            Edtckmc->setFocus();
            return;
        }
        WarehouseStore::add(w);
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    MessageBox(QStringLiteral("仓库〖") + w.ckmc + QStringLiteral("〗信息录入成功！"), QStringLiteral("提示"),
               Mb::Ok | Mb::IconInformation);
    // The name is listed before the signal is sent, so a receiver of nameAdded already sees it in
    // AddedNames.
    AddedNames << w.ckmc;
    emit nameAdded(w.ckmc);
    for (QLineEdit* e : {Edtckmc, Edtpyjm, Edtfzr, Edtphone})
        e->clear();
    Edtckmc->setFocus();
}

void Tfrmaddckxx::done(int r)
{
    // TargetBox is a QPointer, so a box deleted meanwhile reads as null and is skipped. accept,
    // reject and 退出 all pass through done.
    if (TargetBox) {
        Guarded([&] { FillCombo(TargetBox, Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx"))); });
    }
    QDialog::done(r);
}
