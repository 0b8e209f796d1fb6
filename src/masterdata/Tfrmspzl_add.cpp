/*
 * Goods entry dialog for both adding and modifying. The constructor builds the shared
 * GoodsEntryFields edits and seeds number defaults. The opener then calls PrefillCategory (add) or
 * LoadGoods (modify) before exec, and the first show runs FormShow. The combo lists are filled
 * once, by whichever of these calls fillLists first. Saving validates the name and category
 * through GoodsStore::checkSave and then the numbers. An add keeps the dialog open for the next
 * item; a modification runs in one transaction and closes the dialog. In both cases List is
 * reopened at the saved name.
 */
#include "Tfrmspzl_add.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "RenameProgress.h"
#include "CategoryStore.h"
#include "EnterKeyNavigator.h"
#include "FixedDialog.h"
#include "GoodsStore.h"
#include "MasterForms.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "yldata.h"
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmspzl_add* frmspzl_add = nullptr;

Tfrmspzl_add::Tfrmspzl_add(bool addMode, QWidget* parent) : QDialog(parent), addMode_(addMode)
{
    setObjectName(QStringLiteral("frmspzl_add"));
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    buildGoodsFields(left, right);

    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &Tfrmspzl_add::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &Tfrmspzl_add::BtnExitClick);
    connect(Edtspmc, &QLineEdit::textChanged, this, &Tfrmspzl_add::EdtspmcChange);
    // Both the combo and its inner line edit are watched, because the events leavesCategory checks
    // can reach either of them.
    Edtlb->installEventFilter(this);
    Edtlb->lineEdit()->installEventFilter(this);
    new EnterKeyNavigator({Edtspmc, Edtpyjm, Edtxhgg, Edtlb, Edtdw, Edtys, Edtcd, Edtbxsj, Edtjj, Edtsj, Edtpfj,
                           Edtkcsx, Edtkcxx, Edtgdtcje, Edtsjtcl, Edtlrtcl, Edtbz},
                          BtnSave, this);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Whatever the opener does, no number edit starts empty.
    Edtbxsj->setText(QStringLiteral("12"));
    for (QLineEdit* e : {Edtjj, Edtsj, Edtpfj, Edtkcsx, Edtkcxx, Edtgdtcje, Edtsjtcl, Edtlrtcl})
        e->setText(QStringLiteral("0"));
    FixedDialog(this);
}

void Tfrmspzl_add::fillLists()
{
    // Called from PrefillCategory or LoadGoods before exec and again from FormShow; only the first
    // call fills. The flag is set before the queries run, so a failed fill is not retried.
    if (listsFilled_)
        return;
    listsFilled_ = true;
    Guarded([&] {
        FillCombo(Edtys, Sql::InEntryOrder(QStringLiteral("select ys from ys")));
        FillCombo(Edtdw, Sql::InEntryOrder(QStringLiteral("select dwmc from jldw")));
        // clear() also empties the edit text, so any category already typed or set is saved and
        // put back.
        const QString text = Edtlb->currentText();
        Edtlb->clear();
        Edtlb->addItems(CategoryStore::goodsCategoryNames());
        Edtlb->setEditText(text);
    });
}

void Tfrmspzl_add::PrefillCategory(const QString& category)
{
    fillLists();
    Edtlb->setEditText(QString());
    Money gdtc, sjtc, lrtc;
    // An empty or fixed category leaves the category blank and writes the default Money text into
    // the three commission edits, replacing the constructor's "0".
    if (!category.isEmpty() && !CategoryStore::isFixed(category)) {
        Guarded([&] {
            if (auto c = CategoryStore::byName(category)) {
                Edtlb->setEditText(c->lb_name);
                gdtc = c->gdtc;
                sjtc = c->sjtc;
                lrtc = c->lrtc;
            }
        });
    }
    Edtgdtcje->setText(gdtc.text());
    Edtsjtcl->setText(sjtc.text());
    Edtlrtcl->setText(lrtc.text());
}

