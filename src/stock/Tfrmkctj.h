#pragma once
// 商品库存统计: the stock on hand per goods, warehouse and supplier with its cost,
// filtered by six columns, with the serials of a row, printing, export, and the
// cost-price correction of a goods item (sub-right ckgl_kctj_cbj).
#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class TDBGrid;
class TDBGridToExcel;
struct StockFilter;

class Tfrmkctj : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmkctj(QWidget* parent = nullptr);

    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QComboBox* Cmbys;
    QLineEdit* Edtcd;
    QComboBox* Cmbck;
    QComboBox* Cmbghs;
    QPushButton* Btntongji;
    QPushButton* BtnEditCbj;
    QPushButton* BtnRefresh;
    QPushButton* BtnPrint;
    QPushButton* BtnExport;
    QPushButton* BtnClose;
    TDBGrid* DBGridEh1;
    TDBGridToExcel* DBGridToExcel1;
    QMenu* PopupMenu1;
    QAction* C1;

    StockFilter filter() const;

    void FormShow();             // the lists of the three combos and the whole stock list
    void BtntongjiClick();       // the list under the six filters
    void BtnRefreshClick();      // the whole list, the filters emptied
    void BtnEditCbjClick();      // also a double click on a row
    void C1Click();              // the serials of the current row in its warehouse
    void BtnPrintClick();
    void BtnExportClick();
    void FormClose();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    bool shown_ = false;
};

extern Tfrmkctj* frmkctj;
