/*
 * Cost-price correction dialog, opened on the stock list's current row. LoadRow copies that row's
 * goods and old price into labels, and goods() rebuilds the key from three of those labels, so
 * LoadRow must run before OK is pressed. BtnSureClick checks the typed price, asks for
 * confirmation, applies it through CostPriceCorrection, refreshes the parent list and closes with
 * accept.
 */
#include "Tfrmkctj_cbj.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "Money.h"
#include "NumberEdit.h"
#include "Sql.h"
#include "StockStatistics.h"
#include "TextUtil.h"
#include "Tfrmkctj.h"
#include "yldata.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmkctj_cbj* frmkctj_cbj = nullptr;

Tfrmkctj_cbj::Tfrmkctj_cbj(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmkctj_cbj"));
    setWindowTitle(QStringLiteral("修改商品成本价"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    auto* form = new QFormLayout(group);
    Lblspmc = FormValue(form, "Lblspmc", QStringLiteral("商品名称："));
    Lblxhgg = FormValue(form, "Lblxhgg", QStringLiteral("型号规格："));
    Lblys = FormValue(form, "Lblys", QStringLiteral("颜　　色："));
    Lbldw = FormValue(form, "Lbldw", QStringLiteral("单　　位："));
    Lblcd = FormValue(form, "Lblcd", QStringLiteral("产　　地："));
    Lblcbj = FormValue(form, "Lblcbj", QStringLiteral("原成本价："));
    EdtCbj = FormEdit(form, "EdtCbj", QStringLiteral("现成本价："));
    NumberEdit::install(EdtCbj, NumberEdit::Money, NumberEdit::NotMoney, QString());
    BtnSure = DialogButton(this, "BtnSure", QStringLiteral("确定(&O)"));
    Btnclose = DialogButton(this, "Btnclose", QStringLiteral("取消(&C)"));
    BtnSure->setDefault(true);
    connect(BtnSure, &QPushButton::clicked, this, &Tfrmkctj_cbj::BtnSureClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnSure);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    EdtCbj->setFocus();
    FixedDialog(this);
}

void Tfrmkctj_cbj::LoadRow(const TADOQuery* list)
{
    Lblspmc->setText(list->FieldByName(QStringLiteral("spmc")).toString());
    Lblxhgg->setText(list->FieldByName(QStringLiteral("xhgg")).toString());
    Lblys->setText(list->FieldByName(QStringLiteral("ys")).toString());
    Lbldw->setText(list->FieldByName(QStringLiteral("dw")).toString());
    Lblcd->setText(list->FieldByName(QStringLiteral("cd")).toString());
    // The old price is shown in Money's text2 form, and the confirmation question quotes this
    // label text.
    Lblcbj->setText(Money::fromVariant(list->FieldByName(QStringLiteral("cbj"))).text2());
}

// Only name, model and colour form the key, while unit and origin are shown but never used.
GoodsKey Tfrmkctj_cbj::goods() const { return {Lblspmc->text(), Lblxhgg->text(), Lblys->text()}; }

void Tfrmkctj_cbj::BtnSureClick()
{
    Money price;
    // Check both tests the raw text and fills price. On a problem its text, title and flags are
    // shown, and the dialog stays open with focus back on the edit.
    if (const auto problem = CostPriceCorrection::Check(EdtCbj->text(), &price)) {
        MessageBox(problem->text, problem->title, problem->flags);
        EdtCbj->setFocus();
        return;
    }
    // Any answer other than Yes returns with nothing written and the dialog still open.
    if (MessageBox(QStringLiteral("确实要该商品将成本价由原来的【") + Lblcbj->text() + QStringLiteral("】元调整为现在的【") +
                       TrimBlanks(EdtCbj->text()) + QStringLiteral("】吗？"),
                   QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    Guarded([&] {
        {
            WaitCursor wait;
            // Apply runs before the refresh, the message and accept. An exception from it
            // therefore skips all three and leaves the dialog open.
            CostPriceCorrection::Apply(goods(), price);
            // The list it was opened from shows every row again, with the new cost.
            if (auto* list = qobject_cast<Tfrmkctj*>(parentWidget()))
                list->FormShow();
        }
        MessageBox(QStringLiteral("成本价调整成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        accept();
    });
}
