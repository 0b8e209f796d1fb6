/*
 * Units entry dialog: a TValueEntryDialog set up entirely through its Texts record.
 */
#include "Tfrmjldw_add.h"
#include "MessageService.h"

Tfrmjldw_add* frmjldw_add = nullptr;

// The two trailing falses keep the dialog open after an add and leave Enter to the default 保存
// button.
Tfrmjldw_add::Tfrmjldw_add(bool addMode, QWidget* parent)
    : TValueEntryDialog(parent, ValueListStore::Units, addMode,
                        {"Edtjldw", QStringLiteral("计量单位："), QStringLiteral("新增计量单位"),
                         QStringLiteral("修改计量单位"), QStringLiteral("请填写计量单位信息！"),
                         QStringLiteral("添加的计量单位名称重复！"), QStringLiteral("所修改的计量单位名称重复！"),
                         QStringLiteral("提醒"), Mb::IconInformation, false, false})
{
    setObjectName(QStringLiteral("frmjldw_add"));
    Edtjldw = edit_;
    FormShow();
}
