#pragma once
// 填写退货商品信息: price, quantity and the serials sent back of one new candidate
// line of the purchase-return selection. The serials on offer are those of the
// goods in stock in the warehouse under the supplier.
#include "ReturnLineDialog.h"

class Tfrmthsp_select_add : public ReturnLineDialog {
    Q_OBJECT
public:
    explicit Tfrmthsp_select_add(QWidget* parent = nullptr);

    QPushButton* BitBtn1;

    // The goods row picked: stock left, the average cost as price, quantity 1, the serials in stock.
    void LoadGoods(const GoodsKey& goods, const QString& dw, const QString& cd, Money cbj, qint64 stockLeft,
                   const QStringList& serials);

    void BitBtn1Click();
    void BtnokClick();
};

extern Tfrmthsp_select_add* frmthsp_select_add;
