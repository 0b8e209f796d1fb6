/*
 * Sets up the commission list's search dialog on top of TSearchDialog, which searches DM->AQRTemp4
 * with the same select as the list itself. Seven criteria are added: the date; warehouse, staff
 * and customer, whose choices come from their master tables; and goods name, model and colour as
 * free text. Results keep the order the rows were entered in.
 */
#include "Tfrmyggz_tc_info_search.h"
#include "CommissionRows.h"
#include "EntryOrder.h"
#include "Sql.h"
#include "yldata.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

Tfrmyggz_tc_info_search* frmyggz_tc_info_search = nullptr;

namespace {
// A master table's names in table order.
std::function<QStringList()> names(const QString& sql)
{
    // The query is not run here: the returned function runs it each time it is called, and it
    // holds its own copy of sql.
    return [sql] {
        QStringList out;
        QSqlQuery q = Sql::exec(sql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
}
}

Tfrmyggz_tc_info_search::Tfrmyggz_tc_info_search(QWidget* parent)
    : TSearchDialog(parent, DM->AQRTemp4, CommissionRows::Select, Criterion)
{
    setObjectName(QStringLiteral("frmyggz_tc_info_search"));
    GroupBox1->setTitle(QStringLiteral("员工业绩及提成信息查询"));
    BtnSearch->setObjectName(QStringLiteral("SearchBtn"));
    BtnExit->setObjectName(QStringLiteral("CancelBtn"));
    BtnExit->setText(QStringLiteral("取消(&C)"));
    // Cmbtj is the same combo box as Cmbfkfs under a second name, not a new widget.
    Cmbtj = Cmbfkfs;
    Cmbtj->setObjectName(QStringLiteral("Cmbtj"));
    WaitCursorWhileLoading = true;
    // In the order the rows were written, as the whole list shows them, also
    // where the database answers a search from an index (of the dates, the
    // customers, the staff or the goods).
    OrderBy = QStringLiteral(" order by ") + Sql::EntryOrder();
    TiaoJianCmb->setMinimumWidth(150);
    SearchStrEdt->setMinimumWidth(200);
    Cmbfkfs->setMinimumWidth(200);
    addCriterion(QStringLiteral("日期"), QStringLiteral("rq"), DateCriterion);
    // Each list criterion takes the first column of its master table (ckxx, ygxx, khxx) in entry
    // order.
    addCriterion(QStringLiteral("出货仓库"), QStringLiteral("chck"), ListCriterion,
                 names(Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx"))));
    addCriterion(QStringLiteral("经手员工"), QStringLiteral("jsr"), ListCriterion,
                 names(Sql::InEntryOrder(QStringLiteral("select xm from ygxx"))));
    addCriterion(QStringLiteral("商品名称"), QStringLiteral("spmc"), TextCriterion);
    addCriterion(QStringLiteral("型号规格"), QStringLiteral("xhgg"), TextCriterion);
    addCriterion(QStringLiteral("颜色"), QStringLiteral("ys"), TextCriterion);
    addCriterion(QStringLiteral("客户名称"), QStringLiteral("kh"), ListCriterion,
                 names(Sql::InEntryOrder(QStringLiteral("select khmc from khxx"))));
}
