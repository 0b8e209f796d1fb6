#pragma once
// 员工销售业绩及提成: the commission row of every sales line (positive
// quantities) and sales-return line (negative quantities, and amounts shown
// negative as well): who sold what to whom,
// from which warehouse, at which price, with the profit and the commission.
// The footer sums are net of returns. The list only reads.
#include "Money.h"
#include "TListWindow.h"

class QLabel;

class Tfrmyggz_tc_info : public TListWindow {
    Q_OBJECT
public:
    explicit Tfrmyggz_tc_info(QWidget* parent = nullptr);

    QLabel* Panel1;                       // 数量>0表示售出；数量<0表示退货。
    void TBtnModifyClick() override {}    // nothing to change here

    // The footer sums of the rows the list holds: summed afresh for a new
    // reading, with the rows read on added as they come.
    void SumFooters();
    void AddToFooters();

protected:
    void OpenEntryDialog(bool) override {}
    void OpenSearchDialog() override;
    void DeleteRecord(const QString&) override {}

private:
    static constexpr int kSums = 7;
    Money sums_[kSums];
    int summed_ = 0;                      // the rows added so far
    bool sumsComplete_ = true;            // false once a sum went beyond what the books hold
};

extern Tfrmyggz_tc_info* frmyggz_tc_info;
