#pragma once
// 维修受理与结算: the repair counter. Lists the repair orders with the charges
// of the current one; from here a phone is taken in, charges are recorded,
// changed and deleted while it is in repair, the order is settled on pick-up,
// deleted with its charges, searched, printed (the intake slip, later with its
// settlement) and exported. Each action checks its own right when it is used.
#include <QDialog>

class QAction;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class TDBGrid;
class TDBGridToExcel;

class Tfrmwxsl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmwxsl(QWidget* parent = nullptr);

    QToolBar* ToolBar1;
    QToolButton* TBtnWxsl;
    QToolButton* TBtnWxsf;
    QToolButton* TBtnQjjs;
    QToolButton* TBtnDeletewsd;
    QToolButton* TBtnSearch;
    QToolButton* TBtnRefresh;
    QToolButton* TBtnExport;
    QToolButton* TBtnPrint;
    QToolButton* TBtnClose;
    QSplitter* Splitter1;
    TDBGrid* DBGridEh1;          // orders (DM->AQRTemp)
    TDBGrid* DBGridEh2;          // charges of the current order (DM->AQRTemp2)
    QMenu* PopupMenu1;
    QAction* PMWxsl;
    QAction* PMWxsf;
    QAction* PMQjjs;
    QAction* PMDeleteOrder;
    QMenu* PopupMenu2;
    QAction* PMAddCharge;
    QAction* PMEditCharge;
    QAction* PMDeleteCharge;
    TDBGridToExcel* DBGridToExcel1;

    void FormShow();
    void TBtnWxslClick();        // intake
    void TBtnWxsfClick();        // add charges
    void EditChargeClick();
    void DeleteChargeClick();
    void TBtnQjjsClick();        // pick-up settlement
    void TBtnDeletewsdClick();
    void TBtnSearchClick();
    void TBtnExportClick();
    void TBtnPrintClick();
    void FormClose();

    // The charges of the current order again (after the current order moved).
    void ReloadCharges();

protected:
    void done(int r) override;

private:
    bool hasOrder() const;
    bool hasCharge() const;
    QString currentNumber() const;
    QString currentState() const;
    // The order list read again, on the order of that number when it is listed.
    void reopenOrders(const QString& number);
};

extern Tfrmwxsl* frmwxsl;
