#pragma once
// 添加商品明细: a goods item never stocked before and its first line of the
// stock-in document StockInNumber, saved together (NewGoodsStockIn).
#include "NewGoodsStockIn.h"
#include "GoodsEntryFields.h"
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Tfrmcgrk_new_add : public QDialog, public GoodsEntryFields {
    Q_OBJECT
public:
    explicit Tfrmcgrk_new_add(QWidget* parent = nullptr);

    QLineEdit* Edtjhjg;
    QLineEdit* Edtjhsl;
    QPlainTextEdit* MeoCh;
    QPushButton* BtnSave;
    QPushButton* BtnExit;

    void FormShow();
    void EdtspmcChange();
    void EdtlbExit();
    void EdtjjExit();          // a good preset purchase price becomes the line's price
    void MeoChChange();
    void BtnSaveClick();
    // What the dialog holds, as the save takes it.
    NewGoodsEntry entry() const;
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern Tfrmcgrk_new_add* frmcgrk_new_add;
