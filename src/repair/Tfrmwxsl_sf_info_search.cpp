#include "Tfrmwxsl_sf_info_search.h"
#include "EntryOrder.h"
#include "Sql.h"
#include "yldata.h"
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSqlQuery>

Tfrmwxsl_sf_info_search* frmwxsl_sf_info_search = nullptr;

namespace {
std::function<QStringList()> listOf(const QString& sql)
{
    return [sql] {
        QStringList items;
        QSqlQuery q = Sql::exec(sql);
        while (q.next())
            items << q.value(0).toString();
        return items;
    };
}
}

Tfrmwxsl_sf_info_search::Tfrmwxsl_sf_info_search(QWidget* parent, std::optional<QString> oneRepair)
    : TSearchDialog(parent, DM->AQRTemp4, QStringLiteral("select * from wxdinfo"), Criterion),
      Cmbtj(Cmbfkfs), SearchBtn(BtnSearch), CancelBtn(BtnExit), oneRepair_(std::move(oneRepair))
{
    setObjectName(QStringLiteral("frmwxsl_sf_info_search"));
    GroupBox1->setTitle(QStringLiteral("维修收费信息查询"));
    Cmbtj->setObjectName(QStringLiteral("Cmbtj"));
    SearchBtn->setObjectName(QStringLiteral("SearchBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setText(QStringLiteral("取消(&C)"));
    OrderBy = QStringLiteral(" order by ID");
    WaitCursorWhileLoading = true;
    addCriterion(QStringLiteral("维修日期"), QStringLiteral("wxrq"), DateCriterion);
    addCriterion(QStringLiteral("维修人"), QStringLiteral("wxr"), ListCriterion,
                 listOf(Sql::InEntryOrder(QStringLiteral("select xm from ygxx"))));
    addCriterion(QStringLiteral("操作员"), QStringLiteral("czy"), ListCriterion,
                 listOf(Sql::InEntryOrder(QStringLiteral("select czy from operator"))));
    addCriterion(QStringLiteral("维修项目"), QStringLiteral("wxxm"), TextCriterion);
    addCriterion(QStringLiteral("维修单号"), QStringLiteral("wxdh"), TextCriterion);
}

bool Tfrmwxsl_sf_info_search::BuildFilter(SearchFilter& f)
{
    if (!TSearchDialog::BuildFilter(f))
        return false;
    if (oneRepair_)
        f.equals(QStringLiteral("wxdh"), *oneRepair_);
    return true;
}
