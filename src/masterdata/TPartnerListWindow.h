#pragma once
// What the customer list (Tfrmkhxx) and the supplier list (Tfrmghsxx) share:
// the list window over DM->AQR1 with a usage guard on delete and two buttons
// for the current partner's statement. The statement windows belong to the
// queries, which register their opener at start; without it the two buttons
// stay disabled.
#include "PartnerStore.h"
#include "TListWindow.h"
#include <functional>

class TPartnerListWindow : public TListWindow {
    Q_OBJECT
public:
    QToolButton* TBtnBill;          // 往来帐务(&B)

    // Opens the statement window of a partner, shown modally and freed:
    // accounts false on its goods tab (消费情况 / 供货情况), true on its accounts
    // tab (往来帐务).
    using StatementOpener = std::function<void(PartnerStore::Kind kind, const QString& partner, bool accounts)>;
    static StatementOpener OpenStatement;

    void TBtnBillClick() { StatementClick(true); }

protected:
    TPartnerListWindow(PartnerStore::Kind kind, QWidget* parent);
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
    QString DeleteRefusal(const QString& key) override;
    void DeleteRecord(const QString& key) override;
    // The first statement button, created by the window (消费情况 / 供货情况).
    QToolButton* addStatementButtons(const char* firstName, const QString& firstCaption);
    // Both statement buttons: the right of the statements, a partner to show,
    // then the statement window on the current partner.
    void StatementClick(bool accounts);
    PartnerStore store_;
};
