/*
 * The purchase stock-in window. It declares its header boxes, payment fields, line table and
 * printout to the TDocumentWindow base, then keeps pointers to the widgets the base built. Lines
 * are added through the goods selection, the line dialog or the new-goods dialog. Each dialog runs
 * modally while handedNumber holds the window's proposed number in StockInNumber, where the
 * dialogs read it. Checks, save and printout all work from the snapshot that document() takes of
 * the widgets.
 */
#include "Tfrmcgrk.h"
#include "PurchaseDocumentBoxes.h"
#include "Rights.h"
#include "StockInQuickAdd.h"
#include "StockInSelection.h"
#include "Tfrmcgrk_new_add.h"
#include "Tfrmrksp_select.h"
#include "Tfrmrksp_select_add.h"
#include "Tfrmzhifubufen.h"
#include "ShowHeld.h"
#include "share.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

Tfrmcgrk* frmcgrk = nullptr;

Tfrmcgrk::Tfrmcgrk(QWidget* parent) : TDocumentWindow(parent)
{
    Declaration d;
    d.objectName = "frmcgrk";
    d.caption = QStringLiteral("采购入库");
    d.heading = QStringLiteral("采购入库单");
    d.number = {"Lblrkdh", QStringLiteral("入库单号："), QStringLiteral("RK"), QStringLiteral("rkd"),
                QStringLiteral("rkid")};
    d.dateName = "DTrkrq";
    d.dateCaption = QStringLiteral("入库日期：");

    using namespace PurchaseDocumentBoxes;
    // Each box is paired with a quick-add button whose name the constructor later finds with
    // findChild; the order here is the boxes' order on the form.
    d.boxes = {Supplier().withQuickAdd("Btngys_add", QStringLiteral("新增供货商资料"), QuickAddSupplier),
               Warehouse("Cmbshck", QStringLiteral("收货仓库："))
                   .withHint(QStringLiteral("输入仓库首拼定位仓库"))
                   .withQuickAdd("Btnck_add", QStringLiteral("新增收货仓库资料"), QuickAddWarehouse),
               Handler()
                   .withHint(QStringLiteral("输入员工首拼定位员工"))
                   .withQuickAdd("Btnjsr_add", QStringLiteral("新增经手人员工资料"), QuickAddStaff)};

    d.modeName = "Cmbfkfs";
    d.modeCaption = QStringLiteral("付款方式：");
    d.modeRow = 2;
    d.partialName = "Btnzhifubufen";
    d.partialCaption = QStringLiteral("部分支付");
    d.partialHint = QStringLiteral("采购入库部分支付货款");
    d.partialLabelName = "Lblyifu";
    d.moneyNumber = {"Lblfkdh", {}, QStringLiteral("FK"), QStringLiteral("ghsyfkinfo"), QStringLiteral("fkid")};
    d.noLinesForPartial = QStringLiteral("还没有选择好要入库的商品！");
    d.noteRow = 4;

    d.lineTable = QStringLiteral("rkinfo");
    d.priceColumn = QStringLiteral("jhj");
    d.gridHint = QStringLiteral("双击修改商品，单击鼠标右键，弹出快捷菜单！");
    d.columns = GoodsColumns(d.priceColumn);
    // The extra "new goods" button and menu action both run BtnAddNewClick.
    d.extras = {Extra{"BtnAddNew", "SubMenu_AddNew", QStringLiteral("新商品(&N)"), [this] { BtnAddNewClick(); }}};
    d.confirmPrefix = QStringLiteral("入库单：");
    d.reportTemplate = QStringLiteral("cgrk");
    // Object names of the header widgets, in the order the base is given for the header.
    d.headOrder = {QStringLiteral("Cmbgys"), QStringLiteral("Cmbshck"), QStringLiteral("Cmbfkfs"),
                   QStringLiteral("Cmbjsr"), QStringLiteral("Edtbz")};
    d.closeOnExit = {DM->AQRTemp4, DM->AQRTemp3, DM->AQRTemp};
    declare(d);

    // These members are taken only after declare(d), from what the base exposes or by the object
    // names declared above, so a renamed name in the declaration leaves the matching pointer null.
    Lblrkdh = NumberLabel;
    DTrkrq = DateEdit;
    Cmbfkfs = ModeBox;
    Btnzhifubufen = PartialButton;
    Edtbz = NoteEdit;
    Cmbgys = box(QStringLiteral("Cmbgys"));
    Cmbshck = box(QStringLiteral("Cmbshck"));
    Cmbjsr = box(QStringLiteral("Cmbjsr"));
    Btngys_add = findChild<QPushButton*>(QStringLiteral("Btngys_add"));
    Btnck_add = findChild<QPushButton*>(QStringLiteral("Btnck_add"));
    Btnjsr_add = findChild<QPushButton*>(QStringLiteral("Btnjsr_add"));
    Lblfkdh = MoneyNumberLabel;
    Lblyifu = PartialLabel;
    BtnAddNew = findChild<QPushButton*>(QStringLiteral("BtnAddNew"));
    SubMenu_AddNew = findChild<QAction*>(QStringLiteral("SubMenu_AddNew"));
}

