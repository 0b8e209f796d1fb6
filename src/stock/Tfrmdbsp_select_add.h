#pragma once
// 填写调拨商品信息: the quantity and the phones' serials of one new candidate line
// of the transfer selection; the serials on offer are those of the goods in the
// source, every supplier's. A goods item with exactly one serial there comes
// with it ticked.
#include "TSerialLineDialog.h"

class QLineEdit;
class QPushButton;

class Tfrmdbsp_select_add : public TSerialLineDialog {
    Q_OBJECT
public:
    explicit Tfrmdbsp_select_add(QWidget* parent = nullptr);

    QLabel* Lbldqkc;
    QLineEdit* Edtdbsl;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    // The goods row picked: what is left of it, quantity 1, the serials in the source.
    void LoadGoods(const GoodsKey& goods, const QString& dw, const QString& cd, qint64 stockLeft,
                   const QStringList& serials);

    void BtnokClick();
};

extern Tfrmdbsp_select_add* frmdbsp_select_add;
