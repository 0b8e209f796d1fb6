#pragma once
// 维修受理与结算: the repair counter, on the document manager. Lists the repair
// orders (wxd, by number) with the charges of the current one (wxdinfo); from
// here a phone is taken in, charges are recorded, changed and deleted while it
// is in repair, the order is settled on pick-up, deleted with its charges,
// searched, printed (the intake slip, later with its settlement) and exported.
// Each action checks its own right when it is used. The list is read when the
// window is built.
#include "TDocumentManager.h"

class Tfrmwxsl : public TDocumentManager {
    Q_OBJECT
public:
    explicit Tfrmwxsl(QWidget* parent = nullptr);

    QToolButton* TBtnWxsl;
    QToolButton* TBtnWxsf;
    QToolButton* TBtnQjjs;
    QToolButton* TBtnDeletewsd;
    // PopupMenu1 (inherited) on the orders, PopupMenu2 on the charges.
    QMenu* PopupMenu2;
    QAction* PMWxsl;
    QAction* PMWxsf;
    QAction* PMQjjs;
    QAction* PMDeleteOrder;
    QAction* PMAddCharge;
    QAction* PMEditCharge;
    QAction* PMDeleteCharge;

    void TBtnWxslClick();        // intake
    void TBtnWxsfClick();        // add charges; also a double click on an order
    void EditChargeClick();      // also a double click on a charge
    void DeleteChargeClick();
    void TBtnQjjsClick();        // pick-up settlement
    void TBtnDeletewsdClick();

    // The charges of the current order again (after the current order moved).
    void ReloadCharges();

protected:
    void OpenSearch() override;
    // The intake slip: the order's memos (RepairPrint), its charges as the lines.
    void FillDocumentReport(Report& report, Money total) override;

private:
    bool hasCharge() const;
    QString currentState() const;
    // The order list read again, on the order of that number when it is listed.
    void reopenOrders(const QString& number);
};

extern Tfrmwxsl* frmwxsl;
