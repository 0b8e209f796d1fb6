/*
 * The dialog where one stock-in line's price, quantity and serials are entered, in three modes:
 * Pick adds a new candidate from a goods row, Selection edits a candidate, and Document edits a
 * line already in the document StockInNumber. LoadGoods or LoadLine fills it before exec. While
 * the serial memo changes, the quantity follows it. OK checks the entry through StockInSelection
 * and the shared finishLine, then writes according to the mode. Return in the price field moves to
 * the quantity, and in the quantity to the memo.
 */
#include "Tfrmrksp_select_add.h"
#include "FixedDialog.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "Report.h"
#include <QAbstractItemModel>
#include "Sql.h"
#include "Tfrmrksp_select_rkinfo.h"
#include "share.h"
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmrksp_select_add* frmrksp_select_add = nullptr;

Tfrmrksp_select_add::Tfrmrksp_select_add(Mode mode, QWidget* parent)
    : TGoodsLineDialog(parent, "frmrksp_select_add", QStringLiteral("填写入库信息")), mode_(mode)
{
    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    Lbldqkc = valueLabel("Lbldqkc");
    Lblscjhrq = valueLabel("Lblscjhrq");
    Lblscjj = valueLabel("Lblscjj");
    auto* info = new QGridLayout(group);
    QList<QPair<QString, QLabel*>> rows = goodsRows();
    rows << QPair<QString, QLabel*>{QStringLiteral("当前库存："), Lbldqkc}
         << QPair<QString, QLabel*>{QStringLiteral("上次进货日期："), Lblscjhrq}
         << QPair<QString, QLabel*>{QStringLiteral("上次进价："), Lblscjj};
    // Two label-value pairs fit on each grid row: i / 2 is the row and (i % 2) * 2 the label
    // column. For example, i = 3 puts its label at row 1, column 2, and its value at column 3.
    for (int i = 0; i < rows.size(); ++i) {
        info->addWidget(new QLabel(rows[i].first, group), i / 2, (i % 2) * 2);
        info->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }

    Edtjhjg = new QLineEdit(this);
    Edtjhjg->setObjectName(QStringLiteral("Edtjhjg"));
    Edtjhsl = new QLineEdit(this);
    Edtjhsl->setObjectName(QStringLiteral("Edtjhsl"));
    MeoCh = new QPlainTextEdit(this);
    MeoCh->setObjectName(QStringLiteral("MeoCh"));
    MeoCh->setToolTip(QStringLiteral("请在此栏内输入要入库的手机串号"));
    MeoCh->setTabChangesFocus(true);
    BtnOK = new QPushButton(QStringLiteral("确定(&O)"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnRkinfo = new QPushButton(QStringLiteral("该商品进货记录(&H)"), this);
    BtnRkinfo->setObjectName(QStringLiteral("BtnRkinfo"));
    BtnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // With auto-default off, Return in an edit does not press a button; eventFilter moves the
    // focus instead.
    for (QPushButton* b : {BtnOK, BtnRkinfo, BtnCancel})
        b->setAutoDefault(false);

    // The price edit takes money and the quantity edit an integer; BtnOKClick checks both through
    // NumberEdit::CheckAll before using them.
    NumberEdit::install(Edtjhjg, NumberEdit::Money, NumberEdit::NotMoney, QStringLiteral("0"));
    NumberEdit::install(Edtjhsl, NumberEdit::Integer, NumberEdit::NotValid, QStringLiteral("1"));
    Edtjhjg->installEventFilter(this);
    Edtjhsl->installEventFilter(this);
    connect(MeoCh, &QPlainTextEdit::textChanged, this, &Tfrmrksp_select_add::MeoChChange);
    connect(BtnOK, &QPushButton::clicked, this, &Tfrmrksp_select_add::BtnOKClick);
    connect(BtnRkinfo, &QPushButton::clicked, this, &Tfrmrksp_select_add::BtnRkinfoClick);
    // Cancel rejects straight away, so nothing is written.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* entry = new QFormLayout;
    entry->addRow(QStringLiteral("进货价格："), Edtjhjg);
    entry->addRow(QStringLiteral("进货数量："), Edtjhsl);
    entry->addRow(QStringLiteral("进货手机串号："), new QLabel(QStringLiteral("(一个串号占一行，用回车换行)"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnRkinfo);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(entry);
    layout->addWidget(MeoCh);
    layout->addLayout(buttons);
    FixedDialog(this);
    FormShow();
}

// The title depends only on the mode, and each of the three modes has a case.
void Tfrmrksp_select_add::FormShow()
{
    switch (mode_) {
    case Mode::Selection: setWindowTitle(QStringLiteral("修改商品明细信息")); break;
    case Mode::Pick: setWindowTitle(QStringLiteral("添加入库商品")); break;
    case Mode::Document: setWindowTitle(QStringLiteral("修改商品明细")); break;
    }
}

// Shows current stock, last purchase date and last purchase price of the goods; the price is
// formatted with a currency sign and thousands separators.
void Tfrmrksp_select_add::showPurchaseInfo(const GoodsKey& g)
{
    const GoodsPurchaseInfo i = StockInSelection::PurchaseInfo(g);
    Lbldqkc->setText(QString::number(i.kcsl));
    Lblscjhrq->setText(i.zjjhrq);
    Lblscjj->setText(FormatNumber(i.zjjj, QStringLiteral("￥#,##0.00")));
}

// Used for Pick: the price starts at the goods' preset purchase price and the quantity at 1.
void Tfrmrksp_select_add::LoadGoods(const GoodsKey& g, const QString& dw, const QString& cd, Money presetPrice)
{
    showGoods(g, dw, cd);
    showPurchaseInfo(g);
    Edtjhjg->setText(MoneyText(presetPrice));
    Edtjhsl->setText(QStringLiteral("1"));
}

void Tfrmrksp_select_add::LoadLine(const StockInLine& line)
{
    // LineId keeps the line's id for the update that BtnOKClick makes in Selection or Document
    // mode.
    LineId = line.id;
    showGoods(line.goods, line.dw, line.cd);
    showPurchaseInfo(line.goods);
    {
        // Signals are blocked while the memo is filled, so MeoChChange does not recount the
        // quantity or report duplicates; the saved quantity is set right after.
        const QSignalBlocker block(MeoCh);
        MeoCh->setPlainText(line.ch);
    }
    Edtjhjg->setText(MoneyText(line.jhj));
    Edtjhsl->setText(QString::number(line.sl));
}

// An empty memo leaves the quantity as typed; otherwise the quantity is recounted from the memo
// text, and the first repeated serial, if any, is reported.
void FollowSerialMemo(const QPlainTextEdit* memo, QLineEdit* quantity)
{
    const QString text = memo->toPlainText();
    if (text.isEmpty())
        return;
    quantity->setText(QString::number(StockInSelection::QuantityFromMemo(text)));
    const QString dup = StockInSelection::FirstDuplicate(StockInSelection::MemoLines(text));
    if (!dup.isEmpty())
        MessageBox(QStringLiteral("输入的有重复串号：") + dup + QStringLiteral("，请检查！"), QStringLiteral("提示"),
                   Mb::Ok | Mb::IconInformation);
}

void Tfrmrksp_select_add::MeoChChange() { FollowSerialMemo(MeoCh, Edtjhsl); }

void Tfrmrksp_select_add::BtnOKClick()
{
    if (!NumberEdit::CheckAll(this))
        return;
    // A quantity of 0 becomes 1 before any check, so a line is never checked or saved with 0.
    if (NumberEdit::IntValue(Edtjhsl) == 0)
        Edtjhsl->setText(QStringLiteral("1"));
    const QString memo = MeoCh->toPlainText();
    const qint64 quantity = NumberEdit::IntValue(Edtjhsl);
    finishLine(Edtjhjg, [&] {
        if (auto p = StockInSelection::CheckLine(memo, quantity))
            return Refuse(*p);
        if (auto p = StockInSelection::CheckSerialStock(goods(), memo))
            return Refuse(*p);
        const Money price = NumberEdit::MoneyValue(Edtjhjg);
        // The line and the document it goes into must stay within what the books hold.
        const Money others = StockInSelection::OtherLinesTotal(StockInNumber, mode_ == Mode::Document ? LineId : 0,
                                                               mode_ == Mode::Selection ? LineId : 0);
        if (!amountFits(price, quantity, others, Edtjhjg))
            return false;
        const QString serials = StockInSelection::SerialText(memo);
        if (mode_ == Mode::Selection) {
            StockInSelection::UpdateCandidate(LineId, price, quantity, serials);
        } else if (mode_ == Mode::Pick) {
            // The new candidate is sent with id 0, and the id that AddCandidate returns is kept in
            // LineId; the amount is LineAmount(price, quantity).
            LineId = StockInSelection::AddCandidate(StockInLine{0, goods(), Lbldw->text(), Lblcd->text(), price, quantity,
                                                                LineAmount(price, quantity), serials});
        } else {
            // The remaining case is Document mode, which writes straight into the document's line.
            StockInSelection::UpdateDocumentLine(StockInNumber, LineId, price, quantity, serials);
        }
        return true;
    });
}

// Opens the purchase history of the goods shown in the dialog.
void Tfrmrksp_select_add::BtnRkinfoClick() { ShowPurchaseHistory(goods()); }

bool Tfrmrksp_select_add::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter in the price field moves to the quantity, and in the quantity to the
        // memo, and the key is consumed. The memo has no filter, so Return there starts a new
        // line, one serial per line.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Edtjhjg) {
                Edtjhsl->setFocus();
                return true;
            }
            if (watched == Edtjhsl) {
                MeoCh->setFocus();
                return true;
            }
        }
    }
    // Every other event and object goes to QDialog's filter unchanged.
    return QDialog::eventFilter(watched, event);
}
