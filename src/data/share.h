#pragma once
// Program-wide values that a window hands to the window it opens: the opener
// sets them just before it opens the other window, which reads them when it
// shows or confirms. Texts start empty and flags false.
#include <QString>

// Texts
extern QString CurrentOperator;
extern QString SelectedGoodsName;
extern QString SelectedGoodsModel;
extern QString SelectedGoodsColour;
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
extern QString ChargeListRepairNumber;

// Add (true) or modify (false) for the master-data entry dialogs
extern bool ColourOrCategoryAddMode;
extern bool UnitAddMode;
extern bool CustomerOrGoodsAddMode;
extern bool SupplierAddMode;
extern bool WarehouseAddMode;
extern bool StaffAddMode;
extern bool FaultTypeAddMode;
extern bool RepairChargeAddMode;

// How a goods-line dialog was opened
extern bool StockInLineFromDocument;
extern bool StockInLineFromPick;
extern bool StockInLineFromSelection;
extern bool ReturnLineFromDocument;
extern bool SalesLineFromDocument;
extern bool SalesReturnLineFromDocument;
extern bool SupplierProtectionLineFromDocument;
extern bool SupplierProtectionLineFromPick;
extern bool CustomerProtectionLineFromDocument;
extern bool CustomerProtectionLineFromPick;
extern bool SupplierRebateLineFromDocument;
extern bool SupplierRebateLineFromPick;
extern bool CustomerRebateLineFromDocument;
extern bool CustomerRebateLineFromPick;
extern bool StocktakeLineFromDocument;
extern bool StocktakeLineFromPick;
extern bool TransferLineFromDocument;

// Other flags
extern bool SalesIsWholesale;
extern bool ChargeListForOneRepair;
extern bool SupplyDetailMode;
extern bool SupplierSalesDetailMode;
extern bool CustomerPurchaseDetailMode;
extern bool SupplierPaymentFromManager;
extern bool SupplierRefundFromManager;
extern bool CustomerReceiptFromManager;
extern bool CustomerRefundFromManager;
extern bool SupplierRefundFromProtectionManager;
extern bool CustomerPaymentFromProtectionManager;
extern bool RewardListOneEmployee;
extern bool CustomerQuickAddFromSales;
extern bool PosCodeIsSerial;
