#include "StockReprints.h"
#include "ReprintKinds.h"
#include "TransferSave.h"

namespace StockReprints {
void Install()
{
    ReprintKinds::RegisterHeader(QStringLiteral("kcdb"), []() -> const DocumentSave& { return TransferSave::Frame(); });
}
}
