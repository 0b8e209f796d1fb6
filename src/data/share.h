#pragma once
// Program-wide values that a window hands to the window it opens: the opener
// sets them just before it opens the other window, which reads them when it
// shows or confirms. Texts start empty and flags false.
#include <QString>

// Texts
extern QString CurrentOperator;
extern QString OldMasterKey;
extern QString OldStaffName;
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

// Add (true) or modify (false) for the master-data entry dialogs

// How a goods-line dialog was opened

// Other flags
