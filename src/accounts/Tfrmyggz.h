#pragma once
// 员工工资及奖惩信息: the generated months above (ygz), the pay of each staff
// member of the selected month below (ygz_info), on the document manager. From
// here the operator generates and deletes a month, enters bonuses and
// penalties, lists them, searches, exports and prints the staff list.
#include "TDocumentManager.h"

class Tfrmyggz : public TDocumentManager {
    Q_OBJECT
public:
    explicit Tfrmyggz(QWidget* parent = nullptr);

    QToolButton* TBtnBuildGzb;
    QToolButton* TBtnAddJc;
    QToolButton* TBtnSearchJcInfo;
    // PopupMenu1 (inherited) on the staff list.
    QAction* SubMenu_JCSearch;

    void TBtnBuildGzbClick();
    void TBtnAddJcClick();
    void DBGridEh2DblClick();
    void TBtnSearchJcInfoClick();
    void SubMenu_JCSearchClick();

protected:
    void OpenSearch() override;
    // Deleting a month: every staff member's pay of it.
    void Reverse(const QString& month) override;

private:
    // Reads both lists again with the statements they show, keeping the
    // current month and staff row.
    void rereadLists();
    bool staffListHasRows() const;
};

extern Tfrmyggz* frmyggz;
