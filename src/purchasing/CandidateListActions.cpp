#include "CandidateListActions.h"
#include "MessageService.h"
#include "Sql.h"
#include "yldata.h"

namespace CandidateListActions {

namespace {
const QString kTip = QStringLiteral("提示");
}

bool HasRow(const TADOQuery* q) { return q->Active() && q->RecordCount() > 0 && q->RecNo() >= 0; }

void DeleteCurrent()
{
    TADOQuery* q = DM->AQRlssp;
    if (!HasRow(q)) {
        MessageBox(QStringLiteral("没有要删除的明细数据！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    if (MessageBox(QStringLiteral("确实要删除当前明细商品？"), kTip, Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    try {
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

bool Confirm(const std::function<std::optional<StockInProblem>()>& check, bool& confirmed)
{
    try {
        if (auto p = check()) {
            MessageBox(p->text, p->title, p->flags);
            return false;
        }
        confirmed = true;
        if (StockInSelection::CandidateCount() > 0)
            return true;
    } catch (const DbError& e) {
        ShowError(e.message());
        return false;
    }
    MessageBox(QStringLiteral("还没有选择明细商品，请在第一个表格内双击选取！"), kTip, Mb::Ok | Mb::IconInformation);
    return false;
}

}
