/*
 * Runs the checkout for one sale snapshot. The dialog shows the amount due from PosCheckout::Due,
 * and the change is recalculated on every edit of the cash field. F5 or Enter runs SavePosSale,
 * which rounds the cash to whole fen and calls PosCheckout::Run. On success it reports to the POS
 * screen through SaleSold and accepts. Every way of closing passes through done(), which calls
 * com_rest first.
 */
#include "Tfrmxsck_pos_jz.h"
#include "Clock.h"
#include "ComPort.h"
#include "FixedDialog.h"
#include "KeyPreview.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "PosSettings.h"
#include "Sql.h"
#include "TextUtil.h"
#include "Tfrmxsck_pos.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmxsck_pos_jz* frmxsck_pos_jz = nullptr;

namespace {
QLabel* bigLabel(const char* name, const QString& text, QWidget* parent, const char* colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPointSize(f.pointSize() + 10);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: %1").arg(QLatin1String(colour)));
    l->setMinimumWidth(220);
    return l;
}
}

Tfrmxsck_pos_jz::Tfrmxsck_pos_jz(const PosSale& sale, QWidget* parent) : QDialog(parent), sale_(sale)
{
    setObjectName(QStringLiteral("frmxsck_pos_jz"));
    setWindowTitle(QStringLiteral("结账"));
    auto* root = new QVBoxLayout(this);
    auto* band = new QLabel(QStringLiteral("结 账 收 款"), this);
    QFont bf = band->font();
    bf.setPointSize(bf.pointSize() + 6);
    bf.setBold(true);
    band->setFont(bf);
    band->setAlignment(Qt::AlignCenter);
    root->addWidget(band);

    // The amount due is computed once, from the sale number, and every change calculation reuses
    // it.
    due_ = PosCheckout::Due(sale.number);
    Lbldate = new QLabel(DateText(Clock::today()), this);
    Lbldate->setObjectName(QStringLiteral("Lbldate"));
    Lblskdh = new QLabel(sale.receiptNumber, this);
    Lblskdh->setObjectName(QStringLiteral("Lblskdh"));
    // The receipt number stays hidden and is only carried with the dialog.
    Lblskdh->hide();
    Lblyingshou = bigLabel("Lblyingshou", due_.text2(), this, "blue");
    Lblzhaoling = bigLabel("Lblzhaoling", QStringLiteral("0.00"), this, "red");
    Edtshishou = new QLineEdit(QStringLiteral("0.00"), this);
    Edtshishou->setObjectName(QStringLiteral("Edtshishou"));
    Edtshishou->setAlignment(Qt::AlignRight);
    QFont ef = Edtshishou->font();
    ef.setPointSize(ef.pointSize() + 10);
    ef.setBold(true);
    Edtshishou->setFont(ef);
    auto* grid = new QGridLayout;
    grid->addWidget(Lbldate, 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("应    收:"), this), 1, 0);
    grid->addWidget(Lblyingshou, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("实    收:"), this), 2, 0);
    grid->addWidget(Edtshishou, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("找    零:"), this), 3, 0);
    grid->addWidget(Lblzhaoling, 3, 1);
    root->addLayout(grid);

    CheckBox1 = new QCheckBox(QStringLiteral("F1：是否打印小票"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("确定(F5)"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("退出(F4)"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    root->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &Tfrmxsck_pos_jz::SavePosSale);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edtshishou, &QLineEdit::textEdited, this, &Tfrmxsck_pos_jz::EdtshishouChange);
    new KeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
    // The cash field starts with "0.00" selected, so the first digit typed replaces it.
    Edtshishou->selectAll();
    Edtshishou->setFocus();
    FixedDialog(this);
}

Tfrmxsck_pos_jz::~Tfrmxsck_pos_jz()
{
    if (frmxsck_pos_jz == this)
        frmxsck_pos_jz = nullptr;
}

// textEdited fires only on user edits, so SavePosSale calls this method itself after WholeFen
// rewrites the text. Empty text shows no message. A value that PosCheckout::Change rejects shows
// an error and leaves the old change on screen.
void Tfrmxsck_pos_jz::EdtshishouChange()
{
    if (TrimBlanks(Edtshishou->text()).isEmpty())
        return;
    if (const auto change = PosCheckout::Change(Edtshishou->text(), due_)) {
        Lblzhaoling->setText(change->text2());
        return;
    }
    MessageBox(QStringLiteral("输入的数据不合法！请检查。"), QStringLiteral("提示"), Mb::Ok | Mb::IconError);
    Edtshishou->setFocus();
}

void Tfrmxsck_pos_jz::SavePosSale()
{
    // The cash is taken in whole fen, as it is printed: the receipt's 实收款
    // less its 应收款 is its 找零款, and the window shows the same.
    const QString typed = Edtshishou->text();
    NumberEdit::WholeFen(Edtshishou);
    // When rounding to whole fen changed the text, the change is recomputed, so the window matches
    // what Run receives.
    if (Edtshishou->text() != typed)
        EdtshishouChange();
    PosCheckoutResult r;
    // When Run fails, the dialog stays open with focus on the cash field for another try.
    if (!PosCheckout::Run(sale_, Edtshishou->text(), CheckBox1->isChecked(), PosSettings::Read(), &r)) {
        Edtshishou->setFocus();
        return;
    }
    sold_ = true;
    // The POS screen may already be gone; the sale is then stored, but no screen is updated.
    if (frmxsck_pos)
        frmxsck_pos->SaleSold(r);
    accept();
}

bool Tfrmxsck_pos_jz::previewKey(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F4:
        reject();
        return true;
    case Qt::Key_F1:
        CheckBox1->setChecked(!CheckBox1->isChecked());
        Edtshishou->setFocus();
        return true;
    case Qt::Key_F5:
        SavePosSale();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter confirms only when focus is in the cash field. Elsewhere the key goes to the
        // focused widget.
        if (Edtshishou->hasFocus() || QApplication::focusWidget() == Edtshishou) {
            SavePosSale();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// accept() and reject() both end up here, so the drawer's port is released after a sale, after F4
// or Esc, and after the close box.
void Tfrmxsck_pos_jz::done(int r)
{
    // The serial port of the drawer is released however the dialog closes.
    com_rest();
    QDialog::done(r);
}
