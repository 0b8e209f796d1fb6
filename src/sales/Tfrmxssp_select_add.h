#pragma once
// 填写销售商品信息: price, quantity and the serials sold of one new candidate line
// of the sales selection, from one stock row of the issuing warehouse: the stock
// left of that row, the retail or wholesale price proposed, the row's serials on
// offer. Ticking more or fewer serials than the quantity of phones is refused.
#include "SalesLineDialog.h"
#include "TStockLineAddDialog.h"

class Tfrmxssp_select_add : public TStockLineAddDialog {
    Q_OBJECT
public:
    explicit Tfrmxssp_select_add(QWidget* parent = nullptr);

    QLabel* Lbldqkc;
    QLineEdit* Edtxsjg;
    QLineEdit* Edtxssl;
    QLabel* Lblghs;      // hidden: the supplier of the stock row

protected:
    void ShowHistory() override;
    void AddCandidate(const DocumentLine& line) override;
};

extern Tfrmxssp_select_add* frmxssp_select_add;
