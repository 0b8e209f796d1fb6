#include "PurchaseReturnPrint.h"
#include "BaseSet.h"
#include "ChineseCapitals.h"
#include "MessageService.h"
#include "Report.h"
#include <QAbstractItemModel>
#include "TextUtil.h"
#include "share.h"

namespace PurchaseReturnPrint {
std::optional<StockInProblem> Check(const PurchaseReturnDocument& doc)
{
    return PurchaseReturnSave::CheckHeader(doc, QStringLiteral("没有要打印的退货明细数据！"));
}

void FillReport(Report& rep, const PurchaseReturnDocument& doc, Money total)
{
    rep.SetReportMemo(QStringLiteral("Meo_Name"), BaseSet::text(QStringLiteral("gs_name")));
    rep.SetReportMemo(QStringLiteral("Meo_Ghs"), TrimBlanks(doc.supplier));
    rep.SetReportMemo(QStringLiteral("Meo_Thck"), TrimBlanks(doc.warehouse));
    rep.SetReportMemo(QStringLiteral("Meo_Thdh"), doc.number);
    rep.SetReportMemo(QStringLiteral("Meo_Hj"), AmountToChineseCapitals(total));
    rep.SetReportMemo(QStringLiteral("Meo_Bz"), TrimBlanks(doc.note));
    rep.SetReportMemo(QStringLiteral("Meo_jsr"), TrimBlanks(doc.handler));
    rep.SetReportMemo(QStringLiteral("Meo_czy"), CurrentOperator);
    // The printed triple is what the save will store for this mode and amount.
    const StockInPayment refund = StockInPayment::Derive(TrimBlanks(doc.mode), doc.partial, total);
    rep.SetReportMemo(QStringLiteral("Meo_tkfs"), refund.mode);
    rep.SetReportMemo(QStringLiteral("Meo_ytje"), refund.due.text2());
    rep.SetReportMemo(QStringLiteral("Meo_yt"), refund.paid.text2());
    rep.SetReportMemo(QStringLiteral("Meo_wtje"), refund.outstanding.text2());
}
}
