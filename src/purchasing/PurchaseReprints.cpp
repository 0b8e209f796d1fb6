#include "PurchaseReprints.h"
#include "PurchaseReturnSave.h"
#include "ReprintKinds.h"
#include "StockInSave.h"

namespace PurchaseReprints {
void Install()
{
    ReprintKinds::RegisterHeader(QStringLiteral("cgrk"), []() -> const DocumentSave& { return StockInSave::Frame(); });
    ReprintKinds::RegisterHeader(QStringLiteral("cgth"), []() -> const DocumentSave& { return PurchaseReturnSave::Frame(); });
}
}
