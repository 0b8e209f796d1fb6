#pragma once
// The line selection of the four price-protection and rebate documents (选择供货商
// 价保手机 …) on the selection dialog, choosing straight into the document's
// lines: above, the partner's purchases between `DT1` and `DT2` (the last thirty
// days when it opens), narrowed by goods name and model; below, the document's
// unsaved lines on this computer, also those chosen in earlier openings. A pick
// opens the kind's line dialog, which appends a line; the lower grid's lines are
// changed there or deleted at once. The partner and the number come from the
// kind's program-wide values (RebateGlobals).
#include "RebateLineDialog.h"
#include "TSelectionDialog.h"

class QDateEdit;
class QLineEdit;

class RebateSelectionDialog : public TSelectionDialog {
    Q_OBJECT
public:
    QLineEdit* Edtspmc;
    QLineEdit* Edtxhgg;
    QDateEdit* DT1;
    QDateEdit* DT2;
    QPushButton* Btnsearch;
    QPushButton* Btnclear;
    QPushButton* Btnok;
    QPushButton* Btnclose;
    QAction* SubMenu_Select;
    QAction* SubMenu_ShowAll;

    RebateDocumentKind kind() const { return kind_; }

    void BtnsearchClick() { SearchGoods(); }
    void BtnclearClick() { ClearSearch(); }
    void SubMenu_ShowAllClick() { ShowAllGoods(); }
    void SubMenu_SelectClick() { PickGoods(); }
    void BtnokClick() { Confirm(); }
    void BtncloseClick() { Cancel(); }

protected:
    RebateSelectionDialog(QWidget* parent, RebateDocumentKind kind, const char* objectName);

    void ShowAllGoods() override;
    void SearchGoods() override;
    void PickRow() override;
    void EditCandidateLine(const GoodsLine& line) override;
    // The kind's line dialog, loaded by load, shown modally and freed.
    virtual void ShowLineDialog(const std::function<void(RebateLineDialog*)>& load) = 0;

private:
    void list(const QString& name, const QString& model);
    RebateDocumentKind kind_;
};
