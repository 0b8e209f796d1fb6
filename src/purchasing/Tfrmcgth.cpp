#include "Tfrmcgth.h"
#include "PurchaseDocumentParts.h"
#include "Clock.h"
#include "DocumentNumbers.h"
#include "EnterKeyNavigator.h"
#include "MessageService.h"
#include "PurchaseReturnPrint.h"
#include "PurchaseReturnSelection.h"
#include "Report.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "Tfrmthsp_select.h"
#include "Tfrmthsp_select_add.h"
#include "Tfrmtuikuanbufen.h"
#include "share.h"
#include "yldata.h"
#include <QAbstractItemModel>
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

Tfrmcgth* frmcgth = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
}
using namespace PurchaseDocumentParts;

Tfrmcgth::Tfrmcgth(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmcgth"));
    setWindowTitle(QStringLiteral("采购退货"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* group = new QGroupBox(this);
    Label1 = Title(group, QStringLiteral("采购退货单"));
    Lblthdh = NumberLabel(group, "Lblthdh");
    DTthrq = DateEdit(group, "DTthrq");
    Cmbtkfs = Combo(group, "Cmbtkfs", false);
    Cmbtkfs->addItems({PayInFull, PayOnAccount});
    Btntuikuanbufen = Button(group, "Btntuikuanbufen", QStringLiteral("部分退款"), QStringLiteral("采购退货供货商部分退款"));
    Edtbz = new QLineEdit(group);
    Edtbz->setObjectName(QStringLiteral("Edtbz"));
    Cmbgys = Combo(group, "Cmbgys", true);
    Cmbthck = Combo(group, "Cmbthck", false);
    Cmbjsr = Combo(group, "Cmbjsr", false);
    Lbltkdh = HiddenLabel(group, "Lbltkdh");
    Lblyitui = HiddenLabel(group, "Lblyitui", QStringLiteral("0"));

    DBGridEh1 = LineGrid(group, QStringLiteral("双击修改要退货的商品！单击鼠标右键，弹出快捷菜单！"), QStringLiteral("dj"));

    BtnAddSP = Button(group, "BtnAddSP", QStringLiteral("添加明细(&A)"));
    BtnEdtSP = Button(group, "BtnEdtSP", QStringLiteral("修改明细(&E)"));
    BtnDeleteSP = Button(group, "BtnDeleteSP", QStringLiteral("删除明细(&D)"));
    BtnPrintSP = Button(group, "BtnPrintSP", QStringLiteral("打印单据(&P)"));
    BtnSure = Button(group, "BtnSure", QStringLiteral("完成(&S)"));
    BtnClose = Button(group, "BtnClose", QStringLiteral("关闭(&C)"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto action = [&](const char* name, const QString& caption, void (Tfrmcgth::*slot)()) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    SubMenu_Add = action("SubMenu_Add", QStringLiteral("添加明细(&A)"), &Tfrmcgth::BtnAddSPClick);
    SubMenu_Edit = action("SubMenu_Edit", QStringLiteral("修改明细(&E)"), &Tfrmcgth::BtnEdtSPClick);
    PopupMenu1->addSeparator();
    SubMenu_Delete = action("SubMenu_Delete", QStringLiteral("删除单个明细(&D)"), &Tfrmcgth::BtnDeleteSPClick);
    SubMenu_DeleteAll = action("SubMenu_DeleteAll", QStringLiteral("删除所有明细"), &Tfrmcgth::SubMenu_DeleteAllClick);
    PopupMenu1->addSeparator();
    SubMenu_Print = action("SubMenu_Print", QStringLiteral("打印单据(&P)"), &Tfrmcgth::BtnPrintSPClick);
    PopupMenu1->addSeparator();
    SubMenu_ViewCh = action("SubMenu_ViewCh", QStringLiteral("查看串号(&C)"), &Tfrmcgth::SubMenu_ViewChClick);
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p)); });

    connect(BtnAddSP, &QPushButton::clicked, this, &Tfrmcgth::BtnAddSPClick);
    connect(BtnEdtSP, &QPushButton::clicked, this, &Tfrmcgth::BtnEdtSPClick);
    connect(BtnDeleteSP, &QPushButton::clicked, this, &Tfrmcgth::BtnDeleteSPClick);
    connect(BtnPrintSP, &QPushButton::clicked, this, &Tfrmcgth::BtnPrintSPClick);
    connect(BtnSure, &QPushButton::clicked, this, &Tfrmcgth::BtnSureClick);
    connect(BtnClose, &QPushButton::clicked, this, &Tfrmcgth::BtnCloseClick);
    connect(Btntuikuanbufen, &QPushButton::clicked, this, &Tfrmcgth::BtntuikuanbufenClick);
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmcgth::BtnEdtSPClick);
    connect(DBGridEh1, &TDBGrid::TitleBtnClick, this, &Tfrmcgth::DBGridEh1TitleBtnClick);
    Cmbgys->installEventFilter(this);
    new EnterKeyNavigator({Cmbgys, Cmbthck, Cmbtkfs, Cmbjsr, Edtbz}, BtnAddSP, this);

    // Layout
    auto* head = new QGridLayout;
    auto label = [&](const QString& t) { return new QLabel(t, group); };
    head->addWidget(label(QStringLiteral("退货单号：")), 0, 0);
    head->addWidget(Lblthdh, 0, 1);
    head->addWidget(label(QStringLiteral("退货日期：")), 0, 3);
    head->addWidget(DTthrq, 0, 4);
    head->addWidget(label(QStringLiteral("↓输入供货商名称的首拼定位")), 1, 1);
    head->addWidget(label(QStringLiteral("供 货 商：")), 2, 0);
    head->addWidget(Cmbgys, 2, 1);
    head->addWidget(label(QStringLiteral("退款方式：")), 2, 3);
    head->addWidget(Cmbtkfs, 2, 4);
    head->addWidget(Btntuikuanbufen, 2, 5);
    head->addWidget(label(QStringLiteral("退货仓库：")), 3, 0);
    head->addWidget(Cmbthck, 3, 1);
    head->addWidget(label(QStringLiteral("经 手 人：")), 3, 3);
    head->addWidget(Cmbjsr, 3, 4);
    head->addWidget(label(QStringLiteral("备　　注：")), 4, 0);
    head->addWidget(Edtbz, 4, 1, 1, 5);
    PurchaseDocumentParts::LayOut(this, group, Label1, head, DBGridEh1,
                                  {BtnAddSP, BtnEdtSP, BtnDeleteSP, BtnPrintSP, BtnSure, BtnClose});
    ChainTabOrder({Cmbgys, Cmbthck, Cmbtkfs, Cmbjsr, Edtbz, BtnAddSP, BtnEdtSP, BtnDeleteSP, BtnPrintSP, BtnSure,
                   BtnClose, DTthrq});

    FormShow();
}

