/*
 * Builds the search dialog of the bonus and penalty list over DM->AQRTemp4, starting from the
 * select on ygz_jc_info. It offers one date criterion and five text criteria. BuildFilter lets the
 * base dialog build the filter and then adds the staff number, when one was given, as an equality
 * condition.
 */
#include "Tfrmyggz_jc_info_search.h"
#include "yldata.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

Tfrmyggz_jc_info_search* frmyggz_jc_info_search = nullptr;

Tfrmyggz_jc_info_search::Tfrmyggz_jc_info_search(QWidget* parent, std::optional<QString> oneEmployee)
    : TSearchDialog(parent, DM->AQRTemp4, QStringLiteral("select * from ygz_jc_info"), Criterion),
      oneEmployee_(std::move(oneEmployee))
{
    setObjectName(QStringLiteral("frmyggz_jc_info_search"));
    GroupBox1->setTitle(QStringLiteral("员工奖惩信息查询"));
    BtnSearch->setObjectName(QStringLiteral("SearchBtn"));
    BtnExit->setObjectName(QStringLiteral("CancelBtn"));
    BtnExit->setText(QStringLiteral("取消(&C)"));
    WaitCursorWhileLoading = true;
    TiaoJianCmb->setMinimumWidth(150);
    SearchStrEdt->setMinimumWidth(200);
    Cmbfkfs->setMinimumWidth(200);
    // The date criterion asks for a range; the others are text criteria.
    addCriterion(QStringLiteral("奖惩日期"), QStringLiteral("jcrq"), DateCriterion);
    addCriterion(QStringLiteral("工号"), QStringLiteral("gh"), TextCriterion);
    addCriterion(QStringLiteral("姓名"), QStringLiteral("xm"), TextCriterion);
    addCriterion(QStringLiteral("职务"), QStringLiteral("zw"), TextCriterion);
    addCriterion(QStringLiteral("操作员"), QStringLiteral("czy"), TextCriterion);
    addCriterion(QStringLiteral("奖惩事由"), QStringLiteral("jcsy"), TextCriterion);
}

bool Tfrmyggz_jc_info_search::BuildFilter(SearchFilter& f)
{
    // When the base filter is refused, nothing is added and the search does not run.
    if (!TSearchDialog::BuildFilter(f))
        return false;
    // The list of one staff member stays with that member.
    if (oneEmployee_)
        f.equals(QStringLiteral("gh"), *oneEmployee_);
    return true;
}
