/*
 * Fills the stock selection dialog for purchase returns. The declaration sets the caption, the
 * messages and the kind of scratch candidates. The overrides route every stock query, pick, edit
 * and copy through PurchaseReturnSelection, scoped by the globals PurchaseReturnSupplier,
 * PurchaseReturnWarehouse and PurchaseReturnNumber. Picking a row or editing a candidate creates a
 * modal line dialog in a global pointer and runs it inside Guarded. The dialog is then deleted and
 * the pointer reset.
 */
#include "Tfrmthsp_select.h"
#include "Guarded.h"
#include "MessageService.h"
#include "PurchaseReturnSelection.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmthsp_select_add.h"
#include "Tfrmthsp_select_edit.h"
#include "share.h"
#include "yldata.h"

Tfrmthsp_select* frmthsp_select = nullptr;

Tfrmthsp_select::Tfrmthsp_select(QWidget* parent) : TStockSelectionDialog(parent)
{
    Declaration d;
    d.objectName = "frmthsp_select";
    d.caption = QStringLiteral("选择退货商品      (双击第一个表格选取要退货的商品)");
    d.kind = ScratchCandidates::PurchaseReturn;
    d.priceCaption = QStringLiteral("单价");
    d.nothingToEdit = QStringLiteral("没有要修改退货明细商品！");
    d.repeatedSerial = QStringLiteral("选择的退货商品中有重复串号：");
    d.closeOnExit = {DM->AQRTemp3};
    declareStock(d);

    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 120);
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 55);
    DBGridEh1->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    DBGridEh1->addColumn(QStringLiteral("rksl"), QStringLiteral("库存数量"), 65).number();
    DBGridEh1->addColumn(QStringLiteral("cbj"), QStringLiteral("平均进价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("zjjhrq"), QStringLiteral("最近进货日期"), 90);
    FormShow();
}

BoundSql Tfrmthsp_select::StockRows(bool onlyInStock)
{
    return PurchaseReturnSelection::GoodsList(PurchaseReturnSupplier, PurchaseReturnWarehouse, onlyInStock);
}

std::optional<BoundSql> Tfrmthsp_select::StockSearch(const QString& name, const QString& model, const QString& colour,
                                                     const QString& origin)
{
    return PurchaseReturnSelection::GoodsSearch(name, model, colour, origin, PurchaseReturnSupplier,
                                                PurchaseReturnWarehouse);
}

void Tfrmthsp_select::PickRow()
{
    const TADOQuery* q = DM->AQRTemp;
    // The row's stock quantity rksl is checked first; when CheckPick returns a message, it is
    // shown and no line dialog opens.
    if (auto p = PurchaseReturnSelection::CheckPick(q->FieldByName(QStringLiteral("rksl")).toLongLong())) {
        MessageBox(p->text, p->title, p->flags);
        return;
    }
    const GoodsKey goods{q->FieldByName(QStringLiteral("spmc")).toString(),
                         q->FieldByName(QStringLiteral("xhgg")).toString(),
                         q->FieldByName(QStringLiteral("ys")).toString()};
    // The global pointer holds the dialog only while it runs; it is deleted and set back to
    // nullptr right after, so no stale dialog is left behind.
    frmthsp_select_add = new Tfrmthsp_select_add;
    Guarded([&] {
        // The row's average cost cbj becomes the preset price. The stock left is reckoned for this
        // supplier, warehouse and document, and the serials offered are those in stock for the
        // warehouse and supplier.
        frmthsp_select_add->LoadGoods(
            goods, q->FieldByName(QStringLiteral("dw")).toString(), q->FieldByName(QStringLiteral("cd")).toString(),
            Money::fromVariant(q->FieldByName(QStringLiteral("cbj"))),
            PurchaseReturnSelection::StockLeft(goods, PurchaseReturnSupplier, PurchaseReturnWarehouse,
                                               PurchaseReturnNumber),
            PurchaseReturnSelection::SerialsInStock(goods, PurchaseReturnWarehouse, PurchaseReturnSupplier));
        frmthsp_select_add->exec();
    });
    delete frmthsp_select_add;
    frmthsp_select_add = nullptr;
}

void Tfrmthsp_select::EditCandidateLine(const GoodsLine& line)
{
    // false: the line being edited is a candidate of the selection, not a line of the document
    // window.
    frmthsp_select_edit = new Tfrmthsp_select_edit(false);
    Guarded([&] {
        // The quantity the line may reach is what the supplier has in the warehouse less what the
        // document already returns; e.g. stock 10 with 3 already on the document gives a limit of
        // 7.
        const qint64 limit =
            PurchaseReturnSelection::SupplierStock(line.goods, PurchaseReturnSupplier, PurchaseReturnWarehouse) -
            PurchaseReturnSelection::DocumentQuantity(line.goods, PurchaseReturnNumber);
        frmthsp_select_edit->LoadLine(
            StockInSelection::FromGoodsLine(line), limit,
            PurchaseReturnSelection::SerialsInStock(line.goods, PurchaseReturnWarehouse, PurchaseReturnSupplier));
        frmthsp_select_edit->exec();
    });
    delete frmthsp_select_edit;
    frmthsp_select_edit = nullptr;
}

void Tfrmthsp_select::CopyIntoDocument()
{
    // Passing the supplier and warehouse along is what lets the copied lines keep them on the
    // document PurchaseReturnNumber.
    PurchaseReturnSelection::CopySelectedLines(PurchaseReturnNumber, PurchaseReturnSupplier, PurchaseReturnWarehouse);
}
