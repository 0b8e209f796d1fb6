/*
 * The transfer-goods picker, built on the shared stock selection dialog. The constructor declares
 * its texts, candidate kind and chosen-lines columns, and the first grid lists goods of the source
 * warehouse. StockRows and StockSearch supply that grid's SQL, limited to TransferSourceWarehouse.
 * PickRow opens the add dialog for the current row. EditCandidateLine opens the edit dialog for a
 * chosen line. CopyIntoDocument writes the choice into the lines of TransferNumber.
 */
#include "Tfrmdbsp_select.h"
#include "Guarded.h"
#include "MessageService.h"
#include "StockColumns.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "Tfrmdbsp_select_add.h"
#include "Tfrmdbsp_select_edit.h"
#include "TransferSelection.h"
#include "WarehouseGoods.h"
#include "share.h"
#include "yldata.h"

Tfrmdbsp_select* frmdbsp_select = nullptr;

Tfrmdbsp_select::Tfrmdbsp_select(QWidget* parent) : TStockSelectionDialog(parent)
{
    Declaration d;
    d.objectName = "frmdbsp_select";
    d.caption = QStringLiteral("选择调拨商品      (双击第一个表格选取要调拨的商品)");
    d.kind = ScratchCandidates::Transfer;
    d.nothingToPick = QStringLiteral("表格内没有要选择调拨的商品！");
    d.nothingToEdit = QStringLiteral("没有要修改库存调拨明细商品！");
    d.repeatedSerial = QStringLiteral("选择的调拨商品中有重复串号：");
    d.closeQuestion = QStringLiteral("表格内所选调拨商品是否要保存？");
    // These columns belong to the grid of chosen goods; its quantity column shows a total in its
    // footer.
    d.chosenColumns = {StockColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 240),
                       StockColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 120),
                       StockColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60),
                       StockColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45),
                       StockColumn(QStringLiteral("cd"), QStringLiteral("产地"), 70),
                       StockColumn(QStringLiteral("sl"), QStringLiteral("数量"), 60).number().footerSum()};
    // DM->AQRTemp3 is closed when the dialog exits.
    d.closeOnExit = {DM->AQRTemp3};
    declareStock(d);

    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 240);
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 120);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    DBGridEh1->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 70);
    // rksl is the quantity held in the source warehouse, which PickRow checks.
    DBGridEh1->addColumn(QStringLiteral("rksl"), QStringLiteral("库存数量"), 70).number();
    DBGridEh1->addColumn(QStringLiteral("ck"), QStringLiteral("所在仓库"), 100);
    FormShow();
}

BoundSql Tfrmdbsp_select::StockRows(bool onlyInStock)
{
    // onlyInStock is passed through, and the source warehouse is always the transfer's.
    return WarehouseGoods::Rows(TransferSourceWarehouse, onlyInStock, false);
}

std::optional<BoundSql> Tfrmdbsp_select::StockSearch(const QString& name, const QString& model, const QString& colour,
                                                     const QString& origin)
{
    return WarehouseGoods::Search(TransferSourceWarehouse, name, model, colour, origin, false);
}

void Tfrmdbsp_select::PickRow()
{
    const TADOQuery* q = DM->AQRTemp;
    // A refused pick shows its message and opens no dialog.
    if (auto p = TransferSelection::CheckPick(q->FieldByName(QStringLiteral("rksl")).toLongLong())) {
        MessageBox(p->text, p->title, p->flags);
        return;
    }
    // The key is read from the current row of AQRTemp before the add dialog opens.
    const GoodsKey goods{q->FieldByName(QStringLiteral("spmc")).toString(),
                         q->FieldByName(QStringLiteral("xhgg")).toString(),
                         q->FieldByName(QStringLiteral("ys")).toString()};
    // A new add dialog is made for each pick. Once exec returns, or Guarded has caught an error,
    // it is deleted and the global is reset to nullptr.
    frmdbsp_select_add = new Tfrmdbsp_select_add;
    Guarded([&] {
        frmdbsp_select_add->LoadTransferGoods(goods, q->FieldByName(QStringLiteral("dw")).toString(),
                                              q->FieldByName(QStringLiteral("cd")).toString(),
                                              TransferSelection::StockLeft(goods, TransferSourceWarehouse, TransferNumber),
                                              TransferSelection::SerialsInSource(goods, TransferSourceWarehouse));
        frmdbsp_select_add->exec();
    });
    delete frmdbsp_select_add;
    frmdbsp_select_add = nullptr;
}

void Tfrmdbsp_select::EditCandidateLine(const GoodsLine& line)
{
    frmdbsp_select_edit = new Tfrmdbsp_select_edit(false);
    Guarded([&] {
        // Available stock is source stock less what the document already holds for the goods, e.g.
        // 10 in stock and 3 on the transfer leave 7.
        frmdbsp_select_edit->LoadTransferLine(line,
                                              TransferSelection::SourceStock(line.goods, TransferSourceWarehouse) -
                                                  TransferSelection::LineQuantity(line.goods, TransferNumber),
                                              TransferSelection::SerialsInSource(line.goods, TransferSourceWarehouse));
        frmdbsp_select_edit->exec();
    });
    // As in PickRow, the edit dialog is deleted and the global cleared whatever the outcome.
    delete frmdbsp_select_edit;
    frmdbsp_select_edit = nullptr;
}

void Tfrmdbsp_select::CopyIntoDocument()
{
    TransferSelection::CopySelectedLines(TransferNumber, TransferSourceWarehouse);
}
