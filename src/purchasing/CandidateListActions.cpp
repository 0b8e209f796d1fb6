/*
 * Actions shared by the selection dialogs on the picked lines in DM->AQRlssp. CandidateGrid shows
 * them, and Reopen reruns StockInSelection's candidate statement. The delete actions ask the user
 * first and then call StockInSelection. Confirm gates the dialog's close. A DbError is caught and
 * shown as a message, not passed to the caller.
 */
#include "CandidateListActions.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include <algorithm>
#include "yldata.h"

namespace CandidateListActions {

namespace {
const QString kTip = QStringLiteral("提示");
}

TDBGrid* CandidateGrid(QWidget* parent, const QString& priceCaption)
{
    auto* g = new TDBGrid(parent);
    g->setObjectName(QStringLiteral("DBGridEh2"));
    g->setToolTip(QStringLiteral("双击修改商品，单击鼠标右键，弹出快捷菜单！"));
    g->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 120);
    g->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 100);
    g->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 55);
    g->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 45);
    g->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    // Only the caption varies by dialog; the field is jhj in every case.
    g->addColumn(QStringLiteral("jhj"), priceCaption, 85).money();
    g->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 60).number().footerSum();
    g->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 95).money().footerSum();
    g->setDataSet(DM->AQRlssp);
    return g;
}

void Reopen()
{
    // The row is read before the statement is replaced, so the cursor can be put back after the
    // query opens again.
    const int row = DM->AQRlssp->RecNo();
    DM->AQRlssp->setSQL(StockInSelection::CandidatesSql());
    DM->AQRlssp->Open();
    // Clamped to the last row. For example, on row 4 (0-based) of 5 lines where one has gone,
    // RecordCount is 4 and min(4, 3) puts the cursor on row 3. With a negative row or an empty
    // result the cursor stays where Open leaves it.
    if (row >= 0 && DM->AQRlssp->RecordCount() > 0)
        DM->AQRlssp->setRecNo(std::min(row, DM->AQRlssp->RecordCount() - 1));
}

// Active is tested first, so RecordCount and RecNo are read only on an open query.
bool HasRow(const TADOQuery* q) { return q->Active() && q->RecordCount() > 0 && q->RecNo() >= 0; }

void DeleteCurrent()
{
    TADOQuery* q = DM->AQRlssp;
    if (!HasRow(q)) {
        MessageBox(QStringLiteral("没有要删除的明细数据！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    // Any answer but Yes cancels.
    if (MessageBox(QStringLiteral("确实要删除当前明细商品？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    try {
        // The ID is read from the row under q's cursor.
        StockInSelection::DeleteCandidate(q->FieldByName(QStringLiteral("ID")).toLongLong());
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void DeleteAll()
{
    if (!HasRow(DM->AQRlssp)) {
        MessageBox(QStringLiteral("没有要删除的明细数据！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    if (MessageBox(QStringLiteral("确实要删除所有明细商品？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    try {
        StockInSelection::ClearCandidates();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

// If the check reports a problem, its message is shown and confirmed is left alone. A DbError from
// the check or from the count shows the error and returns false.
bool Confirm(const std::function<std::optional<StockInProblem>()>& check, bool& confirmed)
{
    try {
        if (auto p = check()) {
            MessageBox(p->text, p->title, p->flags);
            return false;
        }
        // confirmed is set before counting, so it stays true when no lines are picked or when the
        // count throws.
        confirmed = true;
        if (StockInSelection::CandidateCount() > 0)
            return true;
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
    // Reached only when the check passed and the count was zero.
    MessageBox(QStringLiteral("还没有选择明细商品，请在第一个表格内双击选取！"), kTip, Mb::Ok | Mb::IconInformation);
    return false;
}

}
