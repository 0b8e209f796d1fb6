#include "StockInPrint.h"
#include "BaseSet.h"
#include "ChineseCapitals.h"
#include "MessageService.h"
#include "Report.h"
#include <QAbstractItemModel>
#include "Sql.h"
#include "TextUtil.h"
#include "share.h"

namespace StockInPrint {
std::optional<StockInProblem> Check(const StockInDocument& doc)
{
    const QString tip = QStringLiteral("提示");
    auto problem = [&](const QString& text, const QString& title, int icon, const QString& focus) {
        return StockInProblem{text, title, Mb::Ok | icon, focus, false};
    };
    const QString supplier = TrimBlanks(doc.supplier);
    if (supplier.isEmpty())
        return problem(QStringLiteral("请选择供货商！"), tip, Mb::IconInformation, QStringLiteral("Cmbgys"));
    if (Sql::count(QStringLiteral("select count(*) from ghsxx where ghsmc = ?"), {supplier}) == 0)
        return problem(QStringLiteral("所填写的供货商不存在！"), QStringLiteral("错误"), Mb::IconWarning,
                       QStringLiteral("Cmbgys"));
    if (TrimBlanks(doc.warehouse).isEmpty())
        return problem(QStringLiteral("请选择收货仓库！"), tip, Mb::IconInformation, QStringLiteral("Cmbshck"));
    if (TrimBlanks(doc.handler).isEmpty())
        return problem(QStringLiteral("请选择经手人！"), tip, Mb::IconInformation, QStringLiteral("Cmbjsr"));
    const QList<StockInLine> lines = StockInSave::Lines(doc.number, doc.computerName);
    if (lines.isEmpty())
        return problem(QStringLiteral("没有要打印的入库明细数据！"), tip, Mb::IconInformation, QStringLiteral("BtnAddSP"));
    Money total;
    for (const StockInLine& l : lines)
        total += l.zje;
    if (total < doc.partial) {
        StockInProblem p = problem(QStringLiteral("部分付款金额不能大于总应付金额！"), QStringLiteral("错误"),
                                   Mb::IconWarning, {});
        p.reopenPartialPayment = true;
        return p;
    }
    return std::nullopt;
}

void FillReport(Report& rep, const StockInDocument& doc, Money total)
{
    rep.SetReportMemo(QStringLiteral("Meo_Name"), BaseSet::text(QStringLiteral("gs_name")));
    rep.SetReportMemo(QStringLiteral("Meo_Ghs"), TrimBlanks(doc.supplier));
    rep.SetReportMemo(QStringLiteral("Meo_Shck"), TrimBlanks(doc.warehouse));
    rep.SetReportMemo(QStringLiteral("Meo_Rkdh"), doc.number);
    rep.SetReportMemo(QStringLiteral("Meo_Hj"), AmountToChineseCapitals(total));
    rep.SetReportMemo(QStringLiteral("Meo_Bz"), TrimBlanks(doc.note));
    rep.SetReportMemo(QStringLiteral("Meo_jsr"), TrimBlanks(doc.handler));
    rep.SetReportMemo(QStringLiteral("Meo_czy"), CurrentOperator);
    // The printed triple follows what the save will store for this mode and amount.
    const StockInPayment pay = StockInPayment::Derive(TrimBlanks(doc.mode), doc.partial, total);
    rep.SetReportMemo(QStringLiteral("Meo_fkfs"), pay.mode);
    rep.SetReportMemo(QStringLiteral("Meo_yfje"), pay.due.text2());
    rep.SetReportMemo(QStringLiteral("Meo_yf"), pay.paid.text2());
    rep.SetReportMemo(QStringLiteral("Meo_wfje"), pay.outstanding.text2());
}
}
