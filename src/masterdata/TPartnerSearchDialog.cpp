/*
 * Sets up the 查询 dialog of either partner list over DM->AQR1 and the partner's table, adding six
 * edits, each bound to one column, with the name label built from the store's noun.
 */
#include "TPartnerSearchDialog.h"
#include "yldata.h"
#include <QPushButton>

TPartnerSearchDialog::TPartnerSearchDialog(PartnerStore::Kind kind, QWidget* parent)
    : TSearchDialog(parent, DM->AQR1, QStringLiteral("select * from ") + PartnerStore(kind).table(), EveryField)
{
    WaitCursorWhileLoading = true;
    // BtnSave is the base dialog's search button under a second name, so its object name, default
    // flag and BtnSaveClick all act on that button.
    BtnSave = BtnSearch;
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnSave->setDefault(true);
    // A second store is made here, since the one in the initializer list exists only for the
    // base's query text.
    PartnerStore s(kind);
    Edtkhmc = addField(QStringLiteral("Edtkhmc"), s.noun() + QStringLiteral("名称："), s.keyColumn());
    Edtpyjm = addField(QStringLiteral("Edtpyjm"), QStringLiteral("拼音简码："), QStringLiteral("pyjm"));
    Edtlxr = addField(QStringLiteral("Edtlxr"), QStringLiteral("联 系 人："), QStringLiteral("lxr"));
    Edtphone = addField(QStringLiteral("Edtphone"), QStringLiteral("电　　话："), QStringLiteral("dh"));
    Edtbankid = addField(QStringLiteral("Edtbankid"), QStringLiteral("银行帐号："), QStringLiteral("yhzh"));
    Edtaddress = addField(QStringLiteral("Edtaddress"), QStringLiteral("联系地址："), QStringLiteral("lxdz"));
}
