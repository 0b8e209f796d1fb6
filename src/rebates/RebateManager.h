#pragma once
// The manager of a partner side's price protections and rebates (供货商价保、返利
// 综合查询, 客户价保、返利综合查询) on the document manager: the documents of both
// kinds from the side's combined list (ghsjbfldtemp, khjbfldtemp), newest saved
// first, and below them the saved lines of the current one from its kind's line
// table. Deleting takes the whole document back through its save frame (cost
// price, ledger, due row, records, combined-list row); printing one document uses
// its kind's template with the amounts as the combined list holds them now.
//
// A concrete manager (Tfrmghsjb_fl_manage …) declares its names and texts and
// opens its own search, settlement and history dialogs.
#include "RebateDocumentSave.h"
#include "TDocumentManager.h"
#include <optional>

class RebateManager : public TDocumentManager {
    Q_OBJECT
public:
    bool supplierSide() const { return supplier_; }
    // The kind of the current document by its type ("价保", "返利"); none for an empty list.
    std::optional<RebateDocumentKind> CurrentKind() const;

protected:
    RebateManager(QWidget* parent, bool supplierSide);
    // What both sides share: the combined list as the documents, its order, the
    // mode and records of the side, lines without serials. The concrete manager
    // adds its names, columns and texts.
    Declaration Shared() const;

    void LoadLines() override;
    void Reverse(const QString& number) override;
    QString DocumentTemplate() const override;
    void FillDocumentReport(Report& report, Money total) override;

private:
    bool supplier_;
};
