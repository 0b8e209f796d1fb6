/*
 * Registers how the header of a saved transfer is read for reprints, under "kcdb".
 */
#include "StockReprints.h"
#include "ReprintKinds.h"
#include "TransferSave.h"

namespace StockReprints {
void Install()
{
    ReprintKinds::RegisterHeader(QStringLiteral("kcdb"), [] { return TransferSave::Frame().kind(); });
}
}
