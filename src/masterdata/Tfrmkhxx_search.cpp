/*
 * Customer search dialog: the shared partner search dialog opened on PartnerStore::Customer.
 */
#include "Tfrmkhxx_search.h"

Tfrmkhxx_search* frmkhxx_search = nullptr;

Tfrmkhxx_search::Tfrmkhxx_search(QWidget* parent) : TPartnerSearchDialog(PartnerStore::Customer, parent)
{
    setObjectName(QStringLiteral("frmkhxx_search"));
}
