#pragma once
// 选择销售退货商品: the sales records of the customer SalesReturnCustomer above
// (one row per saved sales line, with what is still returnable of it: its
// pieces and what they give back, SalesReturnSelection::LeftToGiveBack), the
// sales-return candidates below, on the stock selection dialog. OK, or Yes to the
// closing question, copies the candidates into the unsaved lines of
// SalesReturnNumber on this computer; each line keeps the record it came from.
#include "TStockSelectionDialog.h"

class Tfrmxsth_select : public TStockSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmxsth_select(QWidget* parent = nullptr);

    void PickSalesReturnGoods() { PickGoods(); }

protected:
    BoundSql StockRows(bool onlyInStock) override;
    std::optional<BoundSql> StockSearch(const QString& name, const QString& model, const QString& colour,
                                        const QString& origin) override;
    void RowsListed() override;
    void PickRow() override;
    void EditCandidateLine(const GoodsLine& line) override;
    void CopyIntoDocument() override;
};

extern Tfrmxsth_select* frmxsth_select;
