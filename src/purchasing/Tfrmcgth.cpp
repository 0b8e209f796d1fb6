#include "Tfrmcgth.h"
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
const QString kTip = QStringLiteral("提示");
}

Tfrmcgth::Tfrmcgth(QWidget* parent) : TDocumentWindow(parent)
{
    Declaration d;
    d.objectName = "frmcgth";
    d.caption = QStringLiteral("采购退货");
    d.heading = QStringLiteral("采购退货单");
    d.number = {"Lblthdh", QStringLiteral("退货单号："), QStringLiteral("TH"), QStringLiteral("thd"),
                QStringLiteral("thid")};
    d.dateName = "DTthrq";
    d.dateCaption = QStringLiteral("退货日期：");

    // The goods go back to the supplier they came from, out of the warehouse they
    // lie in: both are kept with the lines and locked while lines exist.
    using namespace PurchaseDocumentBoxes;
    d.boxes = {Supplier().keptWithLines(QStringLiteral("ghs")),
               Warehouse("Cmbthck", QStringLiteral("退货仓库：")).keptWithLines(QStringLiteral("ck")), Handler()};

    d.modeName = "Cmbtkfs";
    d.modeCaption = QStringLiteral("退款方式：");
    d.modeRow = 2;
    d.partialName = "Btntuikuanbufen";
    d.partialCaption = QStringLiteral("部分退款");
    d.partialHint = QStringLiteral("采购退货供货商部分退款");
    d.partialLabelName = "Lblyitui";
    d.moneyNumber = {"Lbltkdh", {}, QStringLiteral("TK"), QStringLiteral("ghsytkinfo"), QStringLiteral("tkid")};
    d.noLinesForPartial = QStringLiteral("还没有选择好要退货的商品！");
    d.noteRow = 4;

    d.lineTable = QStringLiteral("thinfo");
    d.priceColumn = QStringLiteral("dj");
    d.gridHint = QStringLiteral("双击修改要退货的商品！单击鼠标右键，弹出快捷菜单！");
    d.columns = GoodsColumns(d.priceColumn);
    d.confirmPrefix = QStringLiteral("采购退货单：");
    d.reportTemplate = QStringLiteral("cgth");
    d.headOrder = {QStringLiteral("Cmbgys"), QStringLiteral("Cmbthck"), QStringLiteral("Cmbtkfs"),
                   QStringLiteral("Cmbjsr"), QStringLiteral("Edtbz")};
    d.closeOnExit = {DM->AQRTemp, DM->AQRTemp3, DM->AQRTemp4};
    declare(d);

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
    const HandOff handedWarehouse(PurchaseReturnWarehouse, warehouse);
    const HandOff handedSupplier(PurchaseReturnSupplier, supplier);
    const HandOff handedNumber(PurchaseReturnNumber, number());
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
    frmthsp_select_edit = new Tfrmthsp_select_edit(true);
    try {
        frmthsp_select_edit->LoadLine(StockInSelection::FromGoodsLine(line),
                                      PurchaseReturnSelection::SupplierStock(line.goods, supplier, warehouse),
                                      PurchaseReturnSelection::SerialsInStock(line.goods, warehouse, supplier));
        frmthsp_select_edit->exec();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
    delete frmthsp_select_edit;
    frmthsp_select_edit = nullptr;
}

TDocumentWindow::SaveOutcome Tfrmcgth::SaveDocument()
{
    PurchaseReturnResult r;
    const bool saved = PurchaseReturnSave::SaveWithMessages(document(), &r);
    return {saved, r.nextNumber, r.nextRefundNumber};
}

std::optional<Money> Tfrmcgth::AskPartialAmount(Money total, Money current)
{
    return AskPartialAmountIn(frmtuikuanbufen, new Tfrmtuikuanbufen(number(), total, current));
}
