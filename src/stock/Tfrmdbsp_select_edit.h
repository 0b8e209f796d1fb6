#pragma once
// 修改调拨商品信息: a candidate line of the transfer selection
// (TransferLineFromDocument false) or an unsaved line of the transfer window
// (true): the chosen serials on the left, the others of the goods in the source
// on the right. A line of phones keeps exactly as many serials as its quantity.
#include "GoodsLine.h"
#include "TSerialLineDialog.h"

class QLineEdit;
class QPushButton;

class Tfrmdbsp_select_edit : public TSerialLineDialog {
    Q_OBJECT
public:
    explicit Tfrmdbsp_select_edit(QWidget* parent = nullptr);

    QLabel* Lbldqkc;
    QLabel* Lblchushi;       // hidden: the line's quantity when the dialog opened
    QLineEdit* Edtdbsl;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    // The line; limit is what Lbldqkc shows.
    void LoadLine(const GoodsLine& line, qint64 limit, const QStringList& serialsInSource);

    void BtnokClick();

private:
    GoodsLine line_;
};

extern Tfrmdbsp_select_edit* frmdbsp_select_edit;
