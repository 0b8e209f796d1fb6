#pragma once
// 修改退货商品信息: a candidate line (ReturnLineFromDocument false) or an unsaved
// line of the purchase-return window (true): the chosen serials on the left
// (`ListBox1`), the others in stock on the right (`CheckList`). A line of goods
// with serials keeps exactly as many serials as its quantity.
#include "ReturnLineDialog.h"

class Tfrmthsp_select_edit : public ReturnLineDialog {
    Q_OBJECT
public:
    explicit Tfrmthsp_select_edit(QWidget* parent = nullptr);

    // The line (id, goods, price in jhj, quantity, serials); limit is what Lblkcsl shows.
    void LoadLine(const PurchaseReturnLine& line, qint64 limit, const QStringList& serialsInStock);

    void BtnokClick();

private:
    PurchaseReturnLine line_;
};

extern Tfrmthsp_select_edit* frmthsp_select_edit;
