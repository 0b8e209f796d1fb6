/*
 * Builds the purchase-return window on the shared document window. The constructor fills a
 * Declaration from PurchaseReturnSave's frame, hands it to declare(), then picks up by name the
 * widgets that declare() created. document() reads those widgets into a PurchaseReturnDocument,
 * and the completion check, the save and the printout all take that document. OpenSelection and
 * EditLine open the goods selection and line-edit dialogs, passing the supplier, warehouse and
 * number through HandOff values that live for the call. SaveDocument returns the saved flag with
 * the next proposed numbers, and AskPartialAmount opens the partial-refund dialog.
 */
#include "Tfrmcgth.h"
#include "Guarded.h"
#include "MessageService.h"
#include "PurchaseDocumentBoxes.h"
#include "PurchaseReturnSelection.h"
#include "Sql.h"
#include "TextUtil.h"
#include "Tfrmthsp_select.h"
#include "Tfrmthsp_select_edit.h"
#include "Tfrmtuikuanbufen.h"
#include "ShowHeld.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLabel>

Tfrmcgth* frmcgth = nullptr;

namespace {
// Caption of each information message box in this file.
const QString kTip = QStringLiteral("提示");
}

Tfrmcgth::Tfrmcgth(QWidget* parent) : TDocumentWindow(parent)
{
    // The frame's kind gives the saved line columns that the supplier and warehouse boxes are kept
    // with.
    const DocumentKind& k = PurchaseReturnSave::Frame().kind();
    Declaration d = Declaration::Of(PurchaseReturnSave::Frame());
    d.objectName = "frmcgth";
    d.caption = QStringLiteral("采购退货");
    d.heading = QStringLiteral("采购退货单");
    d.number.name = "Lblthdh";
    d.number.caption = QStringLiteral("退货单号：");
    d.dateName = "DTthrq";
    d.dateCaption = QStringLiteral("退货日期：");

    // The goods go back to the supplier they came from, out of the warehouse they
    // lie in: both are kept with the lines and locked while lines exist.
    using namespace PurchaseDocumentBoxes;
    d.boxes = {Supplier().keptWithLines(k.savedLineColumn(DocumentField::Partner)),
               Warehouse("Cmbthck", QStringLiteral("退货仓库：")).keptWithLines(k.savedLineColumn(DocumentField::Warehouse)),
               Handler()};

    d.modeName = "Cmbtkfs";
    d.modeCaption = QStringLiteral("退款方式：");
    d.modeRow = 2;
    d.partialName = "Btntuikuanbufen";
    d.partialCaption = QStringLiteral("部分退款");
    d.partialHint = QStringLiteral("采购退货供货商部分退款");
    d.partialLabelName = "Lblyitui";
    d.moneyNumber.name = "Lbltkdh";
    d.noLinesForPartial = QStringLiteral("还没有选择好要退货的商品！");
    d.noteRow = 4;

    d.gridHint = QStringLiteral("双击修改要退货的商品！单击鼠标右键，弹出快捷菜单！");
    // GoodsColumns takes the price column already set on d by Declaration::Of, so this assignment
    // must come after d is built from the frame.
    d.columns = GoodsColumns(d.priceColumn);
    d.confirmPrefix = QStringLiteral("采购退货单：");
    // These object names are the same ones looked up below through box(), ModeBox and NoteEdit.
    d.headOrder = {QStringLiteral("Cmbgys"), QStringLiteral("Cmbthck"), QStringLiteral("Cmbtkfs"),
                   QStringLiteral("Cmbjsr"), QStringLiteral("Edtbz")};
    d.closeOnExit = {DM->AQRTemp, DM->AQRTemp3, DM->AQRTemp4};
    declare(d);

    // These widgets exist only after declare(d) has run, so every assignment here must follow it;
    // box() finds each combo by the object name given in the declaration.
    Lblthdh = NumberLabel;
    DTthrq = DateEdit;
    Cmbtkfs = ModeBox;
    Btntuikuanbufen = PartialButton;
    Edtbz = NoteEdit;
    Cmbgys = box(QStringLiteral("Cmbgys"));
    Cmbthck = box(QStringLiteral("Cmbthck"));
    Cmbjsr = box(QStringLiteral("Cmbjsr"));
    Lbltkdh = MoneyNumberLabel;
    Lblyitui = PartialLabel;
}

