/*
 * Implements the sales document window declaratively. The constructor fills a Declaration with
 * captions, the customer, warehouse, handler and type boxes, the focus order, the grid and the
 * datasets to close, then calls declare, and afterwards takes its member pointers from the base.
 * The overrides add the sales behaviour. Picking goods first checks the warehouse and then hands
 * the warehouse and number to the selection dialog. Editing loads a line with its stock row's
 * stock and serials. The checks, save and printout all go through SalesSave, using a fresh
 * snapshot from document() each time.
 */
#include "Tfrmxsck.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Report.h"
#include "SalesSelection.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "Tfrmaddkhxx.h"
#include "Tfrmshoukuanbufen.h"
#include "Tfrmxssp_select.h"
#include "Tfrmxssp_select_edit.h"
#include "ShowHeld.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tfrmxsck* frmxsck = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");

// 新增 beside the customer box: the customer added goes into the box, text and list.
void quickAddCustomer(QComboBox* box)
{
    // The global points at the dialog only while it runs, and the chosen box is handed to it as
    // TargetBox.
    frmaddkhxx = new Tfrmaddkhxx;
    frmaddkhxx->TargetBox = box;
    frmaddkhxx->exec();
    delete frmaddkhxx;
    frmaddkhxx = nullptr;
}
}

Tfrmxsck::Tfrmxsck(QWidget* parent) : TDocumentWindow(parent)
{
    const DocumentKind& k = SalesSave::Frame().kind();
    Declaration d = Declaration::Of(SalesSave::Frame());
    d.objectName = "frmxsck";
    d.caption = QStringLiteral("销售出库");
    d.heading = QStringLiteral("销售出库单");
    d.number.name = "Lblxsdh";
    d.number.caption = QStringLiteral("销售单号：");
    d.dateName = "DTxsrq";
    d.dateCaption = QStringLiteral("销售日期：");

    // The customer list is read in entry order, with a hint and a 新增 button beside it.
    Box customer = Box::Names("Cmbkhmc", QStringLiteral("客户名称："),
                              Sql::InEntryOrder(QStringLiteral("select khmc from khxx")), 3)
                       .withHint(QStringLiteral("输入客户名称的首拼可以快速定位！"))
                       .withQuickAdd("Btnkh_add", QStringLiteral("新增客户名称！"), quickAddCustomer);
    customer.editable = true;
    customer.hintAbove = QStringLiteral("↓输入客户名称的首拼定位");
    // Typing a mnemonic code finds the customer through CustomerByCode.
    customer.lookup = SalesSelection::CustomerByCode;
    customer.listKeptAfterSave = true;
    // The lines are taken from the warehouse's stock: they keep it, and it stays
    // locked while they exist; so does the kind of price they were picked at.
    Box type;
    type.name = "Cmbxslx";
    type.caption = QStringLiteral("销售类型：");
    type.row = 1;
    type.side = 1;
    // Retail must stay first, because OpenSelection passes any index other than 0 as wholesale.
    type.items = {SalesSave::Retail, SalesSave::Wholesale};
    type.lockedWhileLines = true;
    // The warehouse box is kept in step with the saved line column for the warehouse.
    d.boxes = {customer,
               Box::Names("Cmbchck", QStringLiteral("出货仓库："), Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")),
                          3, 1)
                   .keptWithLines(k.savedLineColumn(DocumentField::Warehouse)),
               Box::Names("Cmbjsr", QStringLiteral("经 手 人："), Sql::InEntryOrder(QStringLiteral("select xm from ygxx")), 4),
               type};

    d.modeName = "Cmbfkfs";
    d.modeCaption = QStringLiteral("付款方式：");
    d.modeRow = 1;
    d.modeSide = 0;
    d.partialName = "Btnzhifubufen";
    d.partialCaption = QStringLiteral("部分收款");
    d.partialHint = QStringLiteral("收取客户部分销售款");
    d.partialLabelName = "Lblyishou";
    d.moneyNumber.name = "Lblskdh";
    // Shown when a partial receipt is asked for before any line exists.
    d.noLinesForPartial = QStringLiteral("还没有选择好要销售的商品！");
    d.noteRow = 5;

    d.gridHint = QStringLiteral("双击修改要销售的商品，单击鼠标右键，弹出快捷菜单！");
    d.columns = GoodsColumns(d.priceColumn);
    d.confirmPrefix = QStringLiteral("销售出库单：");
    // The names in both orders must match the object names declared above.
    d.headOrder = {QStringLiteral("Cmbkhmc"), QStringLiteral("Cmbchck"), QStringLiteral("Cmbfkfs"),
                   QStringLiteral("Cmbjsr"), QStringLiteral("Edtbz")};
    d.tailOrder = {QStringLiteral("DTxsrq"), QStringLiteral("Btnkh_add"), QStringLiteral("Cmbxslx"),
                   QStringLiteral("DBGridEh1"), QStringLiteral("Btnzhifubufen")};
    d.closeOnExit = {DM->AQRTemp4, DM->AQRTemp3, DM->AQRTemp};
    // The member pointers below are read from the base only after declare(d).
    declare(d);

    Lblxsdh = NumberLabel;
    DTxsrq = DateEdit;
    Cmbfkfs = ModeBox;
    Btnzhifubufen = PartialButton;
    Edtbz = NoteEdit;
    Cmbkhmc = box(QStringLiteral("Cmbkhmc"));
    Cmbchck = box(QStringLiteral("Cmbchck"));
    Cmbjsr = box(QStringLiteral("Cmbjsr"));
    Cmbxslx = box(QStringLiteral("Cmbxslx"));
    // Found by the object name given in withQuickAdd.
    Btnkh_add = findChild<QPushButton*>(QStringLiteral("Btnkh_add"));
    Lblskdh = MoneyNumberLabel;
    Lblyishou = PartialLabel;
}

