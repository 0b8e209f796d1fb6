/*
 * Runs the keyboard-driven retail counter screen. The constructor builds the header combos, the
 * lines grid bound to the shared DM->AQRlssp query, the entry fields and a side panel. On its
 * first show, FormShow fills the combos and opens the current sale through setNumber, which calls
 * ReopenLines. Every change to a line goes through PosLines and is followed by ReopenLines, which
 * reloads the grid, refills the edit fields and refreshes the total. previewKey routes keys to the
 * handlers. The global frmxsck_pos pointer lets other dialogs reach this screen; for example, the
 * checkout dialog calls SaleSold on it.
 */
#include "Tfrmxsck_pos.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "ShowHeld.h"
#include "CashDrawer.h"
#include "Clock.h"
#include "ComPort.h"
#include "KeyPreview.h"
#include "MessageService.h"
#include "PosSettings.h"
#include "Rights.h"
#include "SalesSave.h"
#include "SalesSelection.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmaddkhxx.h"
#include "Tfrmgdinfo.h"
#include "Tfrmxsck_pos_jz.h"
#include "Tfrmxsck_pos_select.h"
#include "Tfrmxsck_pos_sz.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// FormShow sets this pointer, and the destructor clears it only if it still points to that
// instance.
Tfrmxsck_pos* frmxsck_pos = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
const QString kRemind = QStringLiteral("提醒");
const QString kZero = QStringLiteral("0.00");

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// An editable combo gets NoInsert, so Enter on typed text does not add it to the list. The list
// holds only what fill() loaded.
QComboBox* box(const char* name, bool editable, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(editable);
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(150);
    return c;
}

// Reloads a combo from the first column of each row the query returns. Index -1 leaves nothing
// selected, so a non-editable combo starts blank until the user picks an entry. An editable combo
// gets its typed text back after clear() has erased it.
void fill(QComboBox* c, const QString& sql)
{
    const QString text = c->currentText();
    c->clear();
    for (const QVariantList& r : Sql::rows(sql))
        c->addItem(r[0].toString());
    c->setCurrentIndex(-1);
    if (c->isEditable())
        c->setEditText(text);
}

// Each amount label starts at "0.00". SaleSold or RefreshTotal overwrites it later.
QLabel* amountLabel(const char* name, QWidget* parent, int pointSize)
{
    auto* l = new QLabel(QStringLiteral("0.00"), parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPointSize(pointSize);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}
}

