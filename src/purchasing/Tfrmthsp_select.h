#pragma once
// 选择退货商品: the goods the supplier PurchaseReturnSupplier delivered into the
// warehouse PurchaseReturnWarehouse above, the purchase-return candidates below,
// on the stock selection dialog. OK, or Yes to the closing question, copies the
// candidates into the unsaved lines of PurchaseReturnNumber on this computer;
// the lines keep that supplier and warehouse.
#include "TStockSelectionDialog.h"

class Tfrmthsp_select : public TStockSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmthsp_select(QWidget* parent = nullptr);

    void PickReturnGoods() { PickGoods(); }

protected:
    BoundSql StockRows(bool onlyInStock) override;
    std::optional<BoundSql> StockSearch(const QString& name, const QString& model, const QString& colour,
                                        const QString& origin) override;
    void PickRow() override;
    void EditCandidateLine(const GoodsLine& line) override;
    void CopyIntoDocument() override;
};

extern Tfrmthsp_select* frmthsp_select;
