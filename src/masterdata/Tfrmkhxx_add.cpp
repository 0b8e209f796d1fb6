/*
 * Customer entry dialog on TPartnerEntryDialog; the mode passed to the constructor is kept and
 * returned by addMode().
 */
#include "Tfrmkhxx_add.h"

Tfrmkhxx_add* frmkhxx_add = nullptr;

Tfrmkhxx_add::Tfrmkhxx_add(bool addMode, QWidget* parent)
    : TPartnerEntryDialog(PartnerStore::Customer, parent), addMode_(addMode)
{
    setObjectName(QStringLiteral("frmkhxx_add"));
}

bool Tfrmkhxx_add::addMode() const { return addMode_; }
