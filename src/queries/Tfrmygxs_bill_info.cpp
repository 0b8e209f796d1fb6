/*
 * Staff-handled sales window: the shared staff documents window set to sales, with receivable,
 * received and unreceived titles, the customer column title, the dj price column and its two print
 * report names; 查询 opens the sales search dialog.
 */
#include "Tfrmygxs_bill_info.h"
#include "ShowHeld.h"
#include "Tfrmygxs_billl_info_search.h"

Tfrmygxs_bill_info* frmygxs_bill_info = nullptr;

Tfrmygxs_bill_info::Tfrmygxs_bill_info(QWidget* parent)
    : TStaffDocumentsWindow(parent, StaffDocuments::Sales,
                            {"frmygxs_bill_info", QStringLiteral("员工经手销售情况查询"), QStringLiteral("应收金额"), QStringLiteral("已收金额"),
                             QStringLiteral("未收金额"), QStringLiteral("客户名称"), QStringLiteral("dj"), "ygxs_bill_info_print", "ygxs_bill_info_printall",
                             QStringLiteral("ygxs_bill_info")})
{
}

void Tfrmygxs_bill_info::OpenSearch()
{
    ShowHeld<Tfrmygxs_billl_info_search>(frmygxs_billl_info_search, this);
}
