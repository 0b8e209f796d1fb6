/*
 * Defines the program-wide strings and flags; each string starts empty and each flag false.
 */
#include "share.h"

QString CurrentOperator;
QString SelectedGoodsName;
QString SelectedGoodsModel;
QString SelectedGoodsColour;
QString OldMasterKey;
QString OldStaffName;
QString StockInNumber;
QString PurchaseReturnNumber;
QString PurchaseReturnWarehouse;
QString PurchaseReturnSupplier;
QString SalesWarehouse;
QString SalesNumber;
QString SalesReturnNumber;
QString SalesReturnCustomer;
QString TransferSourceWarehouse;
QString TransferNumber;
QString ProtectionSupplier;
QString ProtectionCustomer;
QString ProtectionNumber;
QString RebateSupplier;
QString RebateCustomer;
QString RebateNumber;
QString StocktakeWarehouse;
QString StocktakeNumber;
// Both flags stay false until code elsewhere sets them.
bool SalesIsWholesale = false;
bool PosCodeIsSerial = false;