// Nothing is cached: each call reads the widgets as they are now, so the check, the save and the
// printout all see the latest entries. The operator comes from the global CurrentOperator, not
// from a widget.
PurchaseReturnDocument Tfrmcgth::document() const
{
    PurchaseReturnDocument d;
    d.number = number();
    d.refundNumber = moneyNumber();
    d.date = DTthrq->date();
    d.supplier = Cmbgys->currentText();
    d.warehouse = Cmbthck->currentText();
    d.handler = Cmbjsr->currentText();
    d.mode = Cmbtkfs->currentText();
    d.partial = partialAmount();
    d.note = Edtbz->text();
    d.operatorName = CurrentOperator;
    return d;
}

void Tfrmcgth::OpenSelection()
{
    // Both names are trimmed before use, so a box holding only blanks counts as empty and the
    // focus goes back to it.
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
    // An empty optional from GuardedValue ends the call here without any message of this method's
    // own; false means the warehouse holds nothing from this supplier.
    const std::optional<bool> supplierGoods =
        GuardedValue([&] { return PurchaseReturnSelection::HasSupplierGoods(supplier, warehouse); });
    if (!supplierGoods)
        return;
    if (!*supplierGoods) {
        MessageBox(QStringLiteral("选中的仓库中找不到对应供货商的商品！请重新选择。"), kTip,
                   Mb::Ok | Mb::IconInformation);
        Cmbgys->setFocus();
        return;
    }
    // The three HandOff objects live until the function returns, so they cover the whole exec of
    // the selection dialog that reads them.
    const HandOff handedWarehouse(PurchaseReturnWarehouse, warehouse);
    const HandOff handedSupplier(PurchaseReturnSupplier, supplier);
    const HandOff handedNumber(PurchaseReturnNumber, number());
    // The global frmthsp_select points at the dialog only while it runs; afterwards it is deleted
    // and reset to nullptr.
    frmthsp_select = new Tfrmthsp_select;
    frmthsp_select->exec();
    delete frmthsp_select;
    frmthsp_select = nullptr;
}

void Tfrmcgth::EditLine(const GoodsLine& line)
{
    const HandOff handedNumber(PurchaseReturnNumber, number());
    const QString supplier = TrimBlanks(Cmbgys->currentText());
    const QString warehouse = TrimBlanks(Cmbthck->currentText());
    // The supplier and warehouse are passed in different orders to SupplierStock and
    // SerialsInStock, so any change to either query must keep its own argument order.
    frmthsp_select_edit = new Tfrmthsp_select_edit(true);
    Guarded([&] {
        frmthsp_select_edit->LoadLine(StockInSelection::FromGoodsLine(line),
                                      PurchaseReturnSelection::SupplierStock(line.goods, supplier, warehouse),
                                      PurchaseReturnSelection::SerialsInStock(line.goods, warehouse, supplier));
        frmthsp_select_edit->exec();
    });
    // The dialog is deleted once Guarded returns, and the global is cleared.
    delete frmthsp_select_edit;
    frmthsp_select_edit = nullptr;
}

TDocumentWindow::SaveOutcome Tfrmcgth::SaveDocument()
{
    PurchaseReturnResult r;
    // SaveWithMessages shows its own messages; r supplies the next return and refund numbers,
    // which go back to the window together with the saved flag.
    const bool saved = PurchaseReturnSave::SaveWithMessages(document(), &r);
    return {saved, r.nextNumber, r.nextRefundNumber};
}

std::optional<Money> Tfrmcgth::AskPartialAmount(Money total, Money current)
{
    // A new dialog, given the proposed return number, the document total and the amount set now,
    // is handed to AskPartialAmountIn along with the global frmtuikuanbufen.
    return AskPartialAmountIn(frmtuikuanbufen, new Tfrmtuikuanbufen(number(), total, current));
}
