// TEMPORARY stand-in until the mnemonic-code routine is merged.
#include "MnemonicCode.h"

QString MnemonicCode(const QString&)
{
    return QString();
}
