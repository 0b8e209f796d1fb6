#include "Tfrmghsxx_add.h"
#include "share.h"

Tfrmghsxx_add* frmghsxx_add = nullptr;

Tfrmghsxx_add::Tfrmghsxx_add(QWidget* parent) : TPartnerEntryDialog(PartnerStore::Supplier, parent)
{
    setObjectName(QStringLiteral("frmghsxx_add"));
}

bool Tfrmghsxx_add::addMode() const { return SupplierAddMode; }
