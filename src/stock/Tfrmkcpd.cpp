/*
 * Runs the goods selection of a stocktaking. The constructor declares the dialog to the
 * stock-selection base with the stocktaking line table and StocktakeNumber, then adds the upper
 * grid's columns and shows the form. StockRows and StockSearch read the goods of
 * StocktakeWarehouse. PickRow opens the count dialog for a new count, and EditCandidateLine opens
 * it for a line to count again. The opener must set StocktakeWarehouse and StocktakeNumber before
 * this dialog is built.
 */
#include "Tfrmkcpd.h"
#include "Guarded.h"
#include "MessageService.h"
#include "StockColumns.h"
#include "Sql.h"
#include "StocktakeCount.h"
#include "StocktakeSave.h"
#include "TextUtil.h"
#include "Tfrmkcpd_pd.h"
#include "WarehouseGoods.h"
#include "share.h"
#include "yldata.h"

Tfrmkcpd* frmkcpd = nullptr;

// Shared by the window and the selection. Book quantity, count, difference and difference amount
// are summed in the footer; cost and amount are shown as money.
QList<TColumnEh> StocktakeLineColumns()
{
    return {StockColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 200),
            StockColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 120),
            StockColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60),
            StockColumn(QStringLiteral("cbj"), QStringLiteral("成本价"), 80).money(),
            StockColumn(QStringLiteral("kcsl"), QStringLiteral("库存数量"), 70).number().footerSum(),
            StockColumn(QStringLiteral("pdsl"), QStringLiteral("盘点数量"), 70).number().footerSum(),
            StockColumn(QStringLiteral("yksl"), QStringLiteral("盈亏数量"), 70).number().footerSum(),
            StockColumn(QStringLiteral("ykje"), QStringLiteral("盈亏金额"), 90).money().footerSum(),
            StockColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45)};
}

Tfrmkcpd::Tfrmkcpd(QWidget* parent) : TStockSelectionDialog(parent)
{
    Declaration d;
    d.objectName = "frmkcpd";
    d.caption = QStringLiteral("选择要盘点的商品        (双击第一个表格选取要盘点的商品)");
    d.okName = "BtnSure";
    d.okCaption = QStringLiteral("选择(&O)");
    d.cancelName = "BtnClose";
    d.nothingToPick = QStringLiteral("表格内没有要选择的盘点商品！");
    d.nothingToEdit = QStringLiteral("没有要修改库存盘点明细商品！");
    d.closeQuestion = QStringLiteral("表格内所选要盘点的商品是否保存？");
    d.nothingChosen = QStringLiteral("还没有选择要盘点的商品，请在第一个表格内双击选取！");
    d.deleteOneQuestion = QStringLiteral("确实要删除当前要盘点的商品？");
    d.deleteAllQuestion = QStringLiteral("确实要删除所有选好的要盘点的商品？");
    d.chosenColumns = StocktakeLineColumns();
    // Stocktaking lines have no serials, so there is no serials view.
    d.viewSerials = false;
    // The chosen lines are the document's own line table, so a count is already a document line.
    d.lineTable = StocktakeSave::Frame().kind().lines;
    d.number = StocktakeNumber;
    d.closeOnExit = {DM->AQRTemp3};
    // declareStock builds the grids and the buttons. Btnok, Btnclose and DBGridEh1 can only be
    // used after this call.
    declareStock(d);
    BtnSure = Btnok;
    BtnClose = Btnclose;

    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 240);
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 120);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    DBGridEh1->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 70);
    // In the upper grid, cbj is labelled as average purchase price and rksl as stock quantity.
    DBGridEh1->addColumn(QStringLiteral("cbj"), QStringLiteral("平均进价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("rksl"), QStringLiteral("库存数量"), 70).number();
    DBGridEh1->addColumn(QStringLiteral("ck"), QStringLiteral("盘点仓库"), 100);
    FormShow();
}

BoundSql Tfrmkcpd::StockRows(bool onlyInStock) { return WarehouseGoods::Rows(StocktakeWarehouse, onlyInStock, true); }

std::optional<BoundSql> Tfrmkcpd::StockSearch(const QString& name, const QString& model, const QString& colour,
                                              const QString& origin)
{
    return WarehouseGoods::Search(StocktakeWarehouse, name, model, colour, origin, true);
}

void Tfrmkcpd::PickRow()
{
    // The picked goods are read from the current row of DM->AQRTemp.
    const TADOQuery* q = DM->AQRTemp;
    StocktakeLine picked;
    picked.goods = {q->FieldByName(QStringLiteral("spmc")).toString(), q->FieldByName(QStringLiteral("xhgg")).toString(),
                    q->FieldByName(QStringLiteral("ys")).toString()};
    picked.dw = q->FieldByName(QStringLiteral("dw")).toString();
    // cbj becomes the cost that the difference amount is worked from, and rksl becomes the book
    // quantity the count is compared with.
    picked.jhj = Money::fromVariant(q->FieldByName(QStringLiteral("cbj")));
    picked.booked = q->FieldByName(QStringLiteral("rksl")).toLongLong();
    // true marks a pick, so the dialog's OK writes a count rather than recounting an existing
    // line.
    frmkcpd_pd = new Tfrmkcpd_pd(true);
    frmkcpd_pd->LoadPick(picked);
    frmkcpd_pd->exec();
    delete frmkcpd_pd;
    frmkcpd_pd = nullptr;
}

void Tfrmkcpd::EditCandidateLine(const GoodsLine& line)
{
    frmkcpd_pd = new Tfrmkcpd_pd(false);
    Guarded([&] {
        // The line is read again from the stored lines by its ID, so the dialog shows the stored
        // count, cost and book quantity.
        frmkcpd_pd->LoadLine(StocktakeCount::Line(StocktakeNumber, line.id));
        frmkcpd_pd->exec();
    });
    delete frmkcpd_pd;
    frmkcpd_pd = nullptr;
}
