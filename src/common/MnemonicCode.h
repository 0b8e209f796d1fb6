#pragma once
// TEMPORARY stand-in until the mnemonic-code routine is merged: returns "".
// The real header replaces this file.
#include <QString>

QString MnemonicCode(const QString& name);
