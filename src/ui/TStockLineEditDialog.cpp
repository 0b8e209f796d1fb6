/*
 * Runs the edit dialog for a stock line that already exists as an unsaved document line or as a
 * candidate. LoadLine copies the line into line_, lists its serials as chosen and offers the row's
 * remaining serials. BitBtn1, BitBtn2 and a double click move serials between the offer and the
 * chosen list through CheckList, and each move that changes anything sets the quantity to the
 * chosen count. BtnokClick checks the price, runs CheckEdit, checks the document amount with this
 * line left out, recomputes the amount, and hands an updated copy of line_ to StoreLine.
 */
#include "TStockLineEditDialog.h"
#include "DocumentMoney.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "StockTables.h"
#include "TextUtil.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TStockLineEditDialog::TStockLineEditDialog(QWidget* parent, const Declaration& d, const StockLineChecks& checks)
    : TStockLineDialog(parent, d), checks_(checks)
{
    ListBox1 = TSerialCheckList::ChosenList(this);
    BitBtn1 = new QPushButton(QStringLiteral("<<"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->setToolTip(QStringLiteral("将右侧选取的手机串号加入到左侧的已选栏内"));
    BitBtn2 = new QPushButton(QStringLiteral(">>"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    BitBtn2->setToolTip(QStringLiteral("移除左侧选中的手机串号"));
    connect(BitBtn1, &QPushButton::clicked, this, &TStockLineEditDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TStockLineEditDialog::BitBtn2Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TStockLineEditDialog::BitBtn2Click);
    connect(Btnok, &QPushButton::clicked, this, &TStockLineEditDialog::BtnokClick);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(BitBtn1);
    moves->addWidget(BitBtn2);
    moves->addStretch();
    auto* lists = new QGridLayout;
    // Row 0 holds the captions and row 1 holds the lists: chosen in column 0, the move buttons in
    // column 1, the offer in column 2.
    lists->addWidget(new QLabel(QStringLiteral("已选串号："), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("待选手机串号："), this), 0, 2);
    lists->addWidget(ListBox1, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(CheckList, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btnok);
    buttons->addWidget(Btnclose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(goodsForm());
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

void TStockLineEditDialog::LoadLine(const DocumentLine& line, qint64 limit, const QStringList& serialsInStock)
{
    line_ = line;
    showGoods(line.goods, line.dw, line.cd);
    // OK reads this number back from the label as the limit for CheckEdit.
    StockLabel->setText(QString::number(limit));
    PriceEdit->setText(MoneyText(line.jhj));
    QuantityEdit->setText(QString::number(line.sl));
    const QStringList chosen = StockTables::SplitSerials(line.ch);
    ListBox1->clear();
    ListBox1->addItems(chosen);
    // The chosen serials are left out of the offer, so no serial appears in both lists.
    CheckList->offerAll(serialsInStock, chosen);
}

void TStockLineEditDialog::BitBtn1Click()
{
    // The quantity changes only when a move happened. With 2 chosen and 3 ticked, it becomes 5.
    if (CheckList->chooseTickedInto(ListBox1))
        QuantityEdit->setText(QString::number(ListBox1->count()));
}

void TStockLineEditDialog::BitBtn2Click()
{
    if (CheckList->takeBackSelectedFrom(ListBox1))
        QuantityEdit->setText(QString::number(ListBox1->count()));
}

void TStockLineEditDialog::CheckAll(bool checked)
{
    if (CheckList->count() == 0) {
        MessageBox(QStringLiteral("没有待选手机串号！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    CheckList->setAllTicked(checked);
}

void TStockLineEditDialog::BtnokClick()
{
    // Only the price edit is checked here. The quantity text goes to CheckEdit as typed, and
    // CheckEdit judges it.
    if (!NumberEdit::Exit(PriceEdit))
        return;
    finishLine(PriceEdit, [&] {
        // CheckEdit receives the quantity text, the limit, the chosen and offered counts, the
        // quantity of the same goods and the line's old quantity. A problem ends the closure
        // through Refuse.
        if (auto p = checks_.CheckEdit(QuantityEdit->text(), StockLabel->text().toLongLong(), ListBox1->count(),
                                       CheckList->count(), SameGoodsQuantity(), line_.sl))
            return Refuse(*p);
        const bool inDocument = EditsDocumentLine();
        DocumentLine l = line_;
        l.sl = TrimBlanks(QuantityEdit->text()).toLongLong();
        l.jhj = NumberEdit::MoneyValue(PriceEdit);
        // A document line leaves its id out of the unsaved lines, and a candidate leaves it out of
        // the candidates. For a document line with id 7 the call is amountFits(price, qty, 7, 0).
        if (!amountFits(l.jhj, l.sl, inDocument ? l.id : 0, inDocument ? 0 : l.id))
            return false;
        // The new amount is derived from the old price, quantity and amount together with the new
        // price and quantity.
        l.zje = EditedLineAmount(line_.jhj, line_.sl, line_.zje, l.jhj, l.sl);
        QStringList chosen;
        // The serials are stored in the order of the chosen list.
        for (int i = 0; i < ListBox1->count(); ++i)
            chosen << ListBox1->item(i)->text();
        l.ch = StockTables::JoinSerials(chosen);
        StoreLine(l);
        return true;
    });
}
