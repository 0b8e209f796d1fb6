/*
 * Customer list window: a TPartnerListWindow of kind Customer with a 消费情况 statement button.
 */
#include "Tfrmkhxx.h"

Tfrmkhxx* frmkhxx = nullptr;

Tfrmkhxx::Tfrmkhxx(QWidget* parent) : TPartnerListWindow(PartnerStore::Customer, parent)
{
    setObjectName(QStringLiteral("frmkhxx"));
    TBtnBuyinfo = addStatementButtons("TBtnBuyinfo", QStringLiteral("消费情况(&I)"));
}
