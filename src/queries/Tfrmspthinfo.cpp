/*
 * Staff-handled purchase window: the shared staff documents window set to purchases, with payable,
 * paid and unpaid titles, the supplier column title, the jhj price column and its two print report
 * names; 查询 opens the purchase search dialog.
 */
#include "Tfrmspthinfo.h"
#include "ShowHeld.h"
#include "Tfrmspthinfo_search.h"

Tfrmspthinfo* frmspthinfo = nullptr;

Tfrmspthinfo::Tfrmspthinfo(QWidget* parent)
    : TStaffDocumentsWindow(parent, StaffDocuments::Purchases,
                            {"frmspthinfo", QStringLiteral("员工经手商品采购情况查询"), QStringLiteral("应付金额"), QStringLiteral("已付金额"),
                             QStringLiteral("未付金额"), QStringLiteral("供货商名称"), QStringLiteral("jhj"), "spthinfo_print", "spthinfo_printall",
                             QStringLiteral("spthinfo")})
{
}

void Tfrmspthinfo::OpenSearch()
{
    ShowHeld<Tfrmspthinfo_search>(frmspthinfo_search, this);
}
