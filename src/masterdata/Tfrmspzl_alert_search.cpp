/*
 * Builds the search dialog for the stock-alert list. TSearchDialog runs the kcxx select on
 * DM->AQRTemp with conditions from five fields, each tied to a kcxx column, fuzzy or exact. The
 * colour box is filled from the ys table when the dialog is made. BuildFilter puts the alert
 * condition first and then lets the base class add the field conditions.
 */
#include "Tfrmspzl_alert_search.h"
#include "EntryOrder.h"
#include "GoodsStore.h"
#include "Guarded.h"
#include "Sql.h"
#include "yldata.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

Tfrmspzl_alert_search* frmspzl_alert_search = nullptr;

Tfrmspzl_alert_search::Tfrmspzl_alert_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQRTemp, QStringLiteral("select pp,xh,ys,dw,cd,kcsl,kcsx,kcxx from kcxx"), FuzzyExact)
{
    setObjectName(QStringLiteral("frmspzl_alert_search"));
    setWindowTitle(QStringLiteral("库存警戒商品查询"));
    WaitCursorWhileLoading = true;
    BtnExit->setText(QStringLiteral("取消(&C)"));
    Edtspmc = addField(QStringLiteral("Edtspmc"), QStringLiteral("商品名称"), QStringLiteral("pp"));
    Edtpyjm = addField(QStringLiteral("Edtpyjm"), QStringLiteral("拼音简码"), QStringLiteral("pyjm"));
    Edtxhgg = addField(QStringLiteral("Edtxhgg"), QStringLiteral("型号规格"), QStringLiteral("xh"));
    QStringList colours;
    Guarded([&] {
        QSqlQuery q = Sql::exec(Sql::InEntryOrder(QStringLiteral("select ys from ys")));
        while (q.next())
            colours << q.value(0).toString();
    });
    Edtys = addComboField(QStringLiteral("Edtys"), QStringLiteral("颜　　色"), QStringLiteral("ys"), colours);
    Edtcd = addField(QStringLiteral("Edtcd"), QStringLiteral("产　　地"), QStringLiteral("cd"));
}

bool Tfrmspzl_alert_search::BuildFilter(SearchFilter& f)
{
    // The alert condition goes in before the base class's conditions, so whatever the fields hold,
    // the result never leaves the alert list.
    f.raw(GoodsStore::alertCondition());
    return TSearchDialog::BuildFilter(f);
}
