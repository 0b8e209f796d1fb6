/*
 * Supplier search dialog: a TPartnerSearchDialog of kind Supplier that only sets its object name.
 */
#include "Tfrmghsxx_search.h"

Tfrmghsxx_search* frmghsxx_search = nullptr;

Tfrmghsxx_search::Tfrmghsxx_search(QWidget* parent) : TPartnerSearchDialog(PartnerStore::Supplier, parent)
{
    setObjectName(QStringLiteral("frmghsxx_search"));
}
