#include "Tfrmkhxx_add.h"
#include "share.h"

Tfrmkhxx_add* frmkhxx_add = nullptr;

Tfrmkhxx_add::Tfrmkhxx_add(QWidget* parent) : TPartnerEntryDialog(PartnerStore::Customer, parent)
{
    setObjectName(QStringLiteral("frmkhxx_add"));
}

bool Tfrmkhxx_add::addMode() const { return CustomerOrGoodsAddMode; }
