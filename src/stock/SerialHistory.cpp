#include "SerialHistory.h"
#include "Report.h"
#include "ReprintKinds.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "yldata.h"
#include <limits>
#include <optional>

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
    // The typed part is looked for by the rule of the same serial: a serial is
    // found however case and width came out of the scanner, and whatever
    // invisible characters came with a pasted one.
    const QVariantList part = StockTables::SerialPartValues(typed);
    // Oldest first: by date and, within a day, in the order the documents were
    // saved. A journal line stands by its ID, a transfer line and a repair order
    // by the journal line that was the last when they were saved (SaveOrder), so
    // a phone sold, taken back and moved lists in that order. One saved before
    // the program kept that order stands where it always did: a transfer after
    // the phone's stock-ins of its day, a repair after the day's documents.
    // The journal is read through its index of the lines that carry serials: a
    // shop's journal holds a million lines and more.
    const QString sql = QStringLiteral(
        "select bj, djlx, djh, kdrq, ghs, kh, spmc, xhgg, ys, dw, cd, jsr, ID as wz, 0 as px, ID as xh from spzhd "
        "where ID in (select ID from spzhd where ch <> '' and %1) "
        "union all "
        "select ?, ?, dbid, dbrq, '', '', spmc, xhgg, ys, dw, cd, jsr, "
        "case when bcxh > 0 then bcxh else coalesce((select max(s.ID) from spzhd s where s.bj = ? and "
        "s.kdrq = dbinfo.dbrq and %2), 0) end, 1, ID from dbinfo "
        "where dbrq <> '' and %1 "
        "union all "
        "select ?, ?, wxdh, sxrq, '', kh, spmc, xhgg, ys, '', '', sxjsr, "
        "case when bcxh > 0 then bcxh else ? end, 2, 0 from wxd "
        "where %1 "
        "order by kdrq, wz, px, xh, djh")
                            .arg(StockTables::SerialPartCondition(QStringLiteral("ch")),
                                 StockTables::SerialPartCondition(QStringLiteral("s.ch")));
    return {sql, part + QVariantList{Transfer, QStringLiteral("库存调拨"), QStringLiteral("rk")} + part + part +
                     QVariantList{Repair, QStringLiteral("维修受理"), std::numeric_limits<qint64>::max()} + part};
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
