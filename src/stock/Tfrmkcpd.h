#pragma once
// 选择要盘点的商品: the goods of the warehouse StocktakeWarehouse above (one row per
// goods item, its suppliers added up, with the cost price), the stocktaking's
// own unsaved lines below (a count is written as a line at once), on the stock
// selection dialog choosing straight into the document's lines; picking a goods
// item opens the count dialog. Cancelling with lines asks whether to keep them;
// No removes every unsaved line of the document.
#include "TStockSelectionDialog.h"

class Tfrmkcpd : public TStockSelectionDialog {
    Q_OBJECT
public:
    explicit Tfrmkcpd(QWidget* parent = nullptr);

    QPushButton* BtnSure;
    QPushButton* BtnClose;

    void StocktakePickGoods() { PickGoods(); }
    void BtnSureClick() { Confirm(); }
    void BtnCloseClick() { Cancel(); }

protected:
    BoundSql StockRows(bool onlyInStock) override;
    std::optional<BoundSql> StockSearch(const QString& name, const QString& model, const QString& colour,
                                        const QString& origin) override;
    void PickRow() override;
    void EditCandidateLine(const GoodsLine& line) override;
};

// The columns of a stocktaking's lines, in the document window and the selection.
QList<TColumnEh> StocktakeLineColumns();

extern Tfrmkcpd* frmkcpd;