QString Tfrmcgth::number() const { return Lblthdh->text(); }

PurchaseReturnDocument Tfrmcgth::document() const
{
    PurchaseReturnDocument d;
    d.number = Lblthdh->text();
    d.refundNumber = Lbltkdh->text();
    d.date = DTthrq->date();
    d.supplier = Cmbgys->currentText();
    d.warehouse = Cmbthck->currentText();
    d.handler = Cmbjsr->currentText();
    d.mode = Cmbtkfs->currentText();
    d.partial = MoneyValue(Lblyitui->text());
    d.note = Edtbz->text();
    return d;
}

void Tfrmcgth::proposeNumbers()
{
    Lblthdh->setText(NextDocumentNumber(QStringLiteral("TH"), QStringLiteral("thd"), QStringLiteral("thid"),
                                        DTthrq->date()));
    Lbltkdh->setText(NextDocumentNumber(QStringLiteral("TK"), QStringLiteral("ghsytkinfo"), QStringLiteral("tkid"),
                                        DTthrq->date()));
}

void Tfrmcgth::fillCombos()
{
    FillBox(Cmbgys, QStringLiteral("select ghsmc from ghsxx order by rowid"));
    FillBox(Cmbthck, QStringLiteral("select ckmc from ckxx order by rowid"));
    FillBox(Cmbjsr, QStringLiteral("select xm from ygxx order by rowid"));
}

void Tfrmcgth::FormShow()
{
    WaitCursor wait;
    DTthrq->setDate(Clock::today());
    Cmbtkfs->setEnabled(true);
    Cmbtkfs->setCurrentIndex(0);
    Lblyitui->setText(QStringLiteral("0"));
    proposeNumbers();
    fillCombos();
    lines_.open(DM->AQR1, number());
}