void Tfrmcgrk::Btngys_addClick() { QuickAddSupplier(Cmbgys); }
void Tfrmcgrk::Btnck_addClick() { QuickAddWarehouse(Cmbshck); }
void Tfrmcgrk::Btnjsr_addClick() { QuickAddStaff(Cmbjsr); }

StockInDocument Tfrmcgrk::document() const
{
    StockInDocument d;
    // Reads every header widget at call time; the checks, the save and the printout each call it
    // again, so they see the values as they are at that moment.
    d.number = number();
    d.paymentNumber = moneyNumber();
    d.date = DTrkrq->date();
    d.supplier = Cmbgys->currentText();
    d.warehouse = Cmbshck->currentText();
    d.handler = Cmbjsr->currentText();
    d.mode = Cmbfkfs->currentText();
    d.partial = partialAmount();
    d.note = Edtbz->text();
    d.lineOrder = gridOrder();
    d.operatorName = CurrentOperator;
    return d;
}

void Tfrmcgrk::OpenSelection()
{
    // handedNumber lives to the end of the method, so it spans the whole modal exec().
    const HandOff handedNumber(StockInNumber, number());
    // The global pointer is set only while the dialog runs and is reset after delete, so other
    // code sees it only while the dialog is open.
    frmrksp_select = new Tfrmrksp_select;
    frmrksp_select->exec();
    delete frmrksp_select;
    frmrksp_select = nullptr;
}

void Tfrmcgrk::EditLine(const GoodsLine& line)
{
    const HandOff handedNumber(StockInNumber, number());
    frmrksp_select_add = new Tfrmrksp_select_add(Tfrmrksp_select_add::Mode::Document);
    // Document mode makes the line dialog edit this existing line instead of adding a candidate.
    frmrksp_select_add->LoadLine(StockInSelection::FromGoodsLine(line));
    frmrksp_select_add->exec();
    delete frmrksp_select_add;
    frmrksp_select_add = nullptr;
}

void Tfrmcgrk::BtnAddNewClick()
{
    // Without the cgtl_cgrk_addnew right nothing opens.
    if (!CheckOperatorRight(QStringLiteral("cgtl_cgrk_addnew")))
        return;
    const HandOff handedNumber(StockInNumber, number());
    frmcgrk_new_add = new Tfrmcgrk_new_add;
    frmcgrk_new_add->exec();
    delete frmcgrk_new_add;
    frmcgrk_new_add = nullptr;
    // Reloads the grid so any line the new-goods dialog saved appears.
    ReopenLines();
}

TDocumentWindow::SaveOutcome Tfrmcgrk::SaveDocument()
{
    StockInResult r;
    const bool saved = StockInSave::SaveWithMessages(document(), &r);
    // Saved or not, the base gets the next document and payment numbers that the save reported.
    return {saved, r.nextNumber, r.nextPaymentNumber};
}

std::optional<Money> Tfrmcgrk::AskPartialAmount(Money total, Money current)
{
    return AskPartialAmountIn(frmzhifubufen, new Tfrmzhifubufen(QStringLiteral("采购入库--向供货商支付部分款"),
                                                                number(), total, current));
}
