/*
 * Supplier entry dialog on TPartnerEntryDialog; the mode passed to the constructor is kept and
 * returned by addMode().
 */
#include "Tfrmghsxx_add.h"

Tfrmghsxx_add* frmghsxx_add = nullptr;

Tfrmghsxx_add::Tfrmghsxx_add(bool addMode, QWidget* parent)
    : TPartnerEntryDialog(PartnerStore::Supplier, parent), addMode_(addMode)
{
    setObjectName(QStringLiteral("frmghsxx_add"));
}

bool Tfrmghsxx_add::addMode() const { return addMode_; }