void Tfrmcgth::ReopenLines()
{
    const int row = DM->AQR1->RecNo();
    lines_.open(DM->AQR1, number());
    if (row >= 0 && DM->AQR1->RecordCount() > 0)
        DM->AQR1->setRecNo(std::min(row, DM->AQR1->RecordCount() - 1));
}

void Tfrmcgth::BtnAddSPClick()
{
    const QString supplier = TrimBlanks(Cmbgys->currentText());
    if (supplier.isEmpty()) {
        MessageBox(QStringLiteral("请选择供货商！"), kTip, Mb::Ok | Mb::IconInformation);
        Cmbgys->setFocus();
        return;
    }
    const QString warehouse = TrimBlanks(Cmbthck->currentText());
    if (warehouse.isEmpty()) {
        MessageBox(QStringLiteral("请选择退货仓库！"), kTip, Mb::Ok | Mb::IconInformation);
        Cmbthck->setFocus();
        return;
    }
    try {
        if (!PurchaseReturnSelection::HasSupplierGoods(supplier, warehouse)) {
            MessageBox(QStringLiteral("选中的仓库中找不到对应供货商的商品！请重新选择。"), kTip,
                       Mb::Ok | Mb::IconInformation);
            Cmbgys->setFocus();
            return;
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    PurchaseReturnWarehouse = warehouse;
    PurchaseReturnSupplier = supplier;
    PurchaseReturnNumber = number();
    frmthsp_select = new Tfrmthsp_select;
    frmthsp_select->exec();
    delete frmthsp_select;
    frmthsp_select = nullptr;
    ReopenLines();
    if (DM->AQR1->RecordCount() > 0) {
        Cmbgys->setEnabled(false);
        Cmbthck->setEnabled(false);
    }
}

void Tfrmcgth::BtnEdtSPClick()
{
    TADOQuery* q = DM->AQR1;
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(QStringLiteral("没有要修改的商品明细信息！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    PurchaseReturnLine line;
    line.id = q->FieldByName(QStringLiteral("ID")).toLongLong();
    line.goods = {q->FieldByName(QStringLiteral("spmc")).toString(), q->FieldByName(QStringLiteral("xhgg")).toString(),
                  q->FieldByName(QStringLiteral("ys")).toString()};
    line.dw = q->FieldByName(QStringLiteral("dw")).toString();
    line.cd = q->FieldByName(QStringLiteral("cd")).toString();
    line.jhj = Money::fromVariant(q->FieldByName(QStringLiteral("dj")));
    line.sl = q->FieldByName(QStringLiteral("sl")).toLongLong();
    line.ch = q->FieldByName(QStringLiteral("ch")).toString();
    ReturnLineFromDocument = true;
    PurchaseReturnNumber = number();
    const QString supplier = TrimBlanks(Cmbgys->currentText());
    const QString warehouse = TrimBlanks(Cmbthck->currentText());
    frmthsp_select_edit = new Tfrmthsp_select_edit;
    try {
        frmthsp_select_edit->LoadLine(line, PurchaseReturnSelection::SupplierStock(line.goods, supplier, warehouse),
                                      PurchaseReturnSelection::SerialsInStock(line.goods, warehouse, supplier));
        frmthsp_select_edit->exec();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    delete frmthsp_select_edit;
    frmthsp_select_edit = nullptr;
    ReopenLines();
}

void Tfrmcgth::BtnDeleteSPClick()
{
    TADOQuery* q = DM->AQR1;
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(QStringLiteral("表格内没有要删除的明细商品！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    if (MessageBox(QStringLiteral("确实要删除当前明细商品？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    try {
        PurchaseReturnSelection::DeleteDocumentLine(number(), q->FieldByName(QStringLiteral("ID")).toLongLong());
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    ReopenLines();
    afterLinesRemoved();
}

void Tfrmcgth::SubMenu_DeleteAllClick()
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

void Tfrmcgth::afterLinesRemoved()
{
    // With the last line gone the document starts afresh: another supplier or
    // warehouse may be chosen, and a partial refund has nothing left to settle.
    if (DM->AQR1->RecordCount() > 0)
        return;
    Cmbgys->setEnabled(true);
    Cmbthck->setEnabled(true);
    Cmbtkfs->setEnabled(true);
    Cmbtkfs->setCurrentIndex(0);
    Lblyitui->setText(QStringLiteral("0"));
}

void Tfrmcgth::SubMenu_ViewChClick() { ShowSerialList(DM->AQR1); }

bool Tfrmcgth::showProblem(const StockInProblem& p)
{
    MessageBox(p.text, p.title, p.flags);
    if (!p.focus.isEmpty())
        if (auto* w = findChild<QWidget*>(p.focus))
            w->setFocus();
    if (p.reopenPartialPayment)
        BtntuikuanbufenClick();
    return false;
}

void Tfrmcgth::BtnPrintSPClick()
{
    try {
        ReopenLines();
        const PurchaseReturnDocument doc = document();
        if (auto p = PurchaseReturnPrint::Check(doc)) {
            showProblem(*p);
            return;
        }
        Report rep(QStringLiteral("cgth"));
        PurchaseReturnPrint::FillReport(rep, doc, lines_.total(number()));
        rep.setLines(DM->AQR1);
        rep.preview(this);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmcgth::BtntuikuanbufenClick()
{
    try {
        if (lines_.count(number()) < 1) {
            MessageBox(QStringLiteral("还没有选择好要退货的商品！"), kTip, Mb::Ok | Mb::IconInformation);
            return;
        }
        const Money total = lines_.total(number());
        frmtuikuanbufen = new Tfrmtuikuanbufen(number(), total, MoneyValue(Lblyitui->text()));
        frmtuikuanbufen->exec();
        const bool confirmed = frmtuikuanbufen->Confirmed;
        const Money amount = frmtuikuanbufen->Amount;
        delete frmtuikuanbufen;
        frmtuikuanbufen = nullptr;
        if (confirmed)
            SetPartialRefund(amount, amount == total);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmcgth::SetPartialRefund(Money amount, bool settlesInFull)
{
    Lblyitui->setText(MoneyText(amount));
    Cmbtkfs->setCurrentIndex(settlesInFull ? 0 : 1);
    Cmbtkfs->setEnabled(false);
}

bool Tfrmcgth::completeAndSave()
{
    ReopenLines();
    const PurchaseReturnDocument doc = document();
    if (auto p = PurchaseReturnSave::Check(doc))
        return showProblem(*p);
    if (MessageBox(QStringLiteral("采购退货单：") + doc.number + QStringLiteral("，保存后将不能再修改，是否确认？"), kTip,
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return false;
    PurchaseReturnResult r;
    if (PurchaseReturnSave::SaveWithMessages(doc, &r)) {
        // Ready for the next document: same date, everything else afresh.
        Lblthdh->setText(r.nextNumber);
        Lbltkdh->setText(r.nextRefundNumber);
        Edtbz->clear();
        Cmbgys->setEnabled(true);
        Cmbthck->setEnabled(true);
        Cmbtkfs->setEnabled(true);
        Cmbtkfs->setCurrentIndex(0);
        Lblyitui->setText(QStringLiteral("0"));
        fillCombos();
    }
    // After a rollback the lines are still the unsaved lines of the number shown;
    // the grid shows them as the database holds them.
    lines_.open(DM->AQR1, number());
    return true;
}

void Tfrmcgth::BtnSureClick()
{
    try {
        completeAndSave();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmcgth::CmbgysExit()
{
    try {
        const QString found = StockInSelection::SupplierByCode(Cmbgys->currentText());
        if (!found.isEmpty())
            Cmbgys->setEditText(found);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmcgth::DBGridEh1TitleBtnClick(int) {}

bool Tfrmcgth::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cmbgys && event->type() == QEvent::FocusOut)
        CmbgysExit();
    return QDialog::eventFilter(watched, event);
}

bool Tfrmcgth::FormCloseQuery()
{
    try {
        return ConfirmDraftOnClose(lines_, number(), DM->AQR1->Active() ? DM->AQR1->RecordCount() : 0,
                                   [this] { return completeAndSave(); });
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
}

void Tfrmcgth::FormClose()
{
    for (TADOQuery* q : {DM->AQRTemp, DM->AQR1, DM->AQRTemp3, DM->AQRTemp4})
        if (q->Active())
            q->Close();
}

void Tfrmcgth::done(int r)
{
    if (!FormCloseQuery())
        return;
    FormClose();
    QDialog::done(r);
}
