#include "SerialHistory.h"
#include "DocumentReprint.h"
#include "PurchaseReturnSave.h"
#include "RepairPrint.h"
#include "Report.h"
#include "SalesReprints.h"
#include "StockInSave.h"
#include "StockTables.h"
#include "TransferSave.h"
#include "TextUtil.h"
#include "yldata.h"
#include <limits>
#include <optional>

namespace SerialHistory {
namespace {
// A document kind that carries serials: its mark, template, saved lines and the
// print code of its own kind that fills the memos.
struct Source {
    const char* mark;
    const char* templateName;
    const char* lines;   // the saved lines of one number, in the order they were entered
    std::optional<DocumentReprint> (*reprint)();
};

std::optional<DocumentReprint> stockIn() { return DocumentReprint::Of(StockInSave::Frame()); }
std::optional<DocumentReprint> purchaseReturn()
{
    return DocumentReprint::Of(PurchaseReturnSave::Frame());
}
std::optional<DocumentReprint> sale() { return SalesReprints::Sale(); }
std::optional<DocumentReprint> salesReturn() { return SalesReprints::SalesReturn(); }
std::optional<DocumentReprint> transfer() { return DocumentReprint::Of(TransferSave::Frame()); }
std::optional<DocumentReprint> repair() { return std::nullopt; }   // RepairPrint reads the order's row

// A line under a saved number without its save's stamp is another computer's
// unsaved line, not the document's.
const Source kSources[] = {
    {"rk", "cgrk", "select * from rkinfo where rkid = ? and rkrq <> '' order by ID", stockIn},
    {"tk", "cgth", "select * from thinfo where thid = ? and thrq <> '' order by ID", purchaseReturn},
    {"xs", "xsck", "select * from xsinfo where xsid = ? and xsrq <> '' order by ID", sale},
    {"ts", "xsth", "select * from xsthinfo where tsid = ? and tsrq <> '' order by ID", salesReturn},
    {"db", "kcdb", "select * from dbinfo where dbid = ? and dbrq <> '' order by ID", transfer},
    {"wx", "wxsl", "select * from wxdinfo where wxdh = ? order by ID", repair},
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

QueryStatement Search(const QString& typed)
{
    // The typed part is looked for as typed, narrowed and in full width: a serial
    // is found however case and width came out of the scanner.
    const QVariantList like = StockTables::SerialPartValues(typed);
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
    return {sql, like + QVariantList{Transfer, QStringLiteral("库存调拨"), QStringLiteral("rk")} + like + like +
                     QVariantList{Repair, QStringLiteral("维修受理"), std::numeric_limits<qint64>::max()} + like};
}

QString TemplateOf(const QString& mark)
{
    const Source* s = sourceOf(mark);
    return s ? QLatin1String(s->templateName) : QString();
}

bool FillReport(Report& report, const QString& mark, const QString& number, TADOQuery* header, TADOQuery* lines)
{
    const Source* s = sourceOf(mark);
    if (!s)
        return false;
    lines->setSQL(QLatin1String(s->lines), {number});
    lines->Open();
    report.setLines(lines);
    if (const std::optional<DocumentReprint> d = s->reprint()) {
        // The total in capitals is the document's: the sum of its saved lines (a
        // transfer's lines carry no amounts).
        Money total;
        if (lines->FieldIndex(QStringLiteral("zje")) >= 0)
            for (int row = 0; row < lines->RecordCount(); ++row)
                total += Money::fromVariant(lines->Value(row, QStringLiteral("zje")));
        for (const auto& [memo, text] : d->MemosOf(number, total))
            report.SetReportMemo(memo, text);
        if (s->reprint == sale)
            if (const auto agreement = SalesReprints::AgreementText())
                report.SetReportMemo(QStringLiteral("Meosellxy"), *agreement);
        return true;
    }
    header->setSQL(QStringLiteral("select * from wxd where wxdh = ?"), {number});
    header->Open();
    RepairPrint::FillReport(report, header);
    return true;
}
}
