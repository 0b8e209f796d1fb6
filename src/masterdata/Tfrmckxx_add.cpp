/*
 * Add or modify dialog for one warehouse. In add mode each save stores a new row, reloads and
 * positions the shared query DM->AQR1, and empties the form for the next warehouse. In modify mode
 * FormShow loads AQR1's current row and keeps its name in OldMasterKey. A save then renames the
 * warehouse in one transaction, patches the list row and closes. The constructor calls FormShow,
 * so the mode is fixed at construction.
 */
#include "Tfrmckxx_add.h"
#include "RenameProgress.h"
#include "EnterKeyNavigator.h"
#include "FixedDialog.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "MnemonicCode.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "WarehouseStore.h"
#include "share.h"
#include "yldata.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmckxx_add* frmckxx_add = nullptr;

Tfrmckxx_add::Tfrmckxx_add(bool addMode, QWidget* parent) : QDialog(parent), addMode_(addMode)
{
    setObjectName(QStringLiteral("frmckxx_add"));
    auto* form = new QFormLayout;
    // Every edit is 220 wide and owned by the dialog.
    auto edit = [&](const char* name, const QString& label) { return OwnedFormEdit(this, form, name, label, 220); };
    Edtckmc = edit("Edtckmc", QStringLiteral("仓库名称："));
    LimitName(Edtckmc);
    Edtpyjm = edit("Edtpyjm", QStringLiteral("拼音简码："));
    Edtfzr = edit("Edtfzr", QStringLiteral("负 责 人："));
    Edtphone = edit("Edtphone", QStringLiteral("联系电话："));
    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &Tfrmckxx_add::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edtckmc, &QLineEdit::textChanged, this, &Tfrmckxx_add::EdtckmcChange);
    new EnterKeyNavigator({Edtckmc, Edtpyjm, Edtfzr, Edtphone}, BtnSave, this);

    LayOutFormDialog(this, form, BtnSave, BtnExit);
    FormShow();
    FixedDialog(this);
}

void Tfrmckxx_add::FormShow()
{
    if (addMode_) {
        setWindowTitle(QStringLiteral("新增仓库信息"));
        return;
    }
    setWindowTitle(QStringLiteral("修改仓库信息"));
    TADOQuery* q = DM->AQR1;
    ShowName(Edtckmc, q->FieldByName(QStringLiteral("ckmc")).toString());
    Edtpyjm->setText(q->FieldByName(QStringLiteral("pyjm")).toString());
    Edtfzr->setText(q->FieldByName(QStringLiteral("fzr")).toString());
    Edtphone->setText(q->FieldByName(QStringLiteral("lxdh")).toString());
    // The name as loaded is kept apart from the edit, since the user may change the name before
    // saving.
    OldMasterKey = q->FieldByName(QStringLiteral("ckmc")).toString();
}

void Tfrmckxx_add::EdtckmcChange()
{
    // The code follows every change of the name; an emptied name keeps the last code.
    if (!TrimBlanks(Edtckmc->text()).isEmpty())
        Edtpyjm->setText(MnemonicCode(Edtckmc->text()));
}

void Tfrmckxx_add::BtnSaveClick()
{
    WarehouseRecord w;
    w.ckmc = TrimBlanks(Edtckmc->text());
    w.pyjm = TrimBlanks(Edtpyjm->text());
    w.fzr = TrimBlanks(Edtfzr->text());
    w.lxdh = TrimBlanks(Edtphone->text());
    TADOQuery* list = DM->AQR1;
    try {
        // In modify mode the check also gets the name the row had when the dialog opened; in add
        // mode it gets an empty string.
        if (auto problem = WarehouseStore::checkSave(w.ckmc, addMode_ ? QString() : OldMasterKey)) {
            problem->show();
            Edtckmc->setFocus();
            return;
        }
        if (addMode_) {
            WarehouseStore::add(w);
            // An inactive list stays closed; an open one is reloaded with the new warehouse made
            // current.
            if (list->Active()) {
                list->Open();
                LocateRow(list, QStringLiteral("ckmc"), w.ckmc);
            }
            MessageBox(QStringLiteral("仓库〖") + w.ckmc + QStringLiteral("〗信息录入成功！"), QStringLiteral("提示"),
                       Mb::Ok | Mb::IconInformation);
            for (QLineEdit* e : {Edtckmc, Edtpyjm, Edtfzr, Edtphone})
                e->clear();
            Edtckmc->setFocus();
            return;
        }
    } catch (const DbError& e) {
        // A DbError in the check or the insert shows its message and keeps the entries.
        ShowError(e.message());
        return;
    }
    // The warehouse's row and its new name in every table that names it go
    // together or not at all.
    const QString old = OldMasterKey;
    // The progress object lives until the method returns, across the whole transaction.
    RenameProgress progress(this);
    // A failed transaction leaves the list row untouched and the dialog open.
    if (!DM->RunTransaction([&] { WarehouseStore::applyModify(old, w); }))
        return;
    // The row at RecNo is patched in place, so the grid keeps its position without a reload.
    const int row = list->RecNo();
    list->SetValue(row, QStringLiteral("ckmc"), w.ckmc);
    list->SetValue(row, QStringLiteral("pyjm"), w.pyjm);
    list->SetValue(row, QStringLiteral("fzr"), w.fzr);
    list->SetValue(row, QStringLiteral("lxdh"), w.lxdh);
    MessageBox(QStringLiteral("该仓库资料修改成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    accept();
}
