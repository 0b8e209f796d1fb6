#include "Tfrmcgrk.h"
#include "PurchaseDocumentParts.h"
#include "Clock.h"
#include "EnterKeyNavigator.h"
#include "MessageService.h"
#include "Report.h"
#include <QAbstractItemModel>
#include "Rights.h"
#include "Sql.h"
#include "StockInPrint.h"
#include "StockInSelection.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmcgrk_new_add.h"
#include "Tfrmkcdb_chinfo.h"
#include "Tfrmrksp_select.h"
#include "Tfrmrksp_select_add.h"
#include "Tfrmzhifubufen.h"
#include "share.h"
#include "yldata.h"
#include "DocumentNumbers.h"
#include "StockInQuickAdd.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmcgrk* frmcgrk = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
}
using namespace PurchaseDocumentParts;

Tfrmcgrk::Tfrmcgrk(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcgrk"));
    setWindowTitle(QStringLiteral("采购入库"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* group = new QGroupBox(this);
    Label1 = Title(group, QStringLiteral("采购入库单"));
    Lblrkdh = NumberLabel(group, "Lblrkdh");
    DTrkrq = DateEdit(group, "DTrkrq");
    Cmbfkfs = Combo(group, "Cmbfkfs", false);
    Cmbfkfs->addItems({PayInFull, PayOnAccount});
    Btnzhifubufen = Button(group, "Btnzhifubufen", QStringLiteral("部分支付"), QStringLiteral("采购入库部分支付货款"));
    Edtbz = new QLineEdit(group);
    Edtbz->setObjectName(QStringLiteral("Edtbz"));
    Cmbgys = Combo(group, "Cmbgys", true);
    Cmbshck = Combo(group, "Cmbshck", false, QStringLiteral("输入仓库首拼定位仓库"));
    Cmbjsr = Combo(group, "Cmbjsr", false, QStringLiteral("输入员工首拼定位员工"));
    Btngys_add = Button(group, "Btngys_add", QStringLiteral("新增"), QStringLiteral("新增供货商资料"));
    Btnck_add = Button(group, "Btnck_add", QStringLiteral("新增"), QStringLiteral("新增收货仓库资料"));
    Btnjsr_add = Button(group, "Btnjsr_add", QStringLiteral("新增"), QStringLiteral("新增经手人员工资料"));
    Lblfkdh = HiddenLabel(group, "Lblfkdh");
    Lblyifu = HiddenLabel(group, "Lblyifu", QStringLiteral("0"));

    DBGridEh1 = LineGrid(group, QStringLiteral("双击修改商品，单击鼠标右键，弹出快捷菜单！"), QStringLiteral("jhj"));

    BtnAddSP = Button(group, "BtnAddSP", QStringLiteral("添加明细(&A)"));
    BtnEdtSP = Button(group, "BtnEdtSP", QStringLiteral("修改明细(&E)"));
    BtnDeleteSP = Button(group, "BtnDeleteSP", QStringLiteral("删除明细(&D)"));
    BtnPrintSP = Button(group, "BtnPrintSP", QStringLiteral("打印单据(&P)"));
    BtnAddNew = Button(group, "BtnAddNew", QStringLiteral("新商品(&N)"));
    BtnSure = Button(group, "BtnSure", QStringLiteral("完成(&S)"));
    BtnClose = Button(group, "BtnClose", QStringLiteral("关闭(&C)"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto action = [&](const char* name, const QString& caption, void (Tfrmcgrk::*slot)()) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    SubMenu_Add = action("SubMenu_Add", QStringLiteral("添加明细(&A)"), &Tfrmcgrk::BtnAddSPClick);
    SubMenu_Edit = action("SubMenu_Edit", QStringLiteral("修改明细(&E)"), &Tfrmcgrk::BtnEdtSPClick);
    PopupMenu1->addSeparator();
    SubMenu_Delete = action("SubMenu_Delete", QStringLiteral("删除单个明细(&D)"), &Tfrmcgrk::BtnDeleteSPClick);
    SubMenu_DeleteAll = action("SubMenu_DeleteAll", QStringLiteral("删除所有明细"), &Tfrmcgrk::SubMenu_DeleteAllClick);
    PopupMenu1->addSeparator();
    SubMenu_Print = action("SubMenu_Print", QStringLiteral("打印单据(&P)"), &Tfrmcgrk::BtnPrintSPClick);
    SubMenu_AddNew = action("SubMenu_AddNew", QStringLiteral("新商品(&N)"), &Tfrmcgrk::BtnAddNewClick);
    PopupMenu1->addSeparator();
    SubMenu_ViewCh = action("SubMenu_ViewCh", QStringLiteral("查看串号(&C)"), &Tfrmcgrk::SubMenu_ViewChClick);
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p)); });

    connect(BtnAddSP, &QPushButton::clicked, this, &Tfrmcgrk::BtnAddSPClick);
    connect(BtnEdtSP, &QPushButton::clicked, this, &Tfrmcgrk::BtnEdtSPClick);
    connect(BtnDeleteSP, &QPushButton::clicked, this, &Tfrmcgrk::BtnDeleteSPClick);
    connect(BtnPrintSP, &QPushButton::clicked, this, &Tfrmcgrk::BtnPrintSPClick);
    connect(BtnAddNew, &QPushButton::clicked, this, &Tfrmcgrk::BtnAddNewClick);
    connect(BtnSure, &QPushButton::clicked, this, &Tfrmcgrk::BtnSureClick);
    connect(BtnClose, &QPushButton::clicked, this, &Tfrmcgrk::BtnCloseClick);
    connect(Btnzhifubufen, &QPushButton::clicked, this, &Tfrmcgrk::BtnzhifubufenClick);
    connect(Btngys_add, &QPushButton::clicked, this, &Tfrmcgrk::Btngys_addClick);
    connect(Btnck_add, &QPushButton::clicked, this, &Tfrmcgrk::Btnck_addClick);
    connect(Btnjsr_add, &QPushButton::clicked, this, &Tfrmcgrk::Btnjsr_addClick);
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmcgrk::BtnEdtSPClick);
    connect(DBGridEh1, &TDBGrid::TitleBtnClick, this, &Tfrmcgrk::DBGridEh1TitleBtnClick);
    Cmbgys->installEventFilter(this);
    new EnterKeyNavigator({Cmbgys, Cmbshck, Cmbfkfs, Cmbjsr, Edtbz}, BtnAddSP, this);

    // Layout
    auto* head = new QGridLayout;
    auto label = [&](const QString& t) { return new QLabel(t, group); };
    head->addWidget(label(QStringLiteral("入库单号：")), 0, 0);
    head->addWidget(Lblrkdh, 0, 1);
    head->addWidget(label(QStringLiteral("入库日期：")), 0, 3);
    head->addWidget(DTrkrq, 0, 4);
    head->addWidget(label(QStringLiteral("↓输入供货商名称的首拼定位")), 1, 1);
    head->addWidget(label(QStringLiteral("供 货 商：")), 2, 0);
    head->addWidget(Cmbgys, 2, 1);
    head->addWidget(Btngys_add, 2, 2);
    head->addWidget(label(QStringLiteral("付款方式：")), 2, 3);
    head->addWidget(Cmbfkfs, 2, 4);
    head->addWidget(Btnzhifubufen, 2, 5);
    head->addWidget(label(QStringLiteral("收货仓库：")), 3, 0);
    head->addWidget(Cmbshck, 3, 1);
    head->addWidget(Btnck_add, 3, 2);
    head->addWidget(label(QStringLiteral("经 手 人：")), 3, 3);
    head->addWidget(Cmbjsr, 3, 4);
    head->addWidget(Btnjsr_add, 3, 5);
    head->addWidget(label(QStringLiteral("备　　注：")), 4, 0);
    head->addWidget(Edtbz, 4, 1, 1, 5);
    PurchaseDocumentParts::LayOut(this, group, Label1, head, DBGridEh1,
                                  {BtnAddSP, BtnEdtSP, BtnDeleteSP, BtnPrintSP, BtnAddNew, BtnSure, BtnClose});
    ChainTabOrder({Cmbgys, Cmbshck, Cmbfkfs, Cmbjsr, Edtbz, BtnAddSP, BtnEdtSP, BtnDeleteSP, BtnPrintSP, BtnAddNew,
                   BtnSure, BtnClose, DTrkrq});

    FormShow();
}

