/*
 * Specialises the stock selection dialog for sales out of warehouse SalesWarehouse into document
 * SalesNumber. Its overrides supply the stock list and the search for the upper grid, react to a
 * picked stock row or candidate, and copy candidates into the document, handing each job to
 * SalesSelection and StockTables. PickRow and EditCandidateLine each run the add or edit line
 * dialog modally through its global pointer and set that pointer back to null once the dialog is
 * deleted. wholesale_ only decides which preset price a new line proposes.
 */
#include "Tfrmxssp_select.h"
#include "Guarded.h"
#include "MessageService.h"
#include "MonthsDelegate.h"
#include "SalesSelection.h"
#include "Sql.h"
#include "StockTables.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmxssp_select_add.h"
#include "Tfrmxssp_select_edit.h"
#include "share.h"
#include "yldata.h"
#include <QLabel>

Tfrmxssp_select* frmxssp_select = nullptr;

Tfrmxssp_select::Tfrmxssp_select(bool wholesale, QWidget* parent)
    : TStockSelectionDialog(parent), wholesale_(wholesale)
{
    Declaration d;
    d.objectName = "frmxssp_select";
    d.caption = QStringLiteral("选择销售商品   (双击第一个表格选取要销售的商品)");
    d.kind = ScratchCandidates::Sales;
    d.priceCaption = QStringLiteral("单价");
    d.nothingToEdit = QStringLiteral("没有要修改销售明细商品！");
    d.repeatedSerial = QStringLiteral("选择的销售商品中有重复串号：");
    d.closeOnExit = {DM->AQRTemp3, DM->AQRlssp3};
    declareStock(d);

    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 130);
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 90);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 56);
    DBGridEh1->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 46);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 66);
    DBGridEh1->addColumn(QStringLiteral("bxsj"), QStringLiteral("保修时间"), 66);
    // Columns().size() − 1 is at this point the index of bxsj, the column just added, so the
    // months delegate draws only that column.
    DBGridEh1->setItemDelegateForColumn(DBGridEh1->Columns().size() - 1, new MonthsDelegate(DBGridEh1));
    DBGridEh1->addColumn(QStringLiteral("rksl"), QStringLiteral("库存数量"), 66).number();
    DBGridEh1->addColumn(QStringLiteral("sj"), QStringLiteral("预设售价"), 70).money();
    DBGridEh1->addColumn(QStringLiteral("pfj"), QStringLiteral("预设批发价"), 76).money();
    DBGridEh1->addColumn(QStringLiteral("zjjhrq"), QStringLiteral("最近进货日期"), 86);
    DBGridEh1->addColumn(QStringLiteral("ghs"), QStringLiteral("供货商"), 120);
    resize(1000, 620);
    FormShow();
}

BoundSql Tfrmxssp_select::StockRows(bool onlyInStock) { return SalesSelection::GoodsList(SalesWarehouse, onlyInStock); }

std::optional<BoundSql> Tfrmxssp_select::StockSearch(const QString& name, const QString& model, const QString& colour,
                                                     const QString& origin)
{
    return SalesSelection::GoodsSearch(name, model, colour, origin, SalesWarehouse);
}

void Tfrmxssp_select::PickRow()
{
    const TADOQuery* q = DM->AQRTemp;
    // CheckPick is given the row's stock quantity rksl; when it returns a problem, the message is
    // shown and no add dialog opens.
    if (auto p = SalesSelection::CheckPick(q->FieldByName(QStringLiteral("rksl")).toLongLong())) {
        MessageBox(p->text, p->title, p->flags);
        return;
    }
    // Name, model and colour form the goods key; together with the supplier ghs they identify the
    // stock row.
    const GoodsKey goods{q->FieldByName(QStringLiteral("spmc")).toString(),
                         q->FieldByName(QStringLiteral("xhgg")).toString(),
                         q->FieldByName(QStringLiteral("ys")).toString()};
    const QString supplier = q->FieldByName(QStringLiteral("ghs")).toString();
    frmxssp_select_add = new Tfrmxssp_select_add;
    Guarded([&] {
        frmxssp_select_add->Lblghs->setText(supplier);
        // ProposedPrice chooses between the preset retail price sj and the wholesale price pfj by
        // wholesale_; the stock left and the serials offered are both taken for this supplier's
        // row in the trimmed warehouse.
        frmxssp_select_add->LoadGoods(
            goods, q->FieldByName(QStringLiteral("dw")).toString(), q->FieldByName(QStringLiteral("cd")).toString(),
            SalesSelection::ProposedPrice(Money::fromVariant(q->FieldByName(QStringLiteral("sj"))),
                                          Money::fromVariant(q->FieldByName(QStringLiteral("pfj"))), wholesale_),
            SalesSelection::StockLeft(goods, SalesWarehouse, supplier, SalesNumber),
            StockTables::SerialsInStock(goods, TrimBlanks(SalesWarehouse), supplier));
        frmxssp_select_add->exec();
    });
    delete frmxssp_select_add;
    frmxssp_select_add = nullptr;
}

void Tfrmxssp_select::EditCandidateLine(const GoodsLine& line)
{
    // false: the dialog edits a candidate of the selection, not a line of the document.
    frmxssp_select_edit = new Tfrmxssp_select_edit(false);
    Guarded([&] {
        const QString warehouse = TrimBlanks(SalesWarehouse);
        // The candidate's own row less the document's lines from it.
        const qint64 limit = StockTables::WarehouseStock(line.goods, warehouse, line.ck) -
                             SalesSelection::DocumentQuantity(line.goods, line.ck, SalesNumber);
        // The candidate's ck serves as its supplier; for example 10 in stock for that row and 3
        // already on the document's lines give a limit of 7.
        frmxssp_select_edit->LoadSalesLine(SalesSelection::FromGoodsLine(line, line.ck), limit,
                                           StockTables::SerialsInStock(line.goods, warehouse, line.ck));
        frmxssp_select_edit->exec();
    });
    delete frmxssp_select_edit;
    frmxssp_select_edit = nullptr;
}

// Both SalesNumber and SalesWarehouse are read here, so they must still hold this sale's values
// when the dialog closes.
void Tfrmxssp_select::CopyIntoDocument() { SalesSelection::CopySelectedLines(SalesNumber, SalesWarehouse); }
