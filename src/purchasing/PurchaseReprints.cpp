/*
 * Registers how the headers of saved stock-ins ("cgrk") and purchase returns ("cgth") are
 * reprinted, each through a lambda that reads the frame's kind only when it is called.
 */
#include "PurchaseReprints.h"
#include "PurchaseReturnSave.h"
#include "ReprintKinds.h"
#include "StockInSave.h"

namespace PurchaseReprints {
void Install()
{
    ReprintKinds::RegisterHeader(QStringLiteral("cgrk"), [] { return StockInSave::Frame().kind(); });
    ReprintKinds::RegisterHeader(QStringLiteral("cgth"), [] { return PurchaseReturnSave::Frame().kind(); });
}
}
