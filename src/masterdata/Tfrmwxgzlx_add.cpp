/*
 * Sets up TValueEntryDialog for fault types with the edit's name, label, add and modify titles,
 * and the empty and duplicate messages. The base dialog's edit is exposed as Edtgzmc, and FormShow
 * runs at construction.
 */
#include "Tfrmwxgzlx_add.h"
#include "MessageService.h"

Tfrmwxgzlx_add* frmwxgzlx_add = nullptr;

Tfrmwxgzlx_add::Tfrmwxgzlx_add(bool addMode, QWidget* parent)
    : TValueEntryDialog(parent, ValueListStore::FaultTypes, addMode,
                        {"Edtgzmc", QStringLiteral("故障类型："), QStringLiteral("新增维修故障类型"),
                         QStringLiteral("修改维修故障类型"), QStringLiteral("请填写故障类型名称！"),
                         QStringLiteral("故障类型名称重复！请检查。"), QStringLiteral("故障类型名称重复！请检查。"),
                         QStringLiteral("提示"), Mb::IconError, true, true})
{
    setObjectName(QStringLiteral("frmwxgzlx_add"));
    Edtgzmc = edit_;
    FormShow();
}
