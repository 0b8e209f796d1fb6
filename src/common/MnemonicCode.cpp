// TEMPORARY stand-in until the mnemonic codes are merged: ASCII kept, the rest dropped.
#include "MnemonicCode.h"
QString MnemonicCode(const QString& text, int)
{
    QString r;
    for (QChar c : text) if (c.unicode() < 128) r += c;
    return r.trimmed();
}
QString LookupCharCode(char32_t, int) { return {}; }
