/*
 * Search dialog of the warehouse list in EveryField mode, over DM->AQR1 and the ckxx query, with
 * one field per column and a wait cursor while it loads.
 */
#include "Tfrmckxx_search.h"
#include "yldata.h"

Tfrmckxx_search* frmckxx_search = nullptr;

Tfrmckxx_search::Tfrmckxx_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQR1, QStringLiteral("select * from ckxx"), EveryField)
{
    setObjectName(QStringLiteral("frmckxx_search"));
    WaitCursorWhileLoading = true;
    Edtckmc = addField(QStringLiteral("Edtckmc"), QStringLiteral("仓库名称："), QStringLiteral("ckmc"));
    Edtpyjm = addField(QStringLiteral("Edtpyjm"), QStringLiteral("拼音简码："), QStringLiteral("pyjm"));
    Edtfzr = addField(QStringLiteral("Edtfzr"), QStringLiteral("负 责 人："), QStringLiteral("fzr"));
    Edtphone = addField(QStringLiteral("Edtphone"), QStringLiteral("联系电话："), QStringLiteral("lxdh"));
}
