#pragma once
// 填写调拨商品信息: the quantity and the phones' serials of one new candidate line
// of the transfer selection, on the stock-line add dialog without a price; the
// serials on offer are those of the goods in the source, every supplier's, and a
// goods item with exactly one serial there comes with it ticked.
#include "TStockLineAddDialog.h"

class Tfrmdbsp_select_add : public TStockLineAddDialog {
    Q_OBJECT
public:
    explicit Tfrmdbsp_select_add(QWidget* parent = nullptr);

    QLabel* Lbldqkc;
    QLineEdit* Edtdbsl;

    // The goods row picked: what is left of it, quantity 1, the serials in the source.
    void LoadTransferGoods(const GoodsKey& goods, const QString& dw, const QString& cd, qint64 stockLeft,
                           const QStringList& serials);

protected:
    void ShowHistory() override {}
    void AddCandidate(const DocumentLine& line) override;
};

// The declaration the transfer's two line dialogs share: the stock left
// (`Lbldqkc`) and the quantity (`Edtdbsl`), no price.
TStockLineDialog::Declaration TransferLineDeclaration(const char* objectName, const QString& caption,
                                                      const QString& checkListHint, const QString& quantityEmpty);

extern Tfrmdbsp_select_add* frmdbsp_select_add;
