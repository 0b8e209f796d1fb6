/*
 * Builds and runs the add dialog for a line taken from a stock row. The constructor creates the
 * typed-serial edit and the history button, wires them, and places the stock-line form beside the
 * offer list. LoadGoods must run before OK: it fills the stock label, the price, a quantity of 1
 * and the serials on offer, and records takenByOthers_. Each change of the ticks rewrites the
 * quantity through CheckListClickCheck. BtnokClick checks the number edits, the stock counts and
 * whether serial and serial-less stock are mixed, then, inside finishLine, checks the amount and
 * passes the built line to AddCandidate.
 */
#include "TStockLineAddDialog.h"
#include "DocumentMoney.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "StockTables.h"
#include "TextUtil.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TStockLineAddDialog::TStockLineAddDialog(QWidget* parent, const Declaration& d, const Words& words,
                                         const StockLineChecks& checks)
    : TStockLineDialog(parent, d), words_(words), checks_(checks)
{
    Edtch = new QLineEdit(this);
    Edtch->setObjectName(QStringLiteral("Edtch"));
    BitBtn1 = new QPushButton(words.history, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Not auto-default, so the history button never becomes the dialog's default when it has
    // focus, and Enter is left to the other handlers.
    BitBtn1->setAutoDefault(false);
    if (!words.historyHint.isEmpty())
        BitBtn1->setToolTip(words.historyHint);
    // An empty history caption means the dialog has no history, so the button stays hidden.
    BitBtn1->setVisible(!words.history.isEmpty());
    // A quantity of 0 is one phone.
    connect(QuantityEdit, &QLineEdit::editingFinished, this, [this] {
        // The text is trimmed before the comparison, so " 0 " also becomes 1, while "00" is left
        // as it is.
        if (TrimBlanks(QuantityEdit->text()) == QLatin1String("0"))
            QuantityEdit->setText(QStringLiteral("1"));
    });
    // Every tick or untick sets the quantity to the ticked count. With three ticked, the edit
    // reads 3.
    connect(CheckList, &TSerialCheckList::ticksChanged, this, &TStockLineAddDialog::CheckListClickCheck);
    connect(Edtch, &QLineEdit::returnPressed, this, &TStockLineAddDialog::EdtchEnter);
    connect(Btnok, &QPushButton::clicked, this, &TStockLineAddDialog::BtnokClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TStockLineAddDialog::BitBtn1Click);

    // The form holds the goods rows, the stock, the price (when declared) and the quantity. The
    // typed-serial row is appended below them.
    QFormLayout* form = goodsForm();
    form->addRow(words.typedCaption, Edtch);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(words.listCaption, this));
    right->addWidget(CheckList);
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

void TStockLineAddDialog::LoadGoods(const GoodsKey& goods, const QString& dw, const QString& cd, Money price,
                                    qint64 stockLeft, const QStringList& serials, qint64 takenByOthers)
{
    // Kept only for OK, which passes it to CheckAdd so the refusal can count what the other lines
    // took.
    takenByOthers_ = takenByOthers;
    showGoods(goods, dw, cd);
    StockLabel->setText(QString::number(stockLeft));
    PriceEdit->setText(MoneyText(price));
    QuantityEdit->setText(QStringLiteral("1"));
    CheckList->offerAll(serials);
}

QStringList TStockLineAddDialog::TickedSerials() const { return CheckList->ticked(); }

// setText does not emit editingFinished, so unticking every serial leaves 0 here. The 0→1 rule
// only applies when the user leaves the edit.
void TStockLineAddDialog::CheckListClickCheck() { QuantityEdit->setText(QString::number(CheckList->tickedCount())); }

void TStockLineAddDialog::CheckAll(bool checked)
{
    // The message depends on the request: 全部选中 reports nothing to tick and 全部取消 reports nothing to
    // untick, both followed by words_.serials.
    if (CheckList->count() == 0) {
        MessageBox((checked ? QStringLiteral("没有要选取的") : QStringLiteral("没有要取消的")) + words_.serials +
                       QStringLiteral("！"),
                   QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    CheckList->setAllTicked(checked);
}

void TStockLineAddDialog::EdtchEnter()
{
    const QString text = TrimBlanks(Edtch->text());
    // tickMatching reports whether anything matched. The edit is cleared in either case, so the
    // next scan starts from empty.
    if (!CheckList->tickMatching(text))
        MessageBox(QStringLiteral("没有找到这个串号：") + text + QStringLiteral("！"), QStringLiteral("提醒"),
                   Mb::Ok | Mb::IconInformation);
    Edtch->clear();
}

void TStockLineAddDialog::BtnokClick()
{
    // Every number edit of the dialog must pass its own check before the line is looked at.
    if (!NumberEdit::CheckAll(this))
        return;
    const qint64 quantity = NumberEdit::IntValue(QuantityEdit);
    // CheckAdd receives the typed quantity, the stock left read back from the label, the size of
    // the offer, the ticked count and takenByOthers_. A returned problem is shown and no line is
    // built.
    if (auto p = checks_.CheckAdd(quantity, StockLabel->text().toLongLong(), CheckList->count(),
                                  CheckList->tickedCount(), takenByOthers_)) {
        Refuse(*p);
        return;
    }
    DocumentLine l;
    l.goods = goods();
    l.dw = Lbldw->text();
    l.cd = Lblcd->text();
    l.jhj = NumberEdit::MoneyValue(PriceEdit);
    l.sl = quantity;
    // The ticked serials go into the single ch field. With none ticked it stays empty, which the
    // mixed-stock check below reads as a line without serials.
    l.ch = StockTables::JoinSerials(TickedSerials());
    // Goods go only with serials where their stock has serials, and without where
    // it has none (a return of a sale made before the goods carried serials).
    if (const QString why = StockTables::MixedStockRefusal(l.goods, StockTables::SerialStockOf(l.goods),
                                                           !l.ch.isEmpty());
        !why.isEmpty()) {
        Refuse(DocumentProblem{why, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, {}, false});
        return;
    }
    // A new line leaves nothing out of the document's total, hence 0 and 0. The amount is worked
    // out and the candidate added only once the amount fits.
    finishLine(PriceEdit, [&] {
        if (!amountFits(l.jhj, quantity, 0, 0))
            return false;
        l.zje = LineAmount(l.jhj, quantity);
        AddCandidate(l);
        return true;
    });
}
