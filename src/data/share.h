#pragma once
// Program-wide values: the operator logged in, and what a document window hands
// to the selection and line dialogs it opens. The opener sets the latter in the
// one call that opens the dialog (HandOff) and they are empty again once it has
// closed. How a dialog was opened (add or modify, which kind of line) is the
// dialog's own, given when it is created.
#include <QString>

extern QString CurrentOperator;
// The row a master-data entry dialog modifies, as it was (kept by the dialog itself).
extern QString OldMasterKey;
extern QString OldStaffName;
// Handed from a document window to its selection and line dialogs.
extern QString StockInNumber;
extern QString PurchaseReturnNumber;
extern QString PurchaseReturnWarehouse;
extern QString PurchaseReturnSupplier;
extern QString SalesWarehouse;
extern QString SalesNumber;
extern QString SalesReturnNumber;
extern QString SalesReturnCustomer;
extern QString TransferSourceWarehouse;
extern QString TransferNumber;
extern QString ProtectionSupplier;
extern QString ProtectionCustomer;
extern QString ProtectionNumber;
extern QString RebateSupplier;
extern QString RebateCustomer;
extern QString RebateNumber;
extern QString StocktakeWarehouse;
extern QString StocktakeNumber;