QString Tfrmcgrk::number() const { return Lblrkdh->text(); }

StockInDocument Tfrmcgrk::document() const
{
    StockInDocument d;
    d.number = Lblrkdh->text();
    d.paymentNumber = Lblfkdh->text();
    d.date = DTrkrq->date();
    d.supplier = Cmbgys->currentText();
    d.warehouse = Cmbshck->currentText();
    d.handler = Cmbjsr->currentText();
    d.mode = Cmbfkfs->currentText();
    d.partial = MoneyValue(Lblyifu->text());
    d.note = Edtbz->text();
    d.lineOrder = gridOrder();
    return d;
}

QList<qint64> Tfrmcgrk::gridOrder() const
{
    QList<qint64> ids;
    for (int r = 0; r < DBGridEh1->RowCount(); ++r)
        ids << DM->AQR1->Value(DBGridEh1->SourceRow(r), QStringLiteral("ID")).toLongLong();
    return ids;
}

void Tfrmcgrk::proposeNumbers()
{
    Lblrkdh->setText(NextDocumentNumber(QStringLiteral("RK"), QStringLiteral("rkd"), QStringLiteral("rkid"),
                                        DTrkrq->date()));
    Lblfkdh->setText(NextDocumentNumber(QStringLiteral("FK"), QStringLiteral("ghsyfkinfo"), QStringLiteral("fkid"),
                                        DTrkrq->date()));
}

