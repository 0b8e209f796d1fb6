#include "Tfrmspzl_add.h"
#include "CategoryStore.h"
#include "EnterKeyNavigator.h"
#include "GoodsStore.h"
#include "MasterForms.h"
#include "MnemonicCode.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "share.h"
#include "yldata.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmspzl_add* frmspzl_add = nullptr;

Tfrmspzl_add::Tfrmspzl_add(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmspzl_add"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    Edtspmc = FormEdit(left, "Edtspmc", QStringLiteral("商品名称"));
    Edtpyjm = FormEdit(left, "Edtpyjm", QStringLiteral("拼音简码"));
    Edtxhgg = FormEdit(left, "Edtxhgg", QStringLiteral("型号规格"));
    Edtlb = FormCombo(left, "Edtlb", QStringLiteral("所属类别"));
    Edtlb->setToolTip(QStringLiteral("输入类别的拼音简码，软件自动识别。"));
    Edtdw = FormCombo(left, "Edtdw", QStringLiteral("单　　位"));
    Edtys = FormCombo(left, "Edtys", QStringLiteral("颜　　色"));
    Edtcd = FormEdit(left, "Edtcd", QStringLiteral("产　　地"));
    Edtbxsj = FormEdit(left, "Edtbxsj", QStringLiteral("保修时间"), QStringLiteral("个月"));
    Edtjj = FormEdit(right, "Edtjj", QStringLiteral("预设进价"));
    Edtsj = FormEdit(right, "Edtsj", QStringLiteral("预设售价"));
    Edtpfj = FormEdit(right, "Edtpfj", QStringLiteral("预设批发价"));
    Edtkcsx = FormEdit(right, "Edtkcsx", QStringLiteral("库存上限"));
    Edtkcxx = FormEdit(right, "Edtkcxx", QStringLiteral("库存下限"));
    Edtgdtcje = FormEdit(right, "Edtgdtcje", QStringLiteral("固定提成金额"), QStringLiteral("元"));
    Edtgdtcje->setToolTip(QStringLiteral("每销售出一件此商品，固定给提成XX元。"));
    Edtsjtcl = FormEdit(right, "Edtsjtcl", QStringLiteral("售价提成率"), QStringLiteral("%"));
    Edtsjtcl->setToolTip(QStringLiteral("每销售出一件此商品，按售价的百分比给提成。"));
    Edtlrtcl = FormEdit(right, "Edtlrtcl", QStringLiteral("利润提成率"), QStringLiteral("%"));
    Edtlrtcl->setToolTip(QStringLiteral("每销售出一件此商品，按利润的百分比给提成。"));
    Edtbz = FormEdit(right, "Edtbz", QStringLiteral("备　　注"));

    NumberEdit::install(Edtbxsj, NumberEdit::Integer, NumberEdit::NotValid, QStringLiteral("12"));
    NumberEdit::install(Edtkcsx, NumberEdit::Integer);
    NumberEdit::install(Edtkcxx, NumberEdit::Integer);
    for (QLineEdit* e : {Edtjj, Edtsj, Edtpfj, Edtgdtcje})
        NumberEdit::install(e, NumberEdit::Money, NumberEdit::NotMoney);
    NumberEdit::install(Edtsjtcl, NumberEdit::Money, NumberEdit::NotValid);
    NumberEdit::install(Edtlrtcl, NumberEdit::Money, NumberEdit::NotValid);

    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &Tfrmspzl_add::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &Tfrmspzl_add::BtnExitClick);
    connect(Edtspmc, &QLineEdit::textChanged, this, &Tfrmspzl_add::EdtspmcChange);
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
}

