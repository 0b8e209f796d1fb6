#pragma once
// 选择销售商品: the stock of the issuing warehouse SalesWarehouse above, one row
// per goods item and supplier, with the preset retail and wholesale prices; the
// sales candidates below, on the stock selection dialog. OK, or Yes to the
// closing question, copies the candidates into the unsaved lines of SalesNumber
// on this computer; each line keeps the supplier of its stock row.
#include "TStockSelectionDialog.h"

class Tfrmxssp_select : public TStockSelectionDialog {
    Q_OBJECT
public:
    // wholesale: the sale is wholesale, so a picked line proposes the wholesale price.
    explicit Tfrmxssp_select(bool wholesale, QWidget* parent = nullptr);

    void PickSalesGoods() { PickGoods(); }

protected:
    BoundSql StockRows(bool onlyInStock) override;
    std::optional<BoundSql> StockSearch(const QString& name, const QString& model, const QString& colour,
                                        const QString& origin) override;
    void PickRow() override;
    void EditCandidateLine(const GoodsLine& line) override;
    void CopyIntoDocument() override;

private:
    const bool wholesale_;
};

extern Tfrmxssp_select* frmxssp_select;
