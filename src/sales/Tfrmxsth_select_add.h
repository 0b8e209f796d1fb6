#pragma once
// 填写销售退货商品信息: price, quantity and the serials that come back of one new
// candidate line of the sales-return selection, from one sales record of the
// customer: the sale's number, what is still returnable of the record (less the
// candidates and unsaved lines already taken from it), the sales price proposed
// as the return price, and the record's serials on offer (a single one ticked at
// once). Phones come back with as many serials as the quantity.
#include "SalesReturnSelection.h"
#include "TStockLineAddDialog.h"

class Tfrmxsth_select_add : public TStockLineAddDialog {
    Q_OBJECT
public:
    explicit Tfrmxsth_select_add(QWidget* parent = nullptr);

    QLabel* Lblxsid;      // the sale's number
    QLabel* Lblxssl;      // still returnable
    QLineEdit* Edttsdj;
    QLineEdit* Edttssl;
    QLabel* Lblgmjsr;     // hidden: the salesperson of the sale
    QLabel* Lblchck;      // hidden: the warehouse the goods left from

    // The record picked, what is still returnable of it and its serials on offer.
    void LoadRecord(const SalesReturnSelection::SalesRecord& record, qint64 returnable, const QStringList& serials);

protected:
    void ShowHistory() override;
    void AddCandidate(const DocumentLine& line) override;

private:
    SalesReturnSelection::SalesRecord record_;
};

extern Tfrmxsth_select_add* frmxsth_select_add;
