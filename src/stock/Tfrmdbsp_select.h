#pragma once
// 选择调拨商品: the goods of the source warehouse TransferSourceWarehouse above (one
// row per goods item, its suppliers added up), this dialog's candidate lines
// below, on the stock selection dialog. OK, or Yes to the closing question,
// copies the candidates into the unsaved lines of TransferNumber on this
// computer, kept for that source.
#include "TStockSelectionDialog.h"

class Tfrmdbsp_select : public TStockSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmdbsp_select(QWidget* parent = nullptr);

    void PickTransferGoods() { PickGoods(); }

protected:
    BoundSql StockRows(bool onlyInStock) override;
    std::optional<BoundSql> StockSearch(const QString& name, const QString& model, const QString& colour,
                                        const QString& origin) override;
    void PickRow() override;
    void EditCandidateLine(const GoodsLine& line) override;
    void CopyIntoDocument() override;
};

extern Tfrmdbsp_select* frmdbsp_select;
