#include "Tfrmxsth_select.h"
#include "Guarded.h"
#include "MessageService.h"
#include "SalesReturnSelection.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "Tfrmxsth_select_add.h"
#include "Tfrmxsth_select_edit.h"
#include "share.h"
#include "yldata.h"
#include <QCheckBox>

Tfrmxsth_select* frmxsth_select = nullptr;

Tfrmxsth_select::Tfrmxsth_select(QWidget* parent) : TStockSelectionDialog(parent)
{
    Declaration d;
    d.objectName = "frmxsth_select";
    d.caption = QStringLiteral("选择销售退货商品     (双击第一个表格选取要退货的商品)");
    d.kind = ScratchCandidates::SalesReturn;
    d.priceCaption = QStringLiteral("单价");
    d.nothingToEdit = QStringLiteral("没有要修改销售退货明细商品！");
    d.repeatedSerial = QStringLiteral("选择的退售商品中有重复串号：");
    d.closeOnExit = {DM->AQRTemp3, DM->AQRlssp3};
    declareStock(d);
    // The records are what was sold, not stock: there is no stock to narrow them to.
    CheckBox1->hide();

    DBGridEh1->addColumn(QStringLiteral("xsid"), QStringLiteral("销售单号"), 120);
    DBGridEh1->addColumn(QStringLiteral("xsrq"), QStringLiteral("销售日期"), 76);
    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 130);
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 90);
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 50);
    DBGridEh1->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 40);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 56);
    DBGridEh1->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 76).money();
    DBGridEh1->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 46).number();
    DBGridEh1->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 86).money();
    DBGridEh1->addColumn(QStringLiteral("chck"), QStringLiteral("出货仓库"), 80);
    DBGridEh1->addColumn(QStringLiteral("kh"), QStringLiteral("购买客户"), 90);
    DBGridEh1->addColumn(QStringLiteral("jsr"), QStringLiteral("购买经手人"), 70);
    DBGridEh1->addColumn(QStringLiteral("czy"), QStringLiteral("操作员"), 70);
    resize(1100, 620);
    FormShow();
}

BoundSql Tfrmxsth_select::StockRows(bool) { return SalesReturnSelection::Records(SalesReturnCustomer); }

std::optional<BoundSql> Tfrmxsth_select::StockSearch(const QString& name, const QString& model, const QString& colour,
                                                     const QString& origin)
{
    return SalesReturnSelection::RecordSearch(name, model, colour, origin, SalesReturnCustomer);
}

void Tfrmxsth_select::RowsListed()
{
    // 总金额 of a record is what its pieces left give back at the price the
    // return proposes, by the return's own rule. That is not always what the
    // record holds: after a part given back for less than its share, or one
    // that older books kept with a fraction of a fen and paid to the fen.
    TADOQuery* q = DM->AQRTemp;
    if (!q->Active())
        return;
    const QHash<qint64, Money> left = SalesReturnSelection::LeftToGiveBack(SalesReturnCustomer);
    for (int row = 0; row < q->RecordCount(); ++row) {
        const auto it = left.constFind(q->Value(row, QStringLiteral("ID")).toLongLong());
        if (it != left.constEnd())
            q->SetValue(row, QStringLiteral("zje"), it->toVariant());
    }
}

void Tfrmxsth_select::PickRow()
{
    // A record fully returned already may be picked: the line dialog refuses every quantity.
    frmxsth_select_add = new Tfrmxsth_select_add;
    Guarded([&] {
        const auto record = SalesReturnSelection::Record(DM->AQRTemp->FieldByName(QStringLiteral("ID")).toLongLong());
        if (!record) {
            MessageBox(QStringLiteral("该商品的销售记录已不存在！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        } else {
            frmxsth_select_add->LoadRecord(*record, SalesReturnSelection::Returnable(*record, SalesReturnNumber),
                                           SalesReturnSelection::SerialsOnOffer(*record, SalesReturnNumber));
            frmxsth_select_add->exec();
        }
    });
    delete frmxsth_select_add;
    frmxsth_select_add = nullptr;
}

void Tfrmxsth_select::EditCandidateLine(const GoodsLine& line)
{
    frmxsth_select_edit = new Tfrmxsth_select_edit(false);
    Guarded([&] {
        frmxsth_select_edit->LoadReturnLine({line.id, line.goods, line.dw, line.cd, line.price, line.sl, line.zje, line.ch},
                                            SalesReturnSelection::Record(line.xsjlid));
        frmxsth_select_edit->exec();
    });
    delete frmxsth_select_edit;
    frmxsth_select_edit = nullptr;
}

void Tfrmxsth_select::CopyIntoDocument()
{
    SalesReturnSelection::CopySelectedLines(SalesReturnNumber, SalesReturnCustomer);
}
