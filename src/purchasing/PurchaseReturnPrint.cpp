/*
 * Runs the print checks and fills the report memos for a purchase return. Both are handed to a
 * DocumentPrint over the return's frame, with the window's document turned into a draft by
 * PurchaseReturnSave::Draft.
 */
#include "PurchaseReturnPrint.h"
#include "DocumentPrint.h"
#include "Report.h"
#include <QAbstractItemModel>

namespace PurchaseReturnPrint {
std::optional<StockInProblem> Check(const PurchaseReturnDocument& doc)
{
    return DocumentPrint(PurchaseReturnSave::Frame()).Check(PurchaseReturnSave::Draft(doc));
}

void FillReport(Report& rep, const PurchaseReturnDocument& doc, Money total)
{
    for (const auto& [memo, text] : DocumentPrint(PurchaseReturnSave::Frame()).Memos(PurchaseReturnSave::Draft(doc), total))
        rep.SetReportMemo(memo, text);
}
}
