// TEMPORARY stand-in until the rename cascades are merged.
#include "RenameCascade.h"

namespace RenameCascade {
void renameWarehouse(const QString&, const QString&) {}
void renameStaff(const QString&, const QString&, const QString&, const QString&) {}
}
