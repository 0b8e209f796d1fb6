/*
 * A dialog that adds a goods item not yet on file, together with its stock-in line for the
 * document whose number StockInNumber holds. Fields are filled with defaults on open. Enter moves
 * through the fields in form order, the purchase price follows the goods' price, and the quantity
 * follows the serial memo. Save checks the entry with NewGoodsStockIn::Check, and only if it
 * passes saves it and closes the dialog. Every way of closing goes through done(), which closes
 * DM->AQRTemp3.
 */
#include "Tfrmcgrk_new_add.h"
#include "EntryOrder.h"
#include "FixedDialog.h"
#include "CategoryStore.h"
#include "EntryProblem.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "StockInSelection.h"
#include "Tfrmrksp_select_add.h"
#include "TextUtil.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmcgrk_new_add* frmcgrk_new_add = nullptr;

Tfrmcgrk_new_add::Tfrmcgrk_new_add(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcgrk_new_add"));
    setWindowTitle(QStringLiteral("添加商品明细"));
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    auto* line = new QFormLayout;
    buildGoodsFields(left, right);
    Edtjhjg = FormEdit(line, "Edtjhjg", QStringLiteral("进货价格："));
    Edtjhsl = FormEdit(line, "Edtjhsl", QStringLiteral("进货数量："));
    MeoCh = new QPlainTextEdit(this);
    // The object names set here are the focus targets of the check's problems, found again with
    // findChild in BtnSaveClick.
    MeoCh->setObjectName(QStringLiteral("MeoCh"));
    MeoCh->setToolTip(QStringLiteral("在此栏内输入要入库的手机串号"));
    MeoCh->setTabChangesFocus(true);
    line->addRow(QStringLiteral("进货手机串号："), new QLabel(QStringLiteral("(一个串号占一行)"), this));

    NumberEdit::install(Edtjhjg, NumberEdit::Money, NumberEdit::NotMoney);
    // The quantity edit accepts integers only and falls back to "1".
    NumberEdit::install(Edtjhsl, NumberEdit::Integer, NumberEdit::NotValid, QStringLiteral("1"));

    BtnSave = DialogButton(this, "BtnSave", QStringLiteral("保存(&S)"));
    BtnExit = DialogButton(this, "BtnExit", QStringLiteral("退出(&X)"));
    connect(BtnSave, &QPushButton::clicked, this, &Tfrmcgrk_new_add::BtnSaveClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edtspmc, &QLineEdit::textChanged, this, &Tfrmcgrk_new_add::EdtspmcChange);
    connect(Edtjj, &QLineEdit::editingFinished, this, &Tfrmcgrk_new_add::EdtjjExit);
    connect(MeoCh, &QPlainTextEdit::textChanged, this, &Tfrmcgrk_new_add::MeoChChange);
    // The category box and its line edit are both watched so that leaving the category is noticed
    // whichever of them had focus.
    Edtlb->installEventFilter(this);
    Edtlb->lineEdit()->installEventFilter(this);
    // Enter walks the fields in the order of the form, from the name to the serials.
    const QList<QWidget*> chain = {Edtspmc, Edtpyjm, Edtxhgg, Edtlb, Edtdw, Edtys, Edtcd, Edtbxsj, Edtjj, Edtsj,
                                   Edtpfj, Edtkcsx, Edtkcxx, Edtgdtcje, Edtsjtcl, Edtlrtcl, Edtbz, Edtjhjg, Edtjhsl};
    for (QWidget* w : chain)
        w->installEventFilter(this);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(line);
    layout->addWidget(MeoCh);
    layout->addLayout(buttons);
    // Tab follows the same order as the Enter chain and then goes on to the serial memo.
    for (int i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
    setTabOrder(Edtjhsl, MeoCh);
    // The form starts at the goods name, where the chain of Enter starts.
    Edtspmc->setFocus();
    FixedDialog(this);
    FormShow();
}

void Tfrmcgrk_new_add::FormShow()
{
    // Filling the colour, unit and category lists runs inside Guarded, so a failing query does not
    // stop the default values below from being set.
    Guarded([&] {
        FillCombo(Edtys, Sql::InEntryOrder(QStringLiteral("select ys from ys")));
        FillCombo(Edtdw, Sql::InEntryOrder(QStringLiteral("select dwmc from jldw")));
        Edtlb->clear();
        Edtlb->addItems(CategoryStore::goodsCategoryNames());
    });
    // The lists start with nothing chosen and empty text, so no colour, unit or category is taken
    // by default.
    for (QComboBox* c : {Edtlb, Edtdw, Edtys}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // Defaults: 12 in Edtbxsj, 0 in the money and rate fields, quantity 1.
    Edtbxsj->setText(QStringLiteral("12"));
    for (QLineEdit* e : {Edtjj, Edtsj, Edtpfj, Edtkcsx, Edtkcxx, Edtgdtcje, Edtsjtcl, Edtlrtcl, Edtjhjg})
        e->setText(QStringLiteral("0"));
    Edtjhsl->setText(QStringLiteral("1"));
}

void Tfrmcgrk_new_add::EdtspmcChange()
{
    goodsNameChanged();
}

void Tfrmcgrk_new_add::EdtlbExit()
{
    recogniseCategory();
}

void Tfrmcgrk_new_add::EdtjjExit()
{
    // Only a valid money value is copied, so a half-typed price leaves the purchase price as it
    // was.
    if (NumberEdit::IsValid(Edtjj->text(), NumberEdit::Money))
        Edtjhjg->setText(NumberEdit::MoneyValue(Edtjj).text());
}

// FollowSerialMemo is given the memo and the quantity edit on every change of the memo.
void Tfrmcgrk_new_add::MeoChChange() { FollowSerialMemo(MeoCh, Edtjhsl); }

NewGoodsEntry Tfrmcgrk_new_add::entry() const
{
    NewGoodsEntry e;
    e.goods = goodsFromFields();
    e.category = StoredText(Edtlb->currentText());
    e.price = NumberEdit::MoneyValue(Edtjhjg);
    e.quantity = NumberEdit::IntValue(Edtjhsl);
    e.serialMemo = MeoCh->toPlainText();
    return e;
}

void Tfrmcgrk_new_add::BtnSaveClick()
{
    if (!NumberEdit::CheckAll(this))
        return;
    // A quantity of 0 is raised to 1 before the entry is built and checked.
    if (NumberEdit::IntValue(Edtjhsl) == 0)
        Edtjhsl->setText(QStringLiteral("1"));
    const NewGoodsEntry e = entry();
    try {
        // Only the check is guarded here; database and money-overflow errors from it are shown and
        // the dialog stays open.
        if (auto p = NewGoodsStockIn::Check(e, nullptr, StockInNumber)) {
            MessageBox(p->text, p->title, p->flags);
            if (auto* w = findChild<QWidget*>(p->focus))
                w->setFocus();
            return;
        }
    } catch (const DbError& err) {
        ShowError(err.message());
        return;
    } catch (const MoneyOverflow&) {
        MessageBox(MoneyOverflow::text(), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    // The save shows its own messages; the dialog closes only when it reports success.
    if (NewGoodsStockIn::SaveWithMessages(StockInNumber, e))
        accept();
}

bool Tfrmcgrk_new_add::eventFilter(QObject* watched, QEvent* event)
{
    if (leavesCategory(watched, event))
        EdtlbExit();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter is consumed and moves focus, except in the serial memo, where it must still
            // break lines, and in the category box's line edit.
            if (auto* w = qobject_cast<QWidget*>(watched); w && w != MeoCh && w != Edtlb->lineEdit()) {
                focusNextChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tfrmcgrk_new_add::done(int r)
{
    // done() runs on save and exit alike, so DM->AQRTemp3 is closed on every way out.
    DM->AQRTemp3->Close();
    QDialog::done(r);
}
