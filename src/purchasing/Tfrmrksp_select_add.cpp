#include "Tfrmrksp_select_add.h"
#include "MessageService.h"
#include "NumberEdit.h"
#include "Report.h"
#include <QAbstractItemModel>
#include "Sql.h"
#include "TextUtil.h"
#include "Tfrmrksp_select_rkinfo.h"
#include "share.h"
#include "yldata.h"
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

namespace {
QLabel* valueLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(140);
    return l;
}
}

Tfrmrksp_select_add::Tfrmrksp_select_add(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmrksp_select_add"));
    setWindowTitle(QStringLiteral("填写入库信息"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    Lblspmc = valueLabel(group, "Lblspmc");
    Lblxhgg = valueLabel(group, "Lblxhgg");
    Lblys = valueLabel(group, "Lblys");
    Lbldw = valueLabel(group, "Lbldw");
    Lblcd = valueLabel(group, "Lblcd");
    Lbldqkc = valueLabel(group, "Lbldqkc");
    Lblscjhrq = valueLabel(group, "Lblscjhrq");
    Lblscjj = valueLabel(group, "Lblscjj");
    auto* info = new QGridLayout(group);
    const QList<QPair<QString, QLabel*>> rows = {
        {QStringLiteral("商品名称："), Lblspmc}, {QStringLiteral("型号规格："), Lblxhgg},
        {QStringLiteral("颜　　色："), Lblys},   {QStringLiteral("单　　位："), Lbldw},
        {QStringLiteral("产　　地："), Lblcd},   {QStringLiteral("当前库存："), Lbldqkc},
        {QStringLiteral("上次进货日期："), Lblscjhrq}, {QStringLiteral("上次进价："), Lblscjj}};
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
    for (QPushButton* b : {BtnOK, BtnRkinfo, BtnCancel})
        b->setAutoDefault(false);

    NumberEdit::install(Edtjhjg, NumberEdit::Money, NumberEdit::NotMoney, QStringLiteral("0"));
    NumberEdit::install(Edtjhsl, NumberEdit::Integer, NumberEdit::NotValid, QStringLiteral("1"));
    Edtjhjg->installEventFilter(this);
    Edtjhsl->installEventFilter(this);
    connect(MeoCh, &QPlainTextEdit::textChanged, this, &Tfrmrksp_select_add::MeoChChange);
    connect(BtnOK, &QPushButton::clicked, this, &Tfrmrksp_select_add::BtnOKClick);
    connect(BtnRkinfo, &QPushButton::clicked, this, &Tfrmrksp_select_add::BtnRkinfoClick);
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
    FormShow();
}

void Tfrmrksp_select_add::FormShow()
{
    if (StockInLineFromSelection)
        setWindowTitle(QStringLiteral("修改商品明细信息"));
    else if (StockInLineFromPick)
        setWindowTitle(QStringLiteral("添加入库商品"));
    else if (StockInLineFromDocument)
        setWindowTitle(QStringLiteral("修改商品明细"));
}

GoodsKey Tfrmrksp_select_add::goods() const
{
    return {Lblspmc->text(), Lblxhgg->text(), Lblys->text()};
}

void Tfrmrksp_select_add::showPurchaseInfo(const GoodsKey& g)
{
    const GoodsPurchaseInfo i = StockInSelection::PurchaseInfo(g);
    Lbldqkc->setText(QString::number(i.kcsl));
    Lblscjhrq->setText(i.zjjhrq);
    Lblscjj->setText(FormatNumber(i.zjjj, QStringLiteral("￥#,##0.00")));
}

void Tfrmrksp_select_add::LoadGoods(const GoodsKey& g, const QString& dw, const QString& cd, Money presetPrice)
{
    Lblspmc->setText(g.spmc);
    Lblxhgg->setText(g.xhgg);
    Lblys->setText(g.ys);
    Lbldw->setText(dw);
    Lblcd->setText(cd);
    showPurchaseInfo(g);
    Edtjhjg->setText(MoneyText(presetPrice));
    Edtjhsl->setText(QStringLiteral("1"));
}

void Tfrmrksp_select_add::LoadLine(const StockInLine& line)
{
    LineId = line.id;
    Lblspmc->setText(line.goods.spmc);
    Lblxhgg->setText(line.goods.xhgg);
    Lblys->setText(line.goods.ys);
    Lbldw->setText(line.dw);
    Lblcd->setText(line.cd);
    showPurchaseInfo(line.goods);
    {
        const QSignalBlocker block(MeoCh);
        MeoCh->setPlainText(line.ch);
    }
    Edtjhjg->setText(MoneyText(line.jhj));
    Edtjhsl->setText(QString::number(line.sl));
}

void Tfrmrksp_select_add::MeoChChange()
{
    const QString text = MeoCh->toPlainText();
    if (text.isEmpty())
        return;
    Edtjhsl->setText(QString::number(StockInSelection::QuantityFromMemo(text)));
    const QString dup = StockInSelection::FirstDuplicate(StockInSelection::MemoLines(text));
    if (!dup.isEmpty())
        MessageBox(QStringLiteral("输入的有重复串号：") + dup + QStringLiteral("，请检查！"), QStringLiteral("提示"),
                   Mb::Ok | Mb::IconInformation);
}

void Tfrmrksp_select_add::BtnOKClick()
{
    if (!NumberEdit::CheckAll(this))
        return;
    if (NumberEdit::IntValue(Edtjhsl) == 0)
        Edtjhsl->setText(QStringLiteral("1"));
    const QString memo = MeoCh->toPlainText();
    const qint64 quantity = NumberEdit::IntValue(Edtjhsl);
    try {
        if (auto p = StockInSelection::CheckLine(memo, quantity)) {
            MessageBox(p->text, p->title, p->flags);
            if (auto* w = findChild<QWidget*>(p->focus))
                w->setFocus();
            return;
        }
        const Money price = NumberEdit::MoneyValue(Edtjhjg);
        const QString serials = StockInSelection::SerialText(memo);
        if (StockInLineFromSelection) {
            StockInSelection::UpdateCandidate(LineId, price, quantity, serials);
        } else if (StockInLineFromPick) {
            StockInLine l;
            l.goods = goods();
            l.dw = Lbldw->text();
            l.cd = Lblcd->text();
            l.jhj = price;
            l.sl = quantity;
            l.zje = StockInSelection::LineAmount(price, quantity);
            l.ch = serials;
            LineId = StockInSelection::AddCandidate(l);
        } else if (StockInLineFromDocument) {
            StockInSelection::UpdateDocumentLine(StockInNumber, LineId, price, quantity, serials);
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    accept();
}

void Tfrmrksp_select_add::BtnRkinfoClick()
{
    const GoodsKey g = goods();
    try {
        WaitCursor wait;
        if (!StockInSelection::HasPurchaseHistory(g)) {
            MessageBox(QStringLiteral("没有该商品的进货记录！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
            return;
        }
        const BoundSql history = StockInSelection::PurchaseHistory(g);
        DM->AQRTemp4->setSQL(history.sql, history.params);
        DM->AQRTemp4->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    SelectedGoodsName = g.spmc;
    SelectedGoodsModel = g.xhgg;
    SelectedGoodsColour = g.ys;
    frmrksp_select_rkinfo = new Tfrmrksp_select_rkinfo;
    frmrksp_select_rkinfo->setWindowTitle(QStringLiteral("商品“") + g.spmc + QStringLiteral("”的进货历史记录"));
    frmrksp_select_rkinfo->exec();
    delete frmrksp_select_rkinfo;
    frmrksp_select_rkinfo = nullptr;
}

bool Tfrmrksp_select_add::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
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
    return QDialog::eventFilter(watched, event);
}

void Tfrmrksp_select_add::done(int r)
{
    StockInLineFromPick = false;
    StockInLineFromSelection = false;
    StockInLineFromDocument = false;
    QDialog::done(r);
}
