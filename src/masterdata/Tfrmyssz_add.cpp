/*
 * Hands the Colours kind, the mode and this dialog's captions and messages to TValueEntryDialog.
 * It then exposes the base class's edit as EdtYs and shows the form.
 */
#include "Tfrmyssz_add.h"
#include "MessageService.h"

Tfrmyssz_add* frmyssz_add = nullptr;

Tfrmyssz_add::Tfrmyssz_add(bool addMode, QWidget* parent)
    : TValueEntryDialog(parent, ValueListStore::Colours, addMode,
                        {"EdtYs", QStringLiteral("颜    色："), QStringLiteral("新增颜色信息"),
                         QStringLiteral("修改颜色信息"), QStringLiteral("请填写颜色信息！"),
                         QStringLiteral("添加的颜色名称重复！"), QStringLiteral("所修改的颜色名称重复！"),
                         QStringLiteral("提醒"), Mb::IconInformation, false, false})
{
    setObjectName(QStringLiteral("frmyssz_add"));
    // edit_ is created by the base constructor, so this alias can only be taken after it has run.
    EdtYs = edit_;
    FormShow();
}