void Tfrmcgrk::fillCombos()
{
    FillBox(Cmbgys, QStringLiteral("select ghsmc from ghsxx order by rowid"));
    FillBox(Cmbshck, QStringLiteral("select ckmc from ckxx order by rowid"));
    FillBox(Cmbjsr, QStringLiteral("select xm from ygxx order by rowid"));
}

void Tfrmcgrk::FormShow()
{
    WaitCursor wait;
    DTrkrq->setDate(Clock::today());
    Cmbfkfs->setEnabled(true);
    Cmbfkfs->setCurrentIndex(0);
    Lblyifu->setText(QStringLiteral("0"));
    proposeNumbers();
    fillCombos();
    lines_.open(DM->AQR1, number());
}

void Tfrmcgrk::ReopenLines()
{
    const int row = DM->AQR1->RecNo();
    lines_.open(DM->AQR1, number());
    if (row >= 0 && DM->AQR1->RecordCount() > 0)
        DM->AQR1->setRecNo(std::min(row, DM->AQR1->RecordCount() - 1));
}

void Tfrmcgrk::BtnAddSPClick()
{
    StockInNumber = number();
    frmrksp_select = new Tfrmrksp_select;
    frmrksp_select->exec();
    delete frmrksp_select;
    frmrksp_select = nullptr;
    ReopenLines();
}

