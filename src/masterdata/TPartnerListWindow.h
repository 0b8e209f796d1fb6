#pragma once
// What the customer list (Tfrmkhxx) and the supplier list (Tfrmghsxx) share:
// the list window over DM->AQR1 with a usage guard on delete and two buttons
// for the partner's statements, which stay disabled while the statement
// windows are not part of the program.
#include "PartnerStore.h"
#include "TListWindow.h"

class TPartnerListWindow : public TListWindow {
    Q_OBJECT
public:
    QToolButton* TBtnBill;          // 往来帐务(&B)

protected:
    TPartnerListWindow(PartnerStore::Kind kind, QWidget* parent);
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
    QString DeleteRefusal(const QString& key) override;
    void DeleteRecord(const QString& key) override;
    // The first statement button, created by the window (消费情况 / 供货情况).
    QToolButton* addStatementButtons(const char* firstName, const QString& firstCaption);
    PartnerStore store_;
};
