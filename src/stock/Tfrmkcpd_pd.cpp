/*
 * The count dialog of a stocktaking. The constructor lays out the goods, the cost, the book
 * quantity, the count edit and the difference labels. LoadPick or LoadLine fills line_, which
 * holds the book quantity and cost for the later calculations. EdtpdslExit shows the difference as
 * the count is left. BtnokClick parses, checks and recomputes the count, then writes it through
 * StocktakeCount: Count for a pick under StocktakeNumber and StocktakeWarehouse, or Recount for an
 * existing line by its ID.
 */
#include "Tfrmkcpd_pd.h"
#include "EnterKeyNavigator.h"
#include "FixedDialog.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "StocktakeCount.h"
#include "TextUtil.h"
#include "share.h"
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

Tfrmkcpd_pd* frmkcpd_pd = nullptr;

Tfrmkcpd_pd::Tfrmkcpd_pd(bool picked, QWidget* parent)
    : TGoodsLineDialog(parent, "frmkcpd_pd", QStringLiteral("商品盘点数量输入")), picked_(picked)
{
    // The window has a fixed size and only a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    Lblcbj = valueLabel("Lblcbj");
    Lblkcsl = valueLabel("Lblkcsl");
    // The labels show zero until a goods row or line is loaded.
    Lblkcsl->setText(QStringLiteral("0"));
    Edtpdsl = new QLineEdit(this);
    Edtpdsl->setObjectName(QStringLiteral("Edtpdsl"));
    // A count is digits only: what is on the shelf is never below 0.
    Edtpdsl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edtpdsl));
    Lblyksl = valueLabel("Lblyksl");
    Lblyksl->setText(QStringLiteral("0"));
    Lblykje = valueLabel("Lblykje");
    Lblykje->setText(QStringLiteral("0.00"));
    Btnok = DialogButton(this, "Btnok", QStringLiteral("确定(&O)"));
    Btnclose = DialogButton(this, "Btnclose", QStringLiteral("取消(&C)"));
    connect(Btnok, &QPushButton::clicked, this, &Tfrmkcpd_pd::BtnokClick);
    connect(Btnclose, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edtpdsl, &QLineEdit::editingFinished, this, &Tfrmkcpd_pd::EdtpdslExit);
    new EnterKeyNavigator({Edtpdsl}, Btnok, this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("商品名称："), Lblspmc);
    form->addRow(QStringLiteral("型号规格："), Lblxhgg);
    form->addRow(QStringLiteral("颜    色："), Lblys);
    form->addRow(QStringLiteral("单    位："), Lbldw);
    form->addRow(QStringLiteral("平均进价："), Lblcbj);
    form->addRow(QStringLiteral("库存数量："), Lblkcsl);
    form->addRow(QStringLiteral("盘点数量："), Edtpdsl);
    form->addRow(QStringLiteral("盈亏数量："), Lblyksl);
    form->addRow(QStringLiteral("盈亏金额："), Lblykje);
    // Stocktaking lines have no origin shown, and showGoods is given an empty one.
    Lblcd->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    Edtpdsl->setFocus();
    FixedDialog(this);
}

void Tfrmkcpd_pd::LoadPick(const StocktakeLine& picked)
{
    line_ = picked;
    showGoods(picked.goods, picked.dw, QString());
    Lblcbj->setText(picked.jhj.text2());
    Lblkcsl->setText(QString::number(picked.booked));
    // A pick starts with an empty count, and the difference labels keep the zeros set in the
    // constructor.
    Edtpdsl->clear();
}

void Tfrmkcpd_pd::LoadLine(const StocktakeLine& line)
{
    line_ = line;
    showGoods(line.goods, line.dw, QString());
    Lblcbj->setText(line.jhj.text2());
    Lblkcsl->setText(QString::number(line.booked));
    // A loaded line shows its stored count, difference and amount, not freshly computed ones.
    Edtpdsl->setText(QString::number(line.sl));
    Lblyksl->setText(QString::number(line.difference()));
    Lblykje->setText(line.zje.text2());
}

void Tfrmkcpd_pd::EdtpdslExit()
{
    // Leaving the field empty counts as zero on the shelf, so an empty count still yields a
    // difference.
    if (TrimBlanks(Edtpdsl->text()).isEmpty())
        Edtpdsl->setText(QStringLiteral("0"));
    qint64 count = 0;
    // Parse returns a message when the text is not a usable count. The labels then keep their
    // previous values.
    if (auto p = StocktakeCount::Parse(Edtpdsl->text(), &count)) {
        Refuse(*p);
        return;
    }
    const StocktakeCount::Figures f = StocktakeCount::Compute(count, line_.booked, line_.jhj);
    Lblyksl->setText(QString::number(f.difference));
    Lblykje->setText(f.amount.text2());
}

void Tfrmkcpd_pd::BtnokClick()
{
    // Every refusal returns from the lambda before anything is written, so a refused OK changes no
    // line.
    finishLine(Edtpdsl, [&] {
        qint64 count = 0;
        if (auto p = StocktakeCount::Parse(Edtpdsl->text(), &count))
            return Refuse(*p);
        // The count is weighed against the book quantity of the goods before it is stored.
        if (auto p = StocktakeCount::Check(line_.goods, count, line_.booked))
            return Refuse(*p);
        // The labels follow the count OK takes, whatever they showed before.
        const StocktakeCount::Figures f = StocktakeCount::Compute(count, line_.booked, line_.jhj);
        Lblyksl->setText(QString::number(f.difference));
        Lblykje->setText(f.amount.text2());
        // picked_ chooses between adding a count to the stocktaking and changing the line with
        // line_.id.
        if (picked_)
            StocktakeCount::Count(StocktakeNumber, StocktakeWarehouse, line_, count);
        else
            StocktakeCount::Recount(StocktakeNumber, line_.id, count);
        return true;
    });
}
