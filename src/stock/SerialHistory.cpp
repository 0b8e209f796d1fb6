#include "SerialHistory.h"
#include "Report.h"
#include "ReprintKinds.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "yldata.h"

namespace SerialHistory {
namespace {
// A document kind that carries serials: its mark, the template it prints on
// (whose reprint its subsystem registers) and its saved lines.
struct Source {
    const char* mark;
    const char* templateName;
    const char* lines;   // the saved lines of one number, in the order they were entered
};

// A line under a saved number without its save's stamp is another computer's
// unsaved line, not the document's.
const Source kSources[] = {
    {"rk", "cgrk", "select * from rkinfo where rkid = ? and rkrq <> '' order by ID"},
    {"tk", "cgth", "select * from thinfo where thid = ? and thrq <> '' order by ID"},
    {"xs", "xsck", "select * from xsinfo where xsid = ? and xsrq <> '' order by ID"},
    {"ts", "xsth", "select * from xsthinfo where tsid = ? and tsrq <> '' order by ID"},
    {"db", "kcdb", "select * from dbinfo where dbid = ? and dbrq <> '' order by ID"},
    {"wx", "wxsl", "select * from wxdinfo where wxdh = ? order by ID"},
};

const Source* sourceOf(const QString& mark)
{
    const QString m = mark.trimmed().toLower();
    for (const Source& s : kSources)
        if (m == QLatin1String(s.mark))
            return &s;
    return nullptr;
}
}

BoundSql Search(const QString& typed)
{
    // The typed part is looked for as typed, narrowed and in full width: a serial
    // is found however case and width came out of the scanner.
    const QString ch = StockTables::SerialPartCondition(QStringLiteral("ch"));
    const QVariantList like = StockTables::SerialPartValues(typed);
    // Oldest first. Within a day the journal keeps the order its documents were
    // saved in (a phone sold, taken back and sold again lists so), with stock-ins
    // before the transfers that move what came in and repairs after the rest.
    // The journal is read through its index of the lines that carry serials: a
    // shop's journal holds a million lines and more.
    const QString sql = QStringLiteral(
        "select bj, djlx, djh, kdrq, ghs, kh, spmc, xhgg, ys, dw, cd, jsr, "
        "case when bj = ? then 0 else 2 end as px, ID as xh from spzhd "
        "where ID in (select ID from spzhd where ch <> '' and %1) "
        "union all "
        "select ?, ?, dbid, dbrq, '', '', spmc, xhgg, ys, dw, cd, jsr, 1, ID from dbinfo "
        "where dbrq <> '' and %1 "
        "union all "
        "select ?, ?, wxdh, sxrq, '', kh, spmc, xhgg, ys, '', '', sxjsr, 3, 0 from wxd "
        "where %1 "
        "order by kdrq, px, xh, djh").arg(ch);
    return {sql, QVariantList{QStringLiteral("rk")} + like + QVariantList{Transfer, QStringLiteral("库存调拨")} + like +
                     QVariantList{Repair, QStringLiteral("维修受理")} + like};
}

QString TemplateOf(const QString& mark)
{
    const Source* s = sourceOf(mark);
    return s ? QLatin1String(s->templateName) : QString();
}

bool FillReport(Report& report, const QString& mark, const QString& number, TADOQuery* lines)
{
    const Source* s = sourceOf(mark);
    if (!s)
        return false;
    lines->setSQL(QLatin1String(s->lines), {number});
    lines->Open();
    report.setLines(lines);
    // The total in capitals is the document's: the sum of its saved lines (a
    // transfer's lines and a repair order's charges carry no amounts).
    Money total;
    if (lines->FieldIndex(QStringLiteral("zje")) >= 0)
        for (int row = 0; row < lines->RecordCount(); ++row)
            total += Money::fromVariant(lines->Value(row, QStringLiteral("zje")));
    for (const auto& [memo, text] : ReprintKinds::MemosOf(QLatin1String(s->templateName), number, total))
        report.SetReportMemo(memo, text);
    return true;
}
}
