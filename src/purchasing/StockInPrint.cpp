/*
 * Runs the print checks and fills the report memos for a stock-in, both delegated to a
 * DocumentPrint over the stock-in frame with the document converted by StockInSave::Draft.
 */
#include "StockInPrint.h"
#include "DocumentPrint.h"
#include "Report.h"
#include <QAbstractItemModel>

namespace StockInPrint {
std::optional<StockInProblem> Check(const StockInDocument& doc)
{
    return DocumentPrint(StockInSave::Frame()).Check(StockInSave::Draft(doc));
}

void FillReport(Report& rep, const StockInDocument& doc, Money total)
{
    for (const auto& [memo, text] : DocumentPrint(StockInSave::Frame()).Memos(StockInSave::Draft(doc), total))
        rep.SetReportMemo(memo, text);
}
}
