/*
 * Registers every subsystem's printable documents for reprinting first, then the statement windows
 * that the partner lists open.
 */
#include "SubsystemStart.h"
#include "PurchaseReprints.h"
#include "RepairPrint.h"
#include "SalesReprints.h"
#include "StatementWindows.h"
#include "StockReprints.h"

void InstallReprintKinds()
{
    PurchaseReprints::Install();
    SalesReprints::Install();
    StockReprints::Install();
    RepairPrint::Install();
}

void InstallSubsystems()
{
    InstallReprintKinds();
    InstallStatementWindows();
}