void Tfrmspzl_add::fillLists()
{
    if (listsFilled_)
        return;
    listsFilled_ = true;
    try {
        FillCombo(Edtys, QStringLiteral("select ys from ys order by rowid"));
        FillCombo(Edtdw, QStringLiteral("select dwmc from jldw order by rowid"));
        const QString text = Edtlb->currentText();
        Edtlb->clear();
        Edtlb->addItems(CategoryStore::goodsCategoryNames());
        Edtlb->setEditText(text);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmspzl_add::PrefillCategory(const QString& category)
{
    fillLists();
    Edtlb->setEditText(QString());
    Money gdtc, sjtc, lrtc;
    if (!category.isEmpty() && !CategoryStore::isFixed(category)) {
        try {
            if (auto c = CategoryStore::byName(category)) {
                Edtlb->setEditText(c->lb_name);
                gdtc = c->gdtc;
                sjtc = c->sjtc;
                lrtc = c->lrtc;
            }
        } catch (const DbError& e) {
            ShowError(e.message());
        }
    }
    Edtgdtcje->setText(gdtc.text());
    Edtsjtcl->setText(sjtc.text());
    Edtlrtcl->setText(lrtc.text());
}

void Tfrmspzl_add::LoadGoods(const QString& pp)
{
    fillLists();
    try {
        auto g = GoodsStore::byName(pp);
        if (!g)
            return;
        Edtspmc->setText(g->pp);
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
        Edtlb->setEditText(c ? c->lb_name : QString());
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmspzl_add::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void Tfrmspzl_add::FormShow()
{
    fillLists();
    if (CustomerOrGoodsAddMode) {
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
    if (!TrimBlanks(Edtspmc->text()).isEmpty())
        Edtpyjm->setText(MnemonicCode(Edtspmc->text(), MnemonicMode::PinyinInitials));
}

void Tfrmspzl_add::EdtlbExit()
{
    const QString t = TrimBlanks(Edtlb->currentText());
    if (t.isEmpty())
        return;
    try {
        if (auto c = CategoryStore::recognise(t)) {
            Edtlb->setEditText(c->lb_name);
            Edtgdtcje->setText(c->gdtc.text());
            Edtsjtcl->setText(c->sjtc.text());
            Edtlrtcl->setText(c->lrtc.text());
        }
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

bool Tfrmspzl_add::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (watched == Edtlb || watched == Edtlb->lineEdit())) {
        // The pop-up of the box's own list is not leaving the box.
        if (!Edtlb->hasFocus() && !Edtlb->view()->isVisible())
            EdtlbExit();
    }
    return QDialog::eventFilter(watched, e);
}

void Tfrmspzl_add::BtnSaveClick()
{
    int lbid = 0;
    try {
        auto problem = GoodsStore::checkSave(Edtspmc->text(), Edtlb->currentText(),
                                             CustomerOrGoodsAddMode ? QString() : SelectedGoodsName, &lbid);
        if (problem) {
            problem->show();
            if (QWidget* w = findChild<QWidget*>(problem->focus))
                w->setFocus();
            return;
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    if (!NumberEdit::CheckAll(this))
        return;
    GoodsRecord g;
    g.pp = StoredText(Edtspmc->text());
    g.lbid = lbid;
    g.xh = StoredText(Edtxhgg->text());
    g.pyjm = StoredText(Edtpyjm->text());
    g.ys = StoredText(Edtys->currentText());
    g.dw = StoredText(Edtdw->currentText());
    g.cd = StoredText(Edtcd->text());
    g.jj = NumberEdit::MoneyValue(Edtjj);
    g.sj = NumberEdit::MoneyValue(Edtsj);
    g.pfj = NumberEdit::MoneyValue(Edtpfj);
    g.bxsj = NumberEdit::IntValue(Edtbxsj);
    g.kcsx = NumberEdit::IntValue(Edtkcsx);
    g.kcxx = NumberEdit::IntValue(Edtkcxx);
    g.gdtc = NumberEdit::MoneyValue(Edtgdtcje);
    g.sjtc = NumberEdit::MoneyValue(Edtsjtcl);
    g.lrtc = NumberEdit::MoneyValue(Edtlrtcl);
    g.bz = StoredText(Edtbz->text());

    if (CustomerOrGoodsAddMode) {
        try {
            GoodsStore::add(g);
            ReopenAt(List, QStringLiteral("pp"), g.pp);
        } catch (const DbError& e) {
            ShowError(e.message());
            return;
        }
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
    const GoodsKey old{SelectedGoodsName, SelectedGoodsModel, SelectedGoodsColour};
    if (!DM->RunTransaction([&] { GoodsStore::applyModify(old, g); }))
        return;
    try {
        ReopenAt(List, QStringLiteral("pp"), g.pp);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    MessageBox(QStringLiteral("商品修改成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    accept();
}
