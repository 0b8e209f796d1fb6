/*
 * Turns a repair order into the memos of the wxsl report. One builder reads fields through a
 * callback. When printing from the window, the memos come from the open orders dataset. For the
 * reprint of a saved number, they come from a fresh query. Install registers that reprint under
 * the template name.
 */
#include "RepairPrint.h"
#include "BaseSet.h"
#include "Money.h"
#include "Report.h"
#include "ReprintKinds.h"
#include "Sql.h"
#include "yldata.h"
#include <QSqlRecord>
#include <functional>

namespace RepairPrint {
namespace {
// field: an order's column by name (an empty value when there is no order).
DocumentReprint::Memos memos(const std::function<QVariant(const QString&)>& field)
{
    // Money fields pass through Money so they print with two decimals.
    auto money = [&field](const char* name) { return Money::fromVariant(field(QLatin1String(name))).text2(); };
    DocumentReprint::Memos m;
    m.append({QStringLiteral("Meo_Name"), BaseSet::text(QStringLiteral("gs_name"))});
    // Each pair maps a report memo to a wxd column printed as text; Meo_khmc takes the kh column.
    const struct { const char* memo; const char* field; } texts[] = {
        {"Meo_wxdh", "wxdh"},   {"Meo_khmc", "kh"},     {"Meo_lxdh", "lxdh"},   {"Meo_spmc", "spmc"},
        {"Meo_xhgg", "xhgg"},   {"Meo_ys", "ys"},       {"Meo_ch", "ch"},       {"Meo_sxjsr", "sxjsr"},
        {"Meo_gmrq", "gmrq"},   {"Meo_sfgb", "sfgb"},   {"Meo_bz", "bz"},       {"Meo_wxzt", "wxzt"},
        {"Meo_sxqk", "sxqk"},   {"Meo_qjrq", "qjrq"},   {"Meo_qjjsr", "qjjsr"}, {"Meo_sxrq", "sxrq"},
        {"Meo_gzxx", "gzxx"},
    };
    for (const auto& t : texts)
        m.append({QLatin1String(t.memo), field(QLatin1String(t.field)).toString()});
    m.append({QStringLiteral("Meo_ysfy"), money("yswxfy")});
    m.append({QStringLiteral("Meo_wxzfy"), money("wxzfy")});
    // The agreement memo is added only when IsPrintRepair reads as a non-zero number.
    if (BaseSet::value(QStringLiteral("IsPrintRepair")).toInt() != 0)
        m.append({QStringLiteral("Meo_wxxy"), BaseSet::text(QStringLiteral("Repairxyinfo"))});
    return m;
}
}

void FillReport(Report& rep, const TADOQuery* orders)
{
    for (const auto& [memo, text] : memos([orders](const QString& name) { return orders->FieldByName(name); }))
        rep.SetReportMemo(memo, text);
}

DocumentReprint::Memos MemosOf(const QString& number)
{
    QSqlQuery q = Sql::exec(QStringLiteral("select * from wxd where wxdh = ?"), {number});
    // Without a matching row found stays false and every field reads as an empty variant.
    const bool found = q.next();
    const QSqlRecord record = q.record();
    return memos([&](const QString& name) { return found ? record.value(name) : QVariant(); });
}

void Install()
{
    // The amount the reprint passes is ignored; the memos depend on the number alone.
    ReprintKinds::Register(QStringLiteral("wxsl"),
                           [](const QString& number, Money) { return MemosOf(number); });
}
}