void Tfrmspzl_add::LoadGoods(const GoodsKey& goods)
{
    old_ = goods;
    fillLists();
    Guarded([&] {
        auto g = GoodsStore::byName(goods.spmc);
        // An unknown name leaves every edit at its constructor default.
        if (!g)
            return;
        ShowName(Edtspmc, g->pp);
        Edtxhgg->setText(g->xh);
        Edtpyjm->setText(g->pyjm);   // after the name: the stored code wins over the computed one
        Edtys->setEditText(g->ys);
        Edtdw->setEditText(g->dw);
        Edtcd->setText(g->cd);
        Edtbxsj->setText(QString::number(g->bxsj));
        Edtbz->setText(g->bz);
        Edtjj->setText(g->jj.text());
        Edtsj->setText(g->sj.text());
        Edtpfj->setText(g->pfj.text());
        Edtkcsx->setText(QString::number(g->kcsx));
        Edtkcxx->setText(QString::number(g->kcxx));
        Edtgdtcje->setText(g->gdtc.text());
        Edtsjtcl->setText(g->sjtc.text());
        Edtlrtcl->setText(g->lrtc.text());
        auto c = CategoryStore::byId(g->lbid);
        // An lbid with no matching category leaves the category blank.
        Edtlb->setEditText(c ? c->lb_name : QString());
    });
}

void Tfrmspzl_add::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormShow runs on the first show only, not again when the dialog is shown once more.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void Tfrmspzl_add::FormShow()
{
    fillLists();
    // Add mode seeds the warranty and the price and limit edits again, but not the commission
    // edits, so the rates set by PrefillCategory survive.
    if (addMode_) {
        setWindowTitle(QStringLiteral("新增商品"));
        Edtbxsj->setText(QStringLiteral("12"));
        for (QLineEdit* e : {Edtjj, Edtsj, Edtpfj, Edtkcsx, Edtkcxx})
            e->setText(QStringLiteral("0"));
    } else {
        setWindowTitle(QStringLiteral("修改商品"));
    }
    Edtspmc->setFocus();
}

void Tfrmspzl_add::EdtspmcChange()
{
    goodsNameChanged();
}

void Tfrmspzl_add::EdtlbExit()
{
    recogniseCategory();
}

bool Tfrmspzl_add::eventFilter(QObject* watched, QEvent* e)
{
    if (leavesCategory(watched, e))
        EdtlbExit();
    // The event is always passed on, so the filter never swallows it.
    return QDialog::eventFilter(watched, e);
}

void Tfrmspzl_add::BtnSaveClick()
{
    int lbid = 0;
    try {
        // checkSave returns a problem carrying a message and the object name of the edit to focus,
        // and fills lbid through the pointer.
        auto problem = GoodsStore::checkSave(Edtspmc->text(), Edtlb->currentText(),
                                             addMode_ ? QString() : old_.spmc, &lbid);
        if (problem) {
            problem->show();
            // findChild returns null when no child has that name, and then the focus stays where
            // it is.
            if (QWidget* w = findChild<QWidget*>(problem->focus))
                w->setFocus();
            return;
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    // Numbers are checked after name and category, so those errors are reported first.
    if (!NumberEdit::CheckAll(this))
        return;
    GoodsRecord g = goodsFromFields();
    // The category id found by checkSave replaces whatever goodsFromFields produced.
    g.lbid = lbid;

    if (addMode_) {
        // If this fails, no message is shown and the dialog stays open with its edits intact.
        if (!Guarded([&] {
            GoodsStore::add(g);
            ReopenAt(List, QStringLiteral("pp"), g.pp);
        }))
            return;
        MessageBox(QStringLiteral("商品添加成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        // The next goods item keeps the category and its commission.
        for (QLineEdit* e : {Edtspmc, Edtxhgg, Edtpyjm, Edtcd, Edtbz})
            e->clear();
        Edtys->setEditText(QString());
        Edtdw->setEditText(QString());
        for (QLineEdit* e : {Edtjj, Edtsj, Edtpfj, Edtkcsx, Edtkcxx})
            e->setText(QStringLiteral("0"));
        Edtbxsj->setText(QStringLiteral("12"));
        Edtspmc->setFocus();
        return;
    }
    // The goods row and its new name in every document go together or not at all.
    RenameProgress progress(this);
    // A false result keeps the dialog open.
    if (!DM->RunTransaction([&] { GoodsStore::applyModify(old_, g); }))
        return;
    // The result is ignored here: once the change is committed, a failed reopen still ends in the
    // success message.
    Guarded([&] { ReopenAt(List, QStringLiteral("pp"), g.pp); });
    MessageBox(QStringLiteral("商品修改成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    accept();
}
