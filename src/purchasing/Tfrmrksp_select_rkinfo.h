#pragma once
// 商品进货历史记录: the purchases and purchase returns of one goods item (journal
// rows rk and tk; returns show negative quantity and amount), narrowed by a part
// of the supplier's name. The opener loads DM->AQRTemp4 and sets
// SelectedGoodsName, SelectedGoodsModel and SelectedGoodsColour.
#include "GoodsKey.h"
#include <QDialog>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class TDBGrid;

class Tfrmrksp_select_rkinfo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmrksp_select_rkinfo(QWidget* parent = nullptr);

    QPushButton* BtnClose;
    QPushButton* BtnRefresh;
    QComboBox* Edit1;
    TDBGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;

    void FormShow();
    void Edit1Change();
    void BtnRefreshClick();
    void N1Click();
    void done(int r) override;
};

extern Tfrmrksp_select_rkinfo* frmrksp_select_rkinfo;

// 该商品进货记录 of the line dialogs: the purchases and returns of the goods item
// in the history dialog ("商品“" + name + "”的进货历史记录"), or
// "没有该商品的进货记录！" when it has none.
void ShowPurchaseHistory(const GoodsKey& goods);
