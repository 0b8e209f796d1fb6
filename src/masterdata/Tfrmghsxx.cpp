/*
 * Supplier list window: a TPartnerListWindow of kind Supplier with a 供货情况 statement button.
 */
#include "Tfrmghsxx.h"

Tfrmghsxx* frmghsxx = nullptr;

Tfrmghsxx::Tfrmghsxx(QWidget* parent) : TPartnerListWindow(PartnerStore::Supplier, parent)
{
    setObjectName(QStringLiteral("frmghsxx"));
    TBtnGhinfo = addStatementButtons("TBtnGhinfo", QStringLiteral("供货情况(&I)"));
}