Tfrmxsck_pos::Tfrmxsck_pos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmxsck_pos"));
    setWindowTitle(QStringLiteral("POS 销售"));
    resize(1280, 700);
    auto* root = new QVBoxLayout(this);

    // Header.
    auto* head = new QGridLayout;
    // The sale number shown here is the key for every PosLines call. number() reads it, and
    // setNumber() changes it.
    Lblxsdh = new QLabel(this);
    Lblxsdh->setObjectName(QStringLiteral("Lblxsdh"));
    QFont red = Lblxsdh->font();
    red.setBold(true);
    red.setPointSize(red.pointSize() + 3);
    Lblxsdh->setFont(red);
    Lblxsdh->setStyleSheet(QStringLiteral("color: red"));
    Cmbchck = box("Cmbchck", false, this);
    Cmbkhmc = box("Cmbkhmc", true, this);
    Cmbkhmc->setToolTip(QStringLiteral("输入客户名称的首拼可以快速定位！"));
    Btnkh_add = new QPushButton(QStringLiteral("新增(&N)"), this);
    Btnkh_add->setObjectName(QStringLiteral("Btnkh_add"));
    Cmbjsr = box("Cmbjsr", false, this);
    Edtbz = lineEdit("Edtbz", this);
    Lblsyy = new QLabel(this);
    Lblsyy->setObjectName(QStringLiteral("Lblsyy"));
    head->addWidget(caption(QStringLiteral("销售单号："), this), 0, 0);
    head->addWidget(Lblxsdh, 0, 1);
    head->addWidget(caption(QStringLiteral("客户名称："), this), 0, 2);
    auto* customer = new QHBoxLayout;
    customer->addWidget(Cmbkhmc, 1);
    customer->addWidget(Btnkh_add);
    head->addLayout(customer, 0, 3);
    head->addWidget(caption(QStringLiteral("出货仓库："), this), 0, 4);
    head->addWidget(Cmbchck, 0, 5);
    head->addWidget(caption(QStringLiteral("经 手 人："), this), 1, 0);
    head->addWidget(Cmbjsr, 1, 1);
    head->addWidget(caption(QStringLiteral("备    注："), this), 1, 2);
    head->addWidget(Edtbz, 1, 3);
    head->addWidget(caption(QStringLiteral("收 银 员："), this), 1, 4);
    head->addWidget(Lblsyy, 1, 5);
    head->setColumnStretch(3, 1);
    root->addLayout(head);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 230).footerText(QStringLiteral("合计："));
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 130);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 50);
    DBGridEh1->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 90).money();
    DBGridEh1->addColumn(QStringLiteral("zk"), QStringLiteral("折扣 %"), 60).decimals(2);
    DBGridEh1->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 50).number().footerSum();
    DBGridEh1->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 100).money().footerSum();
    DBGridEh1->addColumn(QStringLiteral("ch"), QStringLiteral("串号"), 150);
    DBGridEh1->setRowNumberTitle(QStringLiteral("序号"));
    // The grid shows the shared query AQRlssp. ReopenLines closes it and reopens it for the
    // current sale number.
    DBGridEh1->setDataSet(DM->AQRlssp);
    left->addWidget(DBGridEh1, 1);

    // The entry panel.
    auto* entry = new QGroupBox(this);
    auto* eg = new QGridLayout(entry);
    Edtch = lineEdit("Edtch", entry);
    QFont big = Edtch->font();
    big.setPointSize(big.pointSize() + 5);
    Edtch->setFont(big);
    Edtzhekou = lineEdit("Edtzhekou", entry);
    Edtdj = lineEdit("Edtdj", entry);
    Edtsl = lineEdit("Edtsl", entry);
    for (QLineEdit* e : {Edtzhekou, Edtdj, Edtsl}) {
        e->setFont(big);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(140);
    }
    Lblzje = amountLabel("Lblzje", entry, big.pointSize() + 8);
    Lblzje->setStyleSheet(QStringLiteral("color: red"));
    Lbltime = new QLabel(entry);
    Lbltime->setObjectName(QStringLiteral("Lbltime"));
    eg->addWidget(new QLabel(QStringLiteral("F1.要售出的手机串号/商品名称/型号："), entry), 0, 0, 1, 3);
    eg->addWidget(new QLabel(QStringLiteral("总计金额："), entry), 0, 3);
    eg->addWidget(Edtch, 1, 0, 1, 3);
    eg->addWidget(Lblzje, 1, 3, 2, 1);
    eg->addWidget(new QLabel(QStringLiteral("F2.折扣："), entry), 2, 0);
    eg->addWidget(new QLabel(QStringLiteral("F3.单价："), entry), 2, 1);
    eg->addWidget(new QLabel(QStringLiteral("F4.数量："), entry), 2, 2);
    eg->addWidget(Edtzhekou, 3, 0);
    eg->addWidget(Edtdj, 3, 1);
    eg->addWidget(Edtsl, 3, 2);
    eg->addWidget(Lbltime, 3, 3, Qt::AlignRight);
    eg->setColumnStretch(3, 1);
    left->addWidget(entry);
    middle->addLayout(left, 1);

    // The side panel: the keys, the previous sale, the settings.
    auto* side = new QVBoxLayout;
    auto* keys = new QGroupBox(QStringLiteral("快捷键"), this);
    auto* kl = new QVBoxLayout(keys);
    for (const char* hint : {"小键盘“+、-”：调整商品数量", "“↑、↓”：选择表格内商品", "Delete：删除已录入商品",
                             "End：删除表格内所有商品", "F6：挂单　　　F7：取单", "F8或空格键：结账收款", "F9：开钱箱",
                             "ESC：退出"})
        kl->addWidget(new QLabel(QString::fromUtf8(hint), keys));
    side->addWidget(keys);
    auto* last = new QGroupBox(this);
    auto* ll = new QGridLayout(last);
    // These labels show the previous sale's due, cash and change. Only SaleSold writes them.
    Lblyinfu = amountLabel("Lblyinfu", last, font().pointSize() + 4);
    Lblshifu = amountLabel("Lblshifu", last, font().pointSize() + 4);
    Lblzhaoling = amountLabel("Lblzhaoling", last, font().pointSize() + 4);
    ll->addWidget(new QLabel(QStringLiteral("上单应付:"), last), 0, 0);
    ll->addWidget(Lblyinfu, 0, 1);
    ll->addWidget(new QLabel(QStringLiteral("上单实付:"), last), 1, 0);
    ll->addWidget(Lblshifu, 1, 1);
    ll->addWidget(new QLabel(QStringLiteral("上单找零:"), last), 2, 0);
    ll->addWidget(Lblzhaoling, 2, 1);
    side->addWidget(last);
    side->addStretch(1);
    Button2 = new QPushButton(QStringLiteral("钱箱、小票POS设置"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    side->addWidget(Button2);
    middle->addLayout(side);
    root->addLayout(middle, 1);

    // This hidden field is set to "100" here, and again after each added line and each hold.
    Edtzhekou_2 = lineEdit("Edtzhekou_2", this);
    Edtzhekou_2->setText(QStringLiteral("100"));
    Edtzhekou_2->hide();
    // The clock ticks once a second. It starts in FormShow and stops in reject. sale() falls back
    // to Clock::now() while the label is still empty.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { Lbltime->setText(Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))); });

    // Enter belongs to the fields here; no button presses on Enter.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Btnkh_add, &QPushButton::clicked, this, &Tfrmxsck_pos::Btnkh_addClick);
    connect(Button2, &QPushButton::clicked, this, &Tfrmxsck_pos::Button2Click);
    // Any move of the shared query's current row refills the discount, price and quantity fields.
    // The destructor drops this dialog's connections from that query.
    connect(DM->AQRlssp, &TADOQuery::currentChanged, this, [this] { currentLineChanged(); });
    // The filter catches Cmbkhmc losing focus, so that CmbkhmcExit can replace a typed customer
    // code with the customer's name.
    Cmbkhmc->installEventFilter(this);
    // previewKey returns true when it has handled a key and false to let the focused widget have
    // it.
    new KeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
}

Tfrmxsck_pos::~Tfrmxsck_pos()
{
    // Removes every connection from the shared query to this dialog, so the query stops calling
    // into it once it is destroyed.
    DM->AQRlssp->disconnect(this);
    if (frmxsck_pos == this)
        frmxsck_pos = nullptr;
}

QString Tfrmxsck_pos::number() const { return Lblxsdh->text(); }

// Takes a snapshot of the header for the checkout. The receipt number is the record number the
// sales save proposes for today. OpenPosCheckout builds this snapshot twice: once for Check and
// once for the dialog.
PosSale Tfrmxsck_pos::sale() const
{
    PosSale s;
    s.number = number();
    s.receiptNumber = SalesSave::Frame().kind().proposedRecordNumber(Clock::today());
    s.customer = Cmbkhmc->currentText();
    s.warehouse = Cmbchck->currentText();
    s.handler = Cmbjsr->currentText();
    s.note = Edtbz->text();
    s.clockText = Lbltime->text().isEmpty() ? Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                            : Lbltime->text();
    s.operatorName = CurrentOperator;
    return s;
}

// The shown_ flag makes FormShow run once per dialog, even if the dialog is hidden and shown
// again.
void Tfrmxsck_pos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void Tfrmxsck_pos::FormShow()
{
    WaitCursor wait;
    frmxsck_pos = this;
    Lblsyy->setText(CurrentOperator);
    // A screen that did not close: its sale shows again under the proposed
    // number, its held sales stay held, and lines no screen would show are gone.
    setNumber(PosLines::OpenCounter(SalesSave::Frame().kind().proposedNumber(Clock::today())));
    fill(Cmbkhmc, Sql::InEntryOrder(QStringLiteral("select khmc from khxx")));
    fill(Cmbchck, Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")));
    fill(Cmbjsr, Sql::InEntryOrder(QStringLiteral("select xm from ygxx")));
    Lbltime->setText(Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    Timer1->start();
    Edtch->setFocus();
}

void Tfrmxsck_pos::setNumber(const QString& n)
{
    Lblxsdh->setText(n);
    ReopenLines();
}

// Reloads the current sale's lines, then picks the current row. Example: lines with IDs 7, 9 and
// 12 and currentId 9 give row 1. A currentId that matches none of them gives row 2, the last line.
// With no lines, row is -1.
void Tfrmxsck_pos::ReopenLines(qint64 currentId)
{
    const BoundSql b = PosLines::LinesSql(number());
    DM->AQRlssp->Close();
    DM->AQRlssp->setSQL(b.sql, b.params);
    DM->AQRlssp->Open();
    // The line just changed stays the current one; otherwise the last line.
    int row = DM->AQRlssp->RecordCount() - 1;
    for (int r = 0; r < DM->AQRlssp->RecordCount(); ++r)
        if (DM->AQRlssp->Value(r, QStringLiteral("ID")).toLongLong() == currentId)
            row = r;
    // Row -1 on an empty result is what makes currentLineId report 0, meaning no line.
    DM->AQRlssp->setRecNo(row);
    // Called directly, so the fields show the reloaded values whether or not the query signals a
    // change.
    currentLineChanged();
    RefreshTotal();
}

// The total comes from PosLines for the sale number, not from adding up the grid's rows.
void Tfrmxsck_pos::RefreshTotal() { Lblzje->setText(PosLines::Total(number()).text2()); }

// Returns 0 when there is no current line. Every caller treats 0 as "nothing to change".
qint64 Tfrmxsck_pos::currentLineId() const
{
    if (DM->AQRlssp->IsEmpty() || DM->AQRlssp->RecNo() < 0)
        return 0;
    return DM->AQRlssp->FieldByName(QStringLiteral("ID")).toLongLong();
}

// With no current line, all three fields are cleared, so Enter in them only moves focus.
void Tfrmxsck_pos::currentLineChanged()
{
    if (!currentLineId()) {
        Edtzhekou->clear();
        Edtdj->clear();
        Edtsl->clear();
        return;
    }
    Edtzhekou->setText(Money::fromVariant(DM->AQRlssp->FieldByName(QStringLiteral("zk"))).text());
    // A price of more than two decimals shows as it is kept: Enter on it as
    // shown must not change it.
    const Money dj = Money::fromVariant(DM->AQRlssp->FieldByName(QStringLiteral("dj")));
    // A price already in whole fen shows with two decimals. A price with more decimals (for
    // example 12.345) does not equal its whole-fen value, so it shows in full, and Enter then
    // stores it unchanged.
    Edtdj->setText(dj == dj.fen() ? dj.text2() : dj.text());
    Edtsl->setText(DM->AQRlssp->FieldByName(QStringLiteral("sl")).toString());
}

// Shows the message, then focuses the widget whose object name the problem gives. This is why
// every input widget here has an object name.
void Tfrmxsck_pos::showProblem(const DocumentProblem& p)
{
    MessageBox(p.text, p.title, p.flags);
    if (!p.focus.isEmpty())
        if (auto* w = findChild<QWidget*>(p.focus))
            w->setFocus();
}

// --- the code entry ------------------------------------------------------------

void Tfrmxsck_pos::EdtchEnter()
{
    // A warehouse is required first, because both the serial lookup and the search are limited to
    // it.
    const QString warehouse = TrimBlanks(Cmbchck->currentText());
    if (warehouse.isEmpty()) {
        MessageBox(QStringLiteral("请选择出货仓库！"), kTip, Mb::Ok | Mb::IconInformation);
        Cmbchck->setFocus();
        return;
    }
    const QString code = TrimBlanks(Edtch->text());
    if (code.isEmpty()) {
        MessageBox(QStringLiteral("请输入要售出的手机串号！"), kRemind, Mb::Ok | Mb::IconInformation);
        Edtch->setFocus();
        return;
    }
    // An exact serial match in the warehouse is added at once, marked as a serial.
    const QList<PosStockRow> exact = PosLines::FindSerial(code, warehouse);
    if (!exact.isEmpty()) {
        AddPosLine(exact.first(), true);
        return;
    }
    // Without an exact serial match, the code is searched for in AQRTemp. No hit shows a message,
    // one hit is added directly, and several hits open the pick list.
    const BoundSql b = PosLines::SearchSql(code, warehouse);
    DM->AQRTemp->Close();
    DM->AQRTemp->setSQL(b.sql, b.params);
    DM->AQRTemp->Open();
    if (DM->AQRTemp->IsEmpty()) {
        MessageBox(QStringLiteral("没有找到该串号的手机信息！"), kRemind, Mb::Ok | Mb::IconInformation);
        Edtch->clear();
        Edtch->setFocus();
    } else if (DM->AQRTemp->RecordCount() == 1) {
        DM->AQRTemp->First();
        AddPosLine(PosStockRow::FromDataSet(*DM->AQRTemp), false);
    } else {
        // The pick dialog starts with AQRTemp on its first row.
        DM->AQRTemp->First();
        ShowHeld<Tfrmxsck_pos_select>(frmxsck_pos_select, this);
    }
}

// PosLines::Add returns a problem or nothing. On a problem, nothing is reset, so the typed code
// stays in Edtch for correction.
void Tfrmxsck_pos::AddPosLine(const PosStockRow& row, bool codeIsSerial)
{
    if (auto p = PosLines::Add(number(), row, codeIsSerial, Cmbjsr->currentText(), Lblsyy->text())) {
        showProblem(*p);
        return;
    }
    Edtzhekou_2->setText(QStringLiteral("100"));
    ReopenLines();
    Edtch->clear();
    Edtch->setFocus();
}

// --- changing a line -----------------------------------------------------------

void Tfrmxsck_pos::EdtzhekouEnter()
{
    // Enter with no current line only moves on from the discount field to the price field.
    const qint64 id = currentLineId();
    if (!id) {
        Edtdj->setFocus();
        return;
    }
    const PosTyped<Money> t = PosLines::Discount(Edtzhekou->text());
    if (t.problem) {
        MessageBox(t.problem->text, t.problem->title, t.problem->flags);
        // After bad input, the field shows the text the parser proposes and keeps focus.
        Edtzhekou->setText(t.textAfter);
        Edtzhekou->setFocus();
        return;
    }
    PosLines::SetDiscount(id, *t.value);
    // Passing the ID keeps the edited line current after the reload.
    ReopenLines(id);
    Edtdj->setFocus();
}

void Tfrmxsck_pos::EdtdjEnter()
{
    const qint64 id = currentLineId();
    if (!id) {
        Edtsl->setFocus();
        return;
    }
    const PosTyped<Money> t = PosLines::Price(Edtdj->text());
    if (t.problem) {
        MessageBox(t.problem->text, t.problem->title, t.problem->flags);
        Edtdj->setFocus();
        return;
    }
    PosLines::SetPrice(id, *t.value);
    ReopenLines(id);
    Edtsl->setFocus();
}

void Tfrmxsck_pos::EdtslEnter()
{
    const qint64 id = currentLineId();
    if (!id) {
        Edtch->setFocus();
        return;
    }
    const PosTyped<qint64> t = PosLines::Quantity(Edtsl->text());
    if (t.problem) {
        MessageBox(t.problem->text, t.problem->title, t.problem->flags);
        // Unlike the discount field, the quantity text is replaced only when the parser offers a
        // non-empty text.
        if (!t.textAfter.isEmpty())
            Edtsl->setText(t.textAfter);
        Edtsl->setFocus();
        return;
    }
    // The lines are reloaded even when the change is refused, so the grid and the field show the
    // stored quantity.
    const auto refused = PosLines::SetQuantity(id, *t.value);
    ReopenLines(id);
    if (refused) {
        MessageBox(refused->text, refused->title, refused->flags);
        Edtsl->setFocus();
        return;
    }
    Edtch->setFocus();
}

// Steps the current line's quantity by delta without going below 1. Example: a quantity of 1 with
// delta -1 gives 0, which is less than 1, so nothing happens.
void Tfrmxsck_pos::QuantityStep(int delta)
{
    const qint64 id = currentLineId();
    if (!id)
        return;
    const qint64 sl = DM->AQRlssp->FieldByName(QStringLiteral("sl")).toLongLong();
    if (sl + delta < 1)
        return;
    const auto refused = PosLines::SetQuantity(id, sl + delta);
    ReopenLines(id);
    if (refused)
        MessageBox(refused->text, refused->title, refused->flags);
}

// Removes the current line after a yes/no question that names the product. Afterwards the last
// line becomes current.
void Tfrmxsck_pos::DeleteLine()
{
    const qint64 id = currentLineId();
    if (!id) {
        MessageBox(QStringLiteral("没有要删除的记录！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    const QString name = DM->AQRlssp->FieldByName(QStringLiteral("spmc")).toString();
    if (MessageBox(QStringLiteral("确实要删除当前明细商品“") + name + QStringLiteral("”吗？"), kTip,
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    PosLines::Remove(id);
    ReopenLines();
}

void Tfrmxsck_pos::DeleteAllLines()
{
    // A current line exists whenever the sale has any lines, so this check stands for "the sale is
    // not empty".
    if (!currentLineId()) {
        MessageBox(QStringLiteral("没有要删除的记录！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    if (MessageBox(QStringLiteral("确实要删除当前的所有明细商品吗？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    // Removes every line stored under the current sale number.
    PosLines::RemoveSale(number());
    ReopenLines();
}

// --- checkout, holding, the drawer ----------------------------------------------

void Tfrmxsck_pos::OpenPosCheckout()
{
    // The checkout dialog opens only if PosCheckout::Check finds no problem. A problem focuses the
    // widget it names.
    if (auto p = PosCheckout::Check(sale())) {
        showProblem(*p);
        return;
    }
    ShowHeld<Tfrmxsck_pos_jz>(frmxsck_pos_jz, sale(), this);
}

// Called after a completed checkout. It clears the header, moves to the next number PosCheckout
// gave, and shows the sold sale's due, cash and change in the side panel.
void Tfrmxsck_pos::SaleSold(const PosCheckoutResult& r)
{
    Cmbchck->setCurrentIndex(-1);
    Cmbkhmc->setCurrentIndex(-1);
    Cmbkhmc->setEditText(QString());
    Cmbjsr->setCurrentIndex(-1);
    Edtbz->clear();
    Edtch->clear();
    Lblsyy->setText(CurrentOperator);
    setNumber(r.nextNumber);
    Lblyinfu->setText(r.due.text2());
    Lblshifu->setText(r.cash.text2());
    Lblzhaoling->setText(r.change.text2());
    Edtch->setFocus();
}

// CanHold decides on its own whether to hold, and this method shows nothing when it refuses. The
// header is stored under the current number, and then the screen moves to HeldSales::NextNumber.
void Tfrmxsck_pos::HoldSale()
{
    if (!HeldSales::CanHold(number()))
        return;
    if (MessageBox(QStringLiteral("确实要挂单吗？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    HeldSale h;
    h.xsid = number();
    h.xsrq = Lbltime->text();
    h.khmc = Cmbkhmc->currentText();
    h.ck = Cmbchck->currentText();
    h.jsr = Cmbjsr->currentText();
    h.bz = Edtbz->text();
    h.czy = Lblsyy->text();
    HeldSales::Hold(h);
    setNumber(HeldSales::NextNumber(number()));
    Edtzhekou_2->setText(QStringLiteral("100"));
    MessageBox(QStringLiteral("挂单成功！"), QStringLiteral("成功"), Mb::Ok | Mb::IconInformation);
    Edtch->setFocus();
}

// Drops the held sales that DropStored removes before counting. With none left, a message is shown
// instead of the list.
void Tfrmxsck_pos::RecallSale()
{
    // A checkout whose scratch commit failed left its sale held.
    HeldSales::DropStored();
    if (HeldSales::Count() < 1) {
        MessageBox(QStringLiteral("系统之前没有挂单！"), kRemind, Mb::Ok | Mb::IconInformation);
        return;
    }
    ShowHeld<Tfrmgdinfo>(frmgdinfo, this);
}

// findText returns -1 for a name that is no longer in the list, which leaves that combo blank.
void Tfrmxsck_pos::ShowHeldSale(const HeldSale& h)
{
    Cmbchck->setCurrentIndex(Cmbchck->findText(h.ck));
    Cmbkhmc->setEditText(h.khmc);
    Cmbjsr->setCurrentIndex(Cmbjsr->findText(h.jsr));
    Edtbz->setText(h.bz);
    // The sale is sold by whoever is logged in; who held it the list shows.
    Lblsyy->setText(CurrentOperator);
    setNumber(h.xsid);
    Edtch->setFocus();
    // A phone another document took since the hold: the sale stays as it was
    // held, and the cashier learns which line keeps it from the checkout.
    if (const auto gone = HeldSales::PhoneGone(h)) {
        ReopenLines(gone->lineId);
        showProblem(gone->problem);
    }
}

// The drawer settings are read fresh on each F9 press, so a change in the settings dialog takes
// effect at once.
void Tfrmxsck_pos::OpenCashDrawer()
{
    const PosSettings s = PosSettings::Read();
    CashDrawer::Open(s.dk, s.btl, s.kzf, CashDrawer::Caller::Key);
}

// The settings dialog opens only for an operator with the xsgl_xsck_pos_sz right.
void Tfrmxsck_pos::Button2Click()
{
    if (!CheckOperatorRight(QStringLiteral("xsgl_xsck_pos_sz")))
        return;
    ShowHeld<Tfrmxsck_pos_sz>(frmxsck_pos_sz, this);
    // Back at the counter, the next phone is scanned.
    Edtch->setFocus();
}

// Opens the add-customer dialog modally, with Cmbkhmc as its target box. The global pointer is
// valid only while exec() runs.
void Tfrmxsck_pos::Btnkh_addClick()
{
    frmaddkhxx = new Tfrmaddkhxx(this);
    frmaddkhxx->TargetBox = Cmbkhmc;
    frmaddkhxx->exec();
    delete frmaddkhxx;
    frmaddkhxx = nullptr;
    Edtch->setFocus();
}

// Looks the typed text up as a customer code. An empty result leaves the text as typed.
void Tfrmxsck_pos::CmbkhmcExit()
{
    const QString found = SalesSelection::CustomerByCode(Cmbkhmc->currentText());
    if (!found.isEmpty())
        Cmbkhmc->setEditText(found);
}

// --- keys and closing --------------------------------------------------------------

bool Tfrmxsck_pos::focusIn(QWidget* w) const
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

// Handles keys before the focused widget does. A true return consumes the key. Space, End, Delete
// and the keypad +/- act and then still pass the key on. DbError and MoneyOverflow raised by any
// handler become a message, and the key is then consumed.
bool Tfrmxsck_pos::previewKey(QKeyEvent* e)
{
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    try {
        switch (e->key()) {
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter leads through the header to the code entry and confirms the edits.
            if (focusIn(Cmbkhmc))
                Cmbchck->setFocus();
            else if (focusIn(Cmbchck))
                Cmbjsr->setFocus();
            else if (focusIn(Cmbjsr))
                Edtbz->setFocus();
            else if (focusIn(Edtbz))
                Edtch->setFocus();
            else if (focusIn(Edtch))
                EdtchEnter();
            else if (focusIn(Edtzhekou))
                EdtzhekouEnter();
            else if (focusIn(Edtdj))
                EdtdjEnter();
            else if (focusIn(Edtsl))
                EdtslEnter();
            else
                return false;
            return true;
        case Qt::Key_Space:
            OpenPosCheckout();
            return false;
        case Qt::Key_End:
            DeleteAllLines();
            return false;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // The first Up/Down press moves focus into the grid and is consumed. Later presses
            // reach the grid and move its row.
            if (focusIn(DBGridEh1))
                return false;
            DBGridEh1->setFocus();
            return true;
        case Qt::Key_Delete:
            DeleteLine();
            return false;
        case Qt::Key_Plus:
            // Only the numeric keypad's + and - change the quantity. The main keyboard's keys are
            // left to the focused widget.
            if (!keypad)
                return false;
            QuantityStep(1);
            return false;
        case Qt::Key_Minus:
            if (!keypad)
                return false;
            QuantityStep(-1);
            return false;
        case Qt::Key_F1: Edtch->setFocus(); return true;
        case Qt::Key_F2: Edtzhekou->setFocus(); Edtzhekou->selectAll(); return true;
        case Qt::Key_F3: Edtdj->setFocus(); Edtdj->selectAll(); return true;
        case Qt::Key_F4: Edtsl->setFocus(); Edtsl->selectAll(); return true;
        case Qt::Key_F6: HoldSale(); return true;
        case Qt::Key_F7: RecallSale(); return true;
        case Qt::Key_F8: OpenPosCheckout(); return true;
        case Qt::Key_F9: OpenCashDrawer(); return true;
        default:
            return false;
        }
    } catch (const DbError& err) {
        ShowError(err.message());
    } catch (const MoneyOverflow&) {
        ShowError(MoneyOverflow::text());
    }
    return true;
}

bool Tfrmxsck_pos::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Cmbkhmc && e->type() == QEvent::FocusOut)
        CmbkhmcExit();
    return QDialog::eventFilter(watched, e);
}

// Closing asks first. On yes, it stops the clock, clears the scratch lines through
// PosLines::ClearAll inside Guarded, closes the shared queries and calls com_rest before the
// dialog closes.
void Tfrmxsck_pos::reject()
{
    if (MessageBox(QStringLiteral("确实要退出吗？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    Timer1->stop();
    Guarded([&] { PosLines::ClearAll(); });
    for (TADOQuery* q : {DM->AQRlssp, DM->AQRlssp3, DM->AQRlssp4, DM->AQRTemp, DM->AQRTemp3, DM->AQRTemp6})
        q->Close();
    com_rest();
    QDialog::reject();
}

// The close box is ignored and routed through reject, so it asks the same question as Esc.
void Tfrmxsck_pos::closeEvent(QCloseEvent* e)
{
    e->ignore();
    reject();
}