void Tfrmxsck::Btnkh_addClick() { quickAddCustomer(Cmbkhmc); }

SalesDocument Tfrmxsck::document() const
{
    // A snapshot of the widgets as they are now; the checks, the save and the printout each call
    // it again.
    SalesDocument d;
    d.number = number();
    d.receiptNumber = moneyNumber();
    d.date = DTxsrq->date();
    d.customer = Cmbkhmc->currentText();
    d.warehouse = Cmbchck->currentText();
    d.handler = Cmbjsr->currentText();
    d.mode = Cmbfkfs->currentText();
    d.type = Cmbxslx->currentText();
    d.partial = partialAmount();
    d.note = Edtbz->text();
    d.operatorName = CurrentOperator;
    return d;
}

void Tfrmxsck::OpenSelection()
{
    // A blank warehouse stops here, before any database access.
    const QString warehouse = TrimBlanks(Cmbchck->currentText());
    if (warehouse.isEmpty()) {
        MessageBox(QStringLiteral("请选择出货仓库！"), kTip, Mb::Ok | Mb::IconInformation);
        Cmbchck->setFocus();
        return;
    }
    const std::optional<bool> stockRows = GuardedValue([&] { return SalesSelection::HasStockRows(warehouse); });
    // A failed check returns without opening the selection.
    if (!stockRows)
        return;
    if (!*stockRows) {
        MessageBox(QStringLiteral("出货仓库“") + warehouse + QStringLiteral("”中没有库存商品！请重新选择仓库。"), kTip,
                   Mb::Ok | Mb::IconInformation);
        Cmbchck->setFocus();
        return;
    }
    // Both hand-offs last until this function returns, which covers the whole exec of the
    // selection dialog.
    const HandOff handedWarehouse(SalesWarehouse, warehouse);
    const HandOff handedNumber(SalesNumber, number());
    // Any type index other than 0, meaning wholesale, opens the selection at wholesale prices.
    frmxssp_select = new Tfrmxssp_select(Cmbxslx->currentIndex() != 0);
    frmxssp_select->exec();
    delete frmxssp_select;
    frmxssp_select = nullptr;
}

void Tfrmxsck::EditLine(const GoodsLine& line)
{
    const HandOff handedNumber(SalesNumber, number());
    // The grid stands on the line: it knows the stock row's supplier.
    const QString supplier = DM->AQR1->FieldByName(SalesSave::Frame().kind().lineSupplier).toString();
    const QString warehouse = TrimBlanks(Cmbchck->currentText());
    frmxssp_select_edit = new Tfrmxssp_select_edit(true);
    // The load and the exec run under Guarded, and the dialog is deleted and the global cleared
    // afterwards either way.
    Guarded([&] {
        frmxssp_select_edit->LoadSalesLine(SalesSelection::FromGoodsLine(line, supplier),
                                           StockTables::WarehouseStock(line.goods, warehouse, supplier),
                                           StockTables::SerialsInStock(line.goods, warehouse, supplier));
        frmxssp_select_edit->exec();
    });
    delete frmxssp_select_edit;
    frmxssp_select_edit = nullptr;
}

TDocumentWindow::SaveOutcome Tfrmxsck::SaveDocument()
{
    SalesResult r;
    // On success, r carries the next proposed document and receipt numbers for the window.
    const bool saved = SalesSave::SaveWithMessages(document(), &r);
    return {saved, r.nextNumber, r.nextReceiptNumber};
}

void Tfrmxsck::FillReport(Report& report, Money total)
{
    for (const auto& [memo, text] : SalesSave::PrintMemos(document(), total))
        report.SetReportMemo(memo, text);
    // The agreement memo is set only when there is agreement text.
    if (const auto agreement = SalesSave::AgreementText())
        report.SetReportMemo(QStringLiteral("Meosellxy"), *agreement);
}

std::optional<Money> Tfrmxsck::AskPartialAmount(Money total, Money current)
{
    // The dialog is given this document's number together with the total and the amount already
    // entered.
    return AskPartialAmountIn(frmshoukuanbufen, new Tfrmshoukuanbufen(number(), total, current));
}