void Tfrmcgrk::BtnEdtSPClick()
{
    TADOQuery* q = DM->AQR1;
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(QStringLiteral("没有要修改的商品明细信息！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    StockInLine line;
    line.id = q->FieldByName(QStringLiteral("ID")).toLongLong();
    line.goods = {q->FieldByName(QStringLiteral("spmc")).toString(), q->FieldByName(QStringLiteral("xhgg")).toString(),
                  q->FieldByName(QStringLiteral("ys")).toString()};
    line.dw = q->FieldByName(QStringLiteral("dw")).toString();
    line.cd = q->FieldByName(QStringLiteral("cd")).toString();
    line.jhj = Money::fromVariant(q->FieldByName(QStringLiteral("jhj")));
    line.sl = q->FieldByName(QStringLiteral("sl")).toLongLong();
    line.ch = q->FieldByName(QStringLiteral("ch")).toString();
    StockInNumber = number();
    StockInLineFromDocument = true;
    frmrksp_select_add = new Tfrmrksp_select_add;
    frmrksp_select_add->LoadLine(line);
    frmrksp_select_add->exec();
    delete frmrksp_select_add;
    frmrksp_select_add = nullptr;
    ReopenLines();
}

void Tfrmcgrk::BtnDeleteSPClick()
{
    TADOQuery* q = DM->AQR1;
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(QStringLiteral("表格内没有要删除的明细商品！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    if (MessageBox(QStringLiteral("确实要删除当前明细商品？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    try {
        StockInSelection::DeleteDocumentLine(number(), q->FieldByName(QStringLiteral("ID")).toLongLong());
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    ReopenLines();
    afterLinesRemoved();
}

void Tfrmcgrk::SubMenu_DeleteAllClick()
{
    TADOQuery* q = DM->AQR1;
    if (!q->Active() || q->RecordCount() == 0) {
        MessageBox(QStringLiteral("表格内没有要删除的明细商品！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    if (MessageBox(QStringLiteral("确实要删除所有明细商品？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    try {
        lines_.deleteAll(number());
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    ReopenLines();
    afterLinesRemoved();
}

void Tfrmcgrk::afterLinesRemoved()
{
    // With the last line gone a partial payment has nothing left to settle.
    if (DM->AQR1->RecordCount() > 0)
        return;
    Cmbfkfs->setEnabled(true);
    Cmbfkfs->setCurrentIndex(0);
    Lblyifu->setText(QStringLiteral("0"));
}

void Tfrmcgrk::BtnAddNewClick()
{
    if (!CheckOperatorRight(QStringLiteral("cgtl_cgrk_addnew")))
        return;
    StockInNumber = number();
    frmcgrk_new_add = new Tfrmcgrk_new_add;
    frmcgrk_new_add->exec();
    delete frmcgrk_new_add;
    frmcgrk_new_add = nullptr;
    ReopenLines();
}

void Tfrmcgrk::SubMenu_ViewChClick() { ShowSerialList(DM->AQR1); }

bool Tfrmcgrk::showProblem(const StockInProblem& p)
{
    MessageBox(p.text, p.title, p.flags);
    if (!p.focus.isEmpty())
        if (auto* w = findChild<QWidget*>(p.focus))
            w->setFocus();
    if (p.reopenPartialPayment)
        BtnzhifubufenClick();
    return false;
}

void Tfrmcgrk::BtnPrintSPClick()
{
    try {
        ReopenLines();
        const StockInDocument doc = document();
        if (auto p = StockInPrint::Check(doc)) {
            showProblem(*p);
            return;
        }
        Report rep(QStringLiteral("cgrk"));
        StockInPrint::FillReport(rep, doc, lines_.total(number()));
        rep.setLines(DM->AQR1);
        rep.preview(this);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmcgrk::BtnzhifubufenClick()
{
    try {
        if (lines_.count(number()) < 1) {
            MessageBox(QStringLiteral("还没有选择好要入库的商品！"), kTip, Mb::Ok | Mb::IconInformation);
            return;
        }
        const Money total = lines_.total(number());
        frmzhifubufen = new Tfrmzhifubufen(QStringLiteral("采购入库--向供货商支付部分款"), number(), total,
                                           MoneyValue(Lblyifu->text()));
        frmzhifubufen->exec();
        const bool confirmed = frmzhifubufen->Confirmed;
        const Money amount = frmzhifubufen->Amount;
        delete frmzhifubufen;
        frmzhifubufen = nullptr;
        if (confirmed)
            SetPartialPayment(amount, amount == total);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmcgrk::SetPartialPayment(Money amount, bool settlesInFull)
{
    Lblyifu->setText(MoneyText(amount));
    Cmbfkfs->setCurrentIndex(settlesInFull ? 0 : 1);
    Cmbfkfs->setEnabled(false);
}

bool Tfrmcgrk::completeAndSave()
{
    ReopenLines();
    const StockInDocument doc = document();
    if (auto p = StockInSave::Check(doc))
        return showProblem(*p);
    if (MessageBox(QStringLiteral("入库单：") + doc.number + QStringLiteral("，保存后将不能再修改，是否确认？"), kTip,
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return false;
    StockInResult r;
    if (StockInSave::SaveWithMessages(doc, &r)) {
        // Ready for the next document: same date, everything else afresh.
        Lblrkdh->setText(r.nextNumber);
        Lblfkdh->setText(r.nextPaymentNumber);
        Edtbz->clear();
        Cmbfkfs->setEnabled(true);
        Cmbfkfs->setCurrentIndex(0);
        Lblyifu->setText(QStringLiteral("0"));
        fillCombos();
    }
    // After a rollback the lines are still the unsaved lines of the number shown;
    // the grid shows them as the database holds them.
    lines_.open(DM->AQR1, number());
    return true;
}

void Tfrmcgrk::BtnSureClick()
{
    try {
        completeAndSave();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmcgrk::Btngys_addClick() { QuickAddSupplier(Cmbgys); }
void Tfrmcgrk::Btnck_addClick() { QuickAddWarehouse(Cmbshck); }
void Tfrmcgrk::Btnjsr_addClick() { QuickAddStaff(Cmbjsr); }

void Tfrmcgrk::CmbgysExit()
{
    try {
        const QString found = StockInSelection::SupplierByCode(Cmbgys->currentText());
        if (!found.isEmpty())
            Cmbgys->setEditText(found);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmcgrk::DBGridEh1TitleBtnClick(int) {}

bool Tfrmcgrk::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cmbgys && event->type() == QEvent::FocusOut)
        CmbgysExit();
    return QDialog::eventFilter(watched, event);
}

bool Tfrmcgrk::FormCloseQuery()
{
    try {
        return ConfirmDraftOnClose(lines_, number(), DM->AQR1->Active() ? DM->AQR1->RecordCount() : 0,
                                   [this] { return completeAndSave(); });
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
}

void Tfrmcgrk::FormClose()
{
    for (TADOQuery* q : {DM->AQRTemp4, DM->AQRTemp3, DM->AQRTemp, DM->AQR1})
        if (q->Active())
            q->Close();
}

void Tfrmcgrk::done(int r)
{
    if (!FormCloseQuery())
        return;
    FormClose();
    QDialog::done(r);
}
