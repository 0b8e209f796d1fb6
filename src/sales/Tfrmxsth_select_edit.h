#pragma once
// 修改销售退货商品信息: a candidate of the sales-return selection
// (its opener's documentLine false) or an unsaved line of the sales-return
// window (true): the chosen serials on the left (`ListBox1`), the record's other
// serials on the right; the limit is what the record still holds, shared with
// the other candidates or lines taken from it.
#include "SalesReturnSelection.h"
#include "TStockLineEditDialog.h"

class Tfrmxsth_select_edit : public TStockLineEditDialog {
    Q_OBJECT
public:
    // documentLine: an unsaved line of the document window, else a candidate.
    explicit Tfrmxsth_select_edit(bool documentLine, QWidget* parent = nullptr);

    QLabel* Lblxsid;
    QLabel* Lblxssl;
    QLineEdit* Edttsjg;
    QLineEdit* Edttssl;

    // The line and the record it came from; none: the record is gone (nothing may come back).
    void LoadReturnLine(const DocumentLine& line, const std::optional<SalesReturnSelection::SalesRecord>& record);

protected:
    bool EditsDocumentLine() const override;
    qint64 SameGoodsQuantity() const override;
    void StoreLine(const DocumentLine& line) override;

private:
    qint64 record_ = 0;
    const bool documentLine_;
};

extern Tfrmxsth_select_edit* frmxsth_select_edit;
